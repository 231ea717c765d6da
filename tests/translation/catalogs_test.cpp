// Lookups through gettext catalogs written, in the binary format msgfmt writes,
// into a private "locale" folder.
#include "translation/catalogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <utility>
#include <vector>

namespace zorva::translation {
namespace {

class Catalogs : public ::testing::Test {
 protected:
  void TearDown() override {
    deselectLanguage();
    qunsetenv("LANGUAGE");
  }
  QString root() const { return dir_.filePath(QStringLiteral("locale")); }

  // Writes a catalog of `domain` for `code` with the given pairs (original,
  // translation), its header declaring `charset`.
  void addCatalog(const QString& code, const QString& domain, const QStringList& pairs,
                  const QByteArray& charset = "UTF-8", QSysInfo::Endian order = QSysInfo::LittleEndian) {
    std::vector<std::pair<QByteArray, QByteArray>> entries{
        {QByteArray(), "Content-Type: text/plain; charset=" + charset + "\n"}};
    for (int i = 0; i + 1 < pairs.size(); i += 2)
      entries.emplace_back(pairs[i].toUtf8(), charset == "UTF-8" ? pairs[i + 1].toUtf8() : pairs[i + 1].toLatin1());
    addFile(code, domain, compiledCatalog(entries, order));
  }
  // The binary catalog of the entries: the magic number, revision 0, the
  // count, the offsets of the two tables of (length, offset) of the originals
  // (sorted, as lookups search them) and of the translations, no hash table,
  // then the texts each with a closing zero. In the given byte order.
  static QByteArray compiledCatalog(std::vector<std::pair<QByteArray, QByteArray>> entries, QSysInfo::Endian order) {
    std::sort(entries.begin(), entries.end());
    const auto n = static_cast<quint32>(entries.size());
    QByteArray out;
    const auto put = [&](quint32 value) {
      char bytes[4];
      if (order == QSysInfo::BigEndian)
        qToBigEndian(value, bytes);
      else
        qToLittleEndian(value, bytes);
      out.append(bytes, 4);
    };
    const quint32 originals = 28, translations = originals + 8 * n;
    quint32 text = translations + 8 * n;
    for (quint32 word : {0x950412deu, 0u, n, originals, translations, 0u, text}) put(word);
    QByteArray texts;
    for (bool translated : {false, true}) {
      for (const auto& [original, translation] : entries) {
        const QByteArray& t = translated ? translation : original;
        put(static_cast<quint32>(t.size()));
        put(text);
        texts += t + '\0';
        text += static_cast<quint32>(t.size()) + 1;
      }
    }
    return out + texts;
  }
  // Writes `content` as the compiled catalog of `domain` for `code`.
  void addFile(const QString& code, const QString& domain, const QByteArray& content) {
    const QString folder = root() + QLatin1Char('/') + code + QStringLiteral("/LC_MESSAGES");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile file(folder + QLatin1Char('/') + domain + QStringLiteral(".mo"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }
  QTemporaryDir dir_;
};

// What a process started by the program sees as LANGUAGE ("<unset>" when it has none).
QString childLanguage() {
  QProcess child;
#ifdef Q_OS_WIN
  // "set NAME" lists the variables whose names start with NAME.
  child.start(QStringLiteral("cmd.exe"), {QStringLiteral("/d"), QStringLiteral("/c"), QStringLiteral("set LANGUAGE")});
  EXPECT_TRUE(child.waitForFinished());
  for (const QString& line : QString::fromLocal8Bit(child.readAllStandardOutput()).split(u'\n'))
    if (line.startsWith(QStringLiteral("LANGUAGE="))) return line.mid(9).trimmed();
  return QStringLiteral("<unset>");
#else
  child.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo \"${LANGUAGE-<unset>}\"")});
  EXPECT_TRUE(child.waitForFinished());
  return QString::fromUtf8(child.readAllStandardOutput()).trimmed();
#endif
}

TEST_F(Catalogs, TranslatesThroughTheSelectedLanguageAndItsDomains) {
  addCatalog(QStringLiteral("fr"), QStringLiteral("mainbox"), {QStringLiteral("Exit"), QStringLiteral("Quitter")});
  addCatalog(QStringLiteral("fr"), QStringLiteral("default"),
             {QStringLiteral("Default"), QStringLiteral("Par défaut")});
  addCatalog(QStringLiteral("de"), QStringLiteral("mainbox"), {QStringLiteral("Exit"), QStringLiteral("Beenden")});

  EXPECT_EQ(translate(kMainWindowDomain, QStringLiteral("Exit")), QStringLiteral("Exit"));  // nothing selected yet
  selectLanguage(root(), QStringLiteral("fr"));
  EXPECT_TRUE(languageSelected());
  EXPECT_EQ(translate(kMainWindowDomain, QStringLiteral("Exit")), QStringLiteral("Quitter"));
  EXPECT_EQ(_("Default"), QStringLiteral("Par défaut"));
  EXPECT_EQ(translate(kMainWindowDomain, QStringLiteral("Default")), QStringLiteral("Default"));  // other domain
  EXPECT_EQ(translate(kMessagesBoxDomain, QStringLiteral("Exit")), QStringLiteral("Exit"));       // no catalog
  EXPECT_EQ(translate(kMainWindowDomain, QStringLiteral("Unknown")), QStringLiteral("Unknown"));
  // A later window selecting another language reads that language's catalogs.
  selectLanguage(root(), QStringLiteral("de"));
  EXPECT_EQ(translate(kMainWindowDomain, QStringLiteral("Exit")), QStringLiteral("Beenden"));
  EXPECT_EQ(_("Default"), QStringLiteral("Default"));
  deselectLanguage();
  EXPECT_EQ(translate(kMainWindowDomain, QStringLiteral("Exit")), QStringLiteral("Exit"));
}

TEST_F(Catalogs, TheEmptyCodeFollowsTheEnvironment) {
  addCatalog(QStringLiteral("pl"), QStringLiteral("mainbox"), {QStringLiteral("Exit"), QStringLiteral("Zakończ")});
  addCatalog(QStringLiteral("pt"), QStringLiteral("mainbox"), {QStringLiteral("Exit"), QStringLiteral("Sair")});
  const QByteArray all = qgetenv("LC_ALL"), messages = qgetenv("LC_MESSAGES"), lang = qgetenv("LANG");
  qunsetenv("LANGUAGE");
  qunsetenv("LC_ALL");
  qunsetenv("LC_MESSAGES");
  qputenv("LANG", "pl_PL.UTF-8");
  selectLanguage(root(), QString());
  EXPECT_EQ(translate(kMainWindowDomain, QStringLiteral("Exit")), QStringLiteral("Zakończ"));
  // A regional code falls back to its language's catalog.
  qunsetenv("LANGUAGE");
  qputenv("LANG", "pt_BR.UTF-8");
  selectLanguage(root(), QString());
  EXPECT_EQ(translate(kMainWindowDomain, QStringLiteral("Exit")), QStringLiteral("Sair"));
  // A LANGUAGE list: the first language with a catalog of the domain.
  qputenv("LANGUAGE", "xx:pl:pt");
  selectLanguage(root(), QString());
  EXPECT_EQ(translate(kMainWindowDomain, QStringLiteral("Exit")), QStringLiteral("Zakończ"));
  qputenv("LANG", lang);
  if (!all.isEmpty()) qputenv("LC_ALL", all);
  if (!messages.isEmpty()) qputenv("LC_MESSAGES", messages);
}

TEST_F(Catalogs, ACatalogWithoutUtf8IsNotUsed) {
  addCatalog(QStringLiteral("fr"), QStringLiteral("mainbox"), {QStringLiteral("Exit"), QStringLiteral("Fermé")},
             "ISO-8859-1");
  selectLanguage(root(), QStringLiteral("fr"));
  EXPECT_EQ(translate(kMainWindowDomain, QStringLiteral("Exit")), QStringLiteral("Exit"));
}

#ifdef Q_OS_WIN
// Without any of gettext's variables set, Windows' display language of the
// user is the system's language (whichever it is where the test runs).
TEST_F(Catalogs, TheEmptyCodeWithoutVariablesFollowsTheUsersDisplayLanguage) {
  const QString display = QLocale::system().uiLanguages().value(0);
  ASSERT_FALSE(display.isEmpty());
  const QString code = display.section(u'-', 0, 0);
  addCatalog(code, QStringLiteral("mainbox"), {QStringLiteral("Exit"), QStringLiteral("Exit in ") + display});
  const QByteArray lang = qgetenv("LANG");
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) qunsetenv(name);
  selectLanguage(root(), QString());
  EXPECT_EQ(translate(kMainWindowDomain, QStringLiteral("Exit")), QStringLiteral("Exit in ") + display);
  qputenv("LANG", lang);
}
#endif

