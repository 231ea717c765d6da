#include "settings/data_folders.h"

#include <gtest/gtest.h>

#include <QDir>

#ifdef Q_OS_WIN
#include <shlobj.h>
#endif

namespace zorva {
namespace {

TEST(DataFolders, LiveUnderTheDocumentsFolder) {
  const QString documents = documentsFolder();
#ifndef Q_OS_WIN
  EXPECT_EQ(documents, QDir::homePath() + QStringLiteral("/Documents"));
#endif
  EXPECT_FALSE(documents.endsWith(u'/'));
  EXPECT_EQ(dataFolder(), documents + QStringLiteral("/Zorva Data"));
  EXPECT_EQ(packsFolder(), documents + QStringLiteral("/Zorva Data/Packs"));
  EXPECT_EQ(hotkeysFile(), documents + QStringLiteral("/Zorva Data/Settings/hotkeys.ini"));
  EXPECT_EQ(pluginsFolder(), documents + QStringLiteral("/Zorva Data/Plugins"));
  EXPECT_EQ(logsFolder(), documents + QStringLiteral("/Zorva Data/Logs"));
  EXPECT_EQ(eventsFolder(), documents + QStringLiteral("/Zorva Data/Events"));
  EXPECT_EQ(emoticonsFolder(), documents + QStringLiteral("/Zorva Data/Emoticons"));
  EXPECT_EQ(pluginIconFile(), documents + QStringLiteral("/icon.bmp"));
}

#ifdef Q_OS_WIN
TEST(DataFolders, DocumentsFolderIsTheShellsPersonalDocumentsFolder) {
  PWSTR path = nullptr;
  ASSERT_EQ(SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &path), S_OK);
  const QString shell = QDir::fromNativeSeparators(QString::fromWCharArray(path));
  CoTaskMemFree(path);
  EXPECT_EQ(documentsFolder(), shell);
}

// Each test starts with an empty documents folder of its own: what an earlier
// test of the program wrote there is gone (support/user_sandbox.h). The two
// cases run one after the other; the first leaves a folder the second must not see.
class OwnDocumentsFolder : public ::testing::TestWithParam<int> {
 protected:
  static QString& earlier() {
    static QString folder;
    return folder;
  }
};

TEST_P(OwnDocumentsFolder, IsEmptyAndNotTheEarlierTestsFolder) {
  const QString documents = documentsFolder();
  EXPECT_TRUE(documents.startsWith(QDir::tempPath())) << documents.toStdString();
  EXPECT_NE(documents, earlier());
  EXPECT_TRUE(QDir(documents).isEmpty()) << documents.toStdString();
  ASSERT_TRUE(ensureFolder(packsFolder()));
  earlier() = documents;
}

INSTANTIATE_TEST_SUITE_P(TwoTests, OwnDocumentsFolder, ::testing::Range(0, 2));
#endif

TEST(DataFolders, ConfigFolderFollowsXdgConfigHome) {
  EXPECT_EQ(configFolder(), qEnvironmentVariable("XDG_CONFIG_HOME"));
  const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
  qunsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(configFolder(), QDir::homePath() + QStringLiteral("/.config"));
  qputenv("XDG_CONFIG_HOME", "relative/is/ignored");
  EXPECT_EQ(configFolder(), QDir::homePath() + QStringLiteral("/.config"));
  qputenv("XDG_CONFIG_HOME", saved);
}

TEST(DataFolders, EnsureFolderCreatesParents) {
  const QString deep = dataFolder() + QStringLiteral("/Logs/Room/2026");
  EXPECT_TRUE(ensureFolder(deep));
  EXPECT_TRUE(QDir(deep).exists());
  EXPECT_TRUE(ensureFolder(deep));
}

}  // namespace
}  // namespace zorva
