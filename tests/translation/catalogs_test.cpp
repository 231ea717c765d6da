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
                  const QByteArray& charset = "UTF-8") {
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
    msgfmt.start(QStringLiteral("msgfmt"),
                 {QStringLiteral("-o"), folder + QLatin1Char('/') + domain + QStringLiteral(".mo"), source});
    ASSERT_TRUE(msgfmt.waitForFinished());
    ASSERT_EQ(msgfmt.exitCode(), 0) << msgfmt.readAllStandardError().toStdString();
  }
  QTemporaryDir dir_;
};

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

}  // namespace
}  // namespace zorva::translation