// The language chosen in the program is not the language of the browser, the
// mail program or any process it starts: they keep the user's environment.
TEST_F(Catalogs, SelectingALanguageLeavesTheEnvironmentOfStartedProcessesAlone) {
  addCatalog(QStringLiteral("fr"), QStringLiteral("default"), {QStringLiteral("Default"), QStringLiteral("Défaut")});
  addCatalog(QStringLiteral("de"), QStringLiteral("default"), {QStringLiteral("Default"), QStringLiteral("Standard")});
  struct Case {
    const char* environment;  // nullptr: LANGUAGE not set
    const char* code;
    const char* translation;
  };
  for (const Case& c : {Case{nullptr, "fr", "Défaut"}, Case{"de", "fr", "Défaut"}, Case{"fr", "de", "Standard"},
                        Case{"de", "", "Standard"}}) {
    SCOPED_TRACE(std::string(c.environment ? c.environment : "<unset>") + " then " + c.code);
    if (c.environment)
      qputenv("LANGUAGE", c.environment);
    else
      qunsetenv("LANGUAGE");
    const QString before = childLanguage();
    EXPECT_EQ(before, QString::fromLatin1(c.environment ? c.environment : "<unset>"));
    selectLanguage(root(), QString::fromLatin1(c.code));
    EXPECT_EQ(_("Default"), QString::fromUtf8(c.translation));
    EXPECT_EQ(qEnvironmentVariableIsSet("LANGUAGE"), c.environment != nullptr);
    EXPECT_EQ(qgetenv("LANGUAGE"), QByteArray(c.environment));
    EXPECT_EQ(childLanguage(), before);
  }
}

