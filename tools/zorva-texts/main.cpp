// zorva-texts: writes every text the program's windows show when they are
// created, as one gettext template per window's text domain, into the folder
// given on the command line (scripts/update-catalogs.sh runs it). The windows
// are built offscreen with a private, empty home, so no user data is listed.
#include <QApplication>
#include <QFile>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

#include "platform/fake/fake_platform.h"
#include "translation/catalogs.h"
#include "ui/actions_box_window.h"
#include "ui/main_window.h"
#include "ui/moderation_log_window.h"
#include "ui/program.h"
#include "ui/messages_box.h"
#include "ui/pack_entry_dialog.h"
#include "ui/settings_dialog.h"
#include "ui/window_texts.h"

namespace {

// Wraps a text as a gettext string literal, escaping only backslash, double quote, newline and
// tab; every other character passes through unchanged, so a"b becomes "a\"b".
QString quoted(const QString& text) {
  QString out;
  for (const QChar c : text) {
    switch (c.unicode()) {
      case '\\': out += QStringLiteral("\\\\"); break;
      case '"': out += QStringLiteral("\\\""); break;
      case '\n': out += QStringLiteral("\\n"); break;
      case '\t': out += QStringLiteral("\\t"); break;
      default: out += c;
    }
  }
  return QLatin1Char('"') + out + QLatin1Char('"');
}

// Collects each text the window walk reports once, in the order first seen, and hands every text
// back to the walk as it came.
QStringList textsOf(QWidget* window) {
  QStringList texts;
  zorva::forEachWindowText(window, [&texts](const QString& text) {
    if (!texts.contains(text)) texts.append(text);
    return text;
  });
  return texts;
}

// Returns false only when the file cannot be opened; an existing file is truncated and rewritten.
bool writeTemplate(const QString& path, const QString& domain, const QStringList& texts) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  QTextStream out(&file);
  // The entry with an empty msgid is the template header; each text then gets its own entry with
  // an empty translation.
  out << "# The texts of the window with the text domain \"" << domain << "\".\n"
      << "msgid \"\"\nmsgstr \"\"\n\"Project-Id-Version: Zorva\\n\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n";
  for (const QString& text : texts) out << "\n#: window\nmsgid " << quoted(text) << "\nmsgstr \"\"\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // The environment is set before QApplication exists, so the program and the windows see only the
  // temporary home, the offscreen platform and the C locale.
  QTemporaryDir home;
  const QByteArray root = home.path().toUtf8();
  qputenv("HOME", root);
  qputenv("XDG_CONFIG_HOME", root + "/.config");
  qputenv("XDG_RUNTIME_DIR", root);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qunsetenv("LANGUAGE");
  qputenv("LANG", "C.UTF-8");
  QApplication app(argc, argv);
  // Checked after QApplication is built, because QApplication removes the Qt options it recognises
  // from argc and argv.
  if (argc != 2) {
    std::fprintf(stderr, "usage: zorva-texts OUTPUT_FOLDER\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  zorva::platform::FakePlatform fakes;
  zorva::Program program(fakes.services(), {});
  zorva::MainWindow& window = program.window();
  // Any exit question is answered with Exit without being shown.
  window.setExitQuestion([] { return zorva::ExitChoice::Exit; });
  // QMap keeps its keys sorted, so the templates are written in domain-name order, one file per
  // domain.
  const QMap<QString, QWidget*> windows{
      {QString::fromLatin1(zorva::translation::kMainWindowDomain), &window},
      {QString::fromLatin1(zorva::translation::kActionsBoxDomain), window.actionsBox()},
      {QString::fromLatin1(zorva::translation::kPackEntryDomain), window.newEntryDialog()},
      {QString::fromLatin1(zorva::translation::kMessagesBoxDomain), window.messagesBox()},
      {QString::fromLatin1(zorva::translation::kSettingsDomain), window.settingsDialog()},
  };
  for (auto it = windows.begin(); it != windows.end(); ++it) {
    // For a folder out and a domain d, the template path is out/d.pot.
    const QString path = folder + QLatin1Char('/') + it.key() + QStringLiteral(".pot");
    QStringList texts = textsOf(it.value());
    // The moderation log window takes the main window's catalog.
    if (it.value() == &window)
      for (const QString& text : textsOf(window.moderationLogWindow()))
        if (!texts.contains(text)) texts.append(text);
    // Stops at the first template that cannot be written and exits with 1; templates already
    // written stay in place.
    if (!writeTemplate(path, it.key(), texts)) {
      std::fprintf(stderr, "zorva-texts: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
