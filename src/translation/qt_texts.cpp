#include "translation/qt_texts.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>
#include <cstring>

#include "translation/catalogs.h"

namespace zorva::translation {
namespace {

// The standard buttons the program's dialogs use, as Qt names them.
constexpr const char* kStandardButtons[] = {N_("OK"),    N_("Cancel"), N_("&Yes"),  N_("&No"),
                                            N_("Close"), N_("Abort"),  N_("Retry"), N_("Ignore")};

// Qt asks its translators for these texts in the "QPlatformTheme" context;
// an empty answer leaves Qt's own text.
class StandardButtonTexts : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                    int /*n*/) const override {
    if (context == nullptr || sourceText == nullptr || std::strcmp(context, "QPlatformTheme") != 0) return {};
    for (const char* text : kStandardButtons) {
      if (std::strcmp(text, sourceText) != 0) continue;
      const QString source = QString::fromUtf8(sourceText);
      const QString translated = zorva::translation::translate(kDefaultDomain, source);
      return translated == source ? QString() : translated;
    }
    return {};
  }
};

}  // namespace

void translateQtTexts() {
  // Owned by the application: gone with it, so a later application gets its own.
  static QPointer<StandardButtonTexts> installed;
  QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr || installed) return;
  installed = new StandardButtonTexts(application);
  QCoreApplication::installTranslator(installed);
}

}  // namespace zorva::translation
