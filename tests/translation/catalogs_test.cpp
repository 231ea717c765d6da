// Lookups through real gettext catalogs compiled with msgfmt into a private
// "locale" folder.
#include "translation/catalogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace zorva::translation {
namespace {

class Catalogs : public ::testing::Test {
 protected:
  void TearDown() override {
    deselectLanguage();
    qunsetenv("LANGUAGE");
  }
  QString root() const { return dir_.filePath(QStringLiteral("locale")); }

  // Compiles a catalog of `domain` for `code` with the given pairs.
  void addCatalog(const QString& code, const QString& domain, const QStringList& pairs,
                  const QByteArray& charset = "UTF-8", const QString& endianness = QStringLiteral("little")) {
    const QString folder = root() + QLatin1Char('/') + code + QStringLiteral("/LC_MESSAGES");
    ASSERT_TRUE(QDir().mkpath(folder));
    QByteArray po = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=" + charset + "\\n\"\n";
    for (int i = 0; i + 1 < pairs.size(); i += 2) {
      const QByteArray text = charset == "UTF-8" ? pairs[i + 1].toUtf8() : pairs[i + 1].toLatin1();
      po += "\nmsgid \"" + pairs[i].toUtf8() + "\"\nmsgstr \"" + text + "\"\n";
    }
    const QString source = dir_.filePath(code + domain + QStringLiteral(".po"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(po);
    file.close();
    QProcess msgfmt;
    msgfmt.start(QStringLiteral("msgfmt"), {QStringLiteral("--endianness=") + endianness, QStringLiteral("-o"),
                                            folder + QLatin1Char('/') + domain + QStringLiteral(".mo"), source});
    ASSERT_TRUE(msgfmt.waitForFinished());
    ASSERT_EQ(msgfmt.exitCode(), 0) << msgfmt.readAllStandardError().toStdString();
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
  child.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo \"${LANGUAGE-<unset>}\"")});
  EXPECT_TRUE(child.waitForFinished());
  return QString::fromUtf8(child.readAllStandardOutput()).trimmed();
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
  for (const QString& endianness : {QStringLiteral("little"), QStringLiteral("big")}) {
    SCOPED_TRACE(endianness.toStdString());
    addCatalog(QStringLiteral("fr"), QStringLiteral("mainbox"),
               {QStringLiteral("Exit"), QStringLiteral("Quitter"), QStringLiteral("Ban"), QStringLiteral("Bannir")},
               "UTF-8", endianness);
    selectLanguage(root(), QStringLiteral("fr"));
    EXPECT_EQ(translate(kMainWindowDomain, QStringLiteral("Exit")), QStringLiteral("Quitter"));
    EXPECT_EQ(translate(kMainWindowDomain, QStringLiteral("Ban")), QStringLiteral("Bannir"));
  }
  const QString source = dir_.filePath(QStringLiteral("plural.po"));
  QFile file(source);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(
      "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n"
      "\"Plural-Forms: nplurals=2; plural=(n > 1);\\n\"\n\n"
      "msgid \"%1 user\"\nmsgid_plural \"%1 users\"\nmsgstr[0] \"%1 utilisateur\"\n"
      "msgstr[1] \"%1 utilisateurs\"\n");
  file.close();
  ASSERT_TRUE(QDir().mkpath(root() + QStringLiteral("/fr/LC_MESSAGES")));
  ASSERT_EQ(QProcess::execute(QStringLiteral("msgfmt"),
                              {QStringLiteral("-o"), root() + QStringLiteral("/fr/LC_MESSAGES/msgbox.mo"), source}),
            0);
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