// msgfmt writes catalogs in either byte order; an entry with plural forms is
// found by its singular text, which reads the first form.
TEST_F(Catalogs, ReadsCatalogsOfEitherByteOrderAndPluralEntries) {
  for (const QSysInfo::Endian order : {QSysInfo::LittleEndian, QSysInfo::BigEndian}) {
    SCOPED_TRACE(order == QSysInfo::BigEndian ? "big" : "little");
    addCatalog(QStringLiteral("fr"), QStringLiteral("mainbox"),
               {QStringLiteral("Exit"), QStringLiteral("Quitter"), QStringLiteral("Ban"), QStringLiteral("Bannir")},
               "UTF-8", order);
    selectLanguage(root(), QStringLiteral("fr"));
    EXPECT_EQ(translate(kMainWindowDomain, QStringLiteral("Exit")), QStringLiteral("Quitter"));
    EXPECT_EQ(translate(kMainWindowDomain, QStringLiteral("Ban")), QStringLiteral("Bannir"));
  }
  // A plural entry: the original is the singular and plural text, the
  // translation each form, all separated by zeros.
  addFile(QStringLiteral("fr"), QStringLiteral("msgbox"),
          compiledCatalog({{QByteArray(),
                            "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=2; plural=(n > 1);\n"},
                           {QByteArray("%1 user\0%1 users", 16), QByteArray("%1 utilisateur\0%1 utilisateurs", 30)}},
                          QSysInfo::LittleEndian));
  selectLanguage(root(), QStringLiteral("fr"));
  EXPECT_EQ(translate(kMessagesBoxDomain, QStringLiteral("%1 user")), QStringLiteral("%1 utilisateur"));
  EXPECT_EQ(translate(kMessagesBoxDomain, QStringLiteral("%1 users")), QStringLiteral("%1 users"));
}

// A damaged catalog file is not used, and the texts stay as written.
TEST_F(Catalogs, ADamagedCatalogIsNotUsed) {
  // A good catalog of one text, to be damaged.
  addCatalog(QStringLiteral("de"), QStringLiteral("mainbox"), {QStringLiteral("Exit"), QStringLiteral("Beenden")});
  QFile good(root() + QStringLiteral("/de/LC_MESSAGES/mainbox.mo"));
  ASSERT_TRUE(good.open(QIODevice::ReadOnly));
  const QByteArray compiled = good.readAll();
  ASSERT_GT(compiled.size(), 40);
  QByteArray badMagic = compiled;
  badMagic[0] = 'x';
  QByteArray farOffset = compiled;
  farOffset[15] = 0x7f;  // the table of originals starts far beyond the end
  QByteArray laterRevision = compiled;
  laterRevision[6] = 2;
  const struct {
    const char* name;
    QByteArray content;
  } cases[] = {{"empty", QByteArray()},
               {"too short", compiled.left(12)},
               {"not a catalog", badMagic},
               {"cut short", compiled.left(compiled.size() - 10)},
               {"table out of the file", farOffset},
               {"unknown revision", laterRevision}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    addFile(QStringLiteral("fr"), QStringLiteral("mainbox"), c.content);
    selectLanguage(root(), QStringLiteral("fr"));
    EXPECT_EQ(translate(kMainWindowDomain, QStringLiteral("Exit")), QStringLiteral("Exit"));
  }
  // The good one is read.
  addFile(QStringLiteral("fr"), QStringLiteral("mainbox"), compiled);
  selectLanguage(root(), QStringLiteral("fr"));
  EXPECT_EQ(translate(kMainWindowDomain, QStringLiteral("Exit")), QStringLiteral("Beenden"));
}

}  // namespace
}  // namespace zorva::translation
