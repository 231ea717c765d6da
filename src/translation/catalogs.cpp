#include "translation/catalogs.h"

#include <libintl.h>

#include <QByteArray>
#include <QHash>
#include <QLoggingCategory>
#include <QStringList>
#include <clocale>
#include <cstdlib>
#include <cstring>

// glibc's catalog cache counter: raised after LANGUAGE changes, so lookups
// read the catalogs of the new language.
extern "C" int _nl_msg_cat_cntr;

Q_LOGGING_CATEGORY(lcTranslation, "zorva.translation")

namespace zorva::translation {
namespace {

struct Selection {
  bool selected = false;
  QByteArray root;
  // Per domain: whether its catalog may be used (bound and declaring UTF-8).
  QHash<QByteArray, bool> usable;
};

Selection& selection() {
  static Selection s;
  return s;
}

// The system's language as gettext reads it from the environment, as a
// LANGUAGE list: the first of LANGUAGE, LC_ALL, LC_MESSAGES, LANG that is set,
// without its encoding and modifier.
QByteArray systemLanguage() {
  const QByteArray language = qgetenv("LANGUAGE");
  if (!language.isEmpty()) return language;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    QByteArray value = qgetenv(name);
    if (value.isEmpty()) continue;
    const qsizetype cut = value.indexOf('.') >= 0 ? value.indexOf('.') : value.indexOf('@');
    if (cut >= 0) value.truncate(cut);
    return value;
  }
  return {};
}

bool usable(const char* domain) {
  Selection& s = selection();
  const QByteArray key(domain);
  auto found = s.usable.constFind(key);
  if (found != s.usable.constEnd()) return *found;
  bindtextdomain(domain, s.root.constData());
  bind_textdomain_codeset(domain, "UTF-8");
  // The catalog's header is the translation of the empty text.
  const QByteArray header(dgettext(domain, ""));
  bool ok = true;
  if (!header.isEmpty() && !header.toLower().contains("charset=utf-8")) {
    qCWarning(lcTranslation) << "catalog of domain" << domain << "does not declare UTF-8; not used";
    ok = false;
  }
  s.usable.insert(key, ok);
  return ok;
}

}  // namespace

void selectLanguage(const QString& localeRoot, const QString& code) {
  Selection& s = selection();
  const QByteArray language = code.isEmpty() ? systemLanguage() : code.toUtf8();
  if (language.isEmpty() || language == "C" || language == "POSIX") {
    deselectLanguage();
    return;
  }
  qputenv("LANGUAGE", language);
  // gettext ignores LANGUAGE under the "C" locale; C.UTF-8 is always there.
  const char* messages = std::setlocale(LC_MESSAGES, nullptr);
  if (messages == nullptr || std::strcmp(messages, "C") == 0 || std::strcmp(messages, "POSIX") == 0)
    std::setlocale(LC_MESSAGES, "C.UTF-8");
  s.root = localeRoot.toLocal8Bit();
  s.usable.clear();
  s.selected = true;
  ++_nl_msg_cat_cntr;
}

void deselectLanguage() {
  Selection& s = selection();
  s.selected = false;
  s.usable.clear();
}

bool languageSelected() { return selection().selected; }

QString translate(const char* domain, const QString& text) {
  if (!selection().selected || text.isEmpty() || !usable(domain)) return text;
  const QByteArray id = text.toUtf8();
  const char* found = dgettext(domain, id.constData());
  if (found == id.constData()) return text;
  return QString::fromUtf8(found);
}

}  // namespace zorva::translation

namespace zorva {

QString _(const char* text) { return translation::translate(translation::kDefaultDomain, QString::fromUtf8(text)); }
QString _(const QString& text) { return translation::translate(translation::kDefaultDomain, text); }

}  // namespace zorva
