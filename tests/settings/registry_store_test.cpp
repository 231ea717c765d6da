#include "settings/registry_store.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

#include "settings/data_folders.h"
#include "support/test_files.h"

namespace zorva {
namespace {

QString configPath(const QString& relative) { return qEnvironmentVariable("XDG_CONFIG_HOME") + u'/' + relative; }

QByteArray fileText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using testing::writeFile;

TEST(RegistryLocations, KeysMapToIniFilesUnderTheConfigFolder) {
  struct Case {
    QString key, file, section;
  } cases[] = {
      {QStringLiteral("Software\\Tarnbeck\\Zorva"), QStringLiteral("Tarnbeck/Zorva.ini"), QString()},
      {QStringLiteral("Software\\Tarnbeck\\Zorva\\Settings"), QStringLiteral("Tarnbeck/Zorva.ini"),
       QStringLiteral("Settings")},
      {QStringLiteral("Software\\Camfrog"), QStringLiteral("Camfrog/Camfrog.ini"), QString()},
  };
  for (const Case& c : cases) {
    const RegistryStore::Location where = RegistryStore::locate(c.key);
    EXPECT_EQ(where.file, configPath(c.file)) << c.key.toStdString();
    EXPECT_EQ(where.section, c.section) << c.key.toStdString();
  }
}

TEST(RegistryStoreFiles, SettingsSectionsAndProgramRecordShareOneFile) {
  RegistryStore settings(RegistryStore::settingsKey());
  settings.writeBool(QStringLiteral("Settings"), QStringLiteral("bulkcmd"), false);
  settings.writeString(QStringLiteral("Events"), QStringLiteral("onJoin_sound"), QStringLiteral("/tmp/a.wav"));
  RegistryStore record(RegistryStore::programRecordKey());
  record.writeString(QStringLiteral("Zorva"), QStringLiteral("Version"), QStringLiteral("6.0"));

  // Another program reading the file sees the values in their sections.
  QSettings file(configPath(QStringLiteral("Tarnbeck/Zorva.ini")), QSettings::IniFormat);
  EXPECT_EQ(file.value(QStringLiteral("Settings/bulkcmd")).toString(), QStringLiteral("0"));
  EXPECT_EQ(file.value(QStringLiteral("Events/onJoin_sound")).toString(), QStringLiteral("/tmp/a.wav"));
  EXPECT_EQ(file.value(QStringLiteral("Version")).toString(), QStringLiteral("6.0"));
  EXPECT_TRUE(fileText(configPath(QStringLiteral("Tarnbeck/Zorva.ini"))).contains("[General]\nVersion=6.0"));
  // The record's values sit directly in the settings key.
  EXPECT_EQ(settings.readString(QString(), QStringLiteral("Version"), {}), QStringLiteral("6.0"));
}

// A batch of writes reaches the file once, when the outermost batch ends;
// this process reads every value at once.
TEST(RegistryStoreFiles, ABatchOfWritesReachesTheFileWhenItEnds) {
  const QString path = configPath(QStringLiteral("Tarnbeck/Zorva.ini"));
  const QString key = RegistryStore::settingsKey();
  RegistryStore settings(key);
  {
    const SettingsStore::WriteBatch outer(settings);
    {
      const SettingsStore::WriteBatch inner(settings);
      settings.writeString(QStringLiteral("Settings"), QStringLiteral("batch_a"), QStringLiteral("one"));
    }
    settings.writeString(QStringLiteral("Settings"), QStringLiteral("batch_b"), QStringLiteral("two"));
    EXPECT_EQ(RegistryStore(key).readString(QStringLiteral("Settings"), QStringLiteral("batch_b"), {}),
              QStringLiteral("two"));
    EXPECT_FALSE(fileText(path).contains("batch_a")) << "written before the outer batch ended";
  }
  const QByteArray text = fileText(path);
  EXPECT_TRUE(text.contains("batch_a=one")) << text.toStdString();
  EXPECT_TRUE(text.contains("batch_b=two")) << text.toStdString();
  // Outside a batch each write reaches the file at once.
  settings.writeString(QStringLiteral("Settings"), QStringLiteral("batch_c"), QStringLiteral("three"));
  EXPECT_TRUE(fileText(path).contains("batch_c=three"));
}

TEST(RegistryStoreFiles, HonoursXdgConfigHome) {
  const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
  const QString other = QDir::tempPath() + QStringLiteral("/zorva-xdg-test-%1").arg(QCoreApplication::applicationPid());
  qputenv("XDG_CONFIG_HOME", other.toUtf8());
  RegistryStore(RegistryStore::settingsKey()).writeInteger(QStringLiteral("Settings"), QStringLiteral("x"), 5);
  EXPECT_TRUE(QFile::exists(other + QStringLiteral("/Tarnbeck/Zorva.ini")));
  qputenv("XDG_CONFIG_HOME", saved);
  QDir(other).removeRecursively();
}

TEST(RegistryStoreFiles, CamfrogPortWrittenByAnotherProgramIsRead) {
  writeFile(configPath(QStringLiteral("Camfrog/Camfrog.ini")), "[General]\nCurrentCommPort=6005\n");
  RegistryStore camfrog(RegistryStore::camfrogKey());
  EXPECT_EQ(camfrog.readInteger(QString(), QStringLiteral("CurrentCommPort"), 0), 6005);
  // A later change by the other program is seen by the same store object at
  // its next use after the event loop ran. (The client writes its port when it
  // starts, seconds apart; the file's time says so.)
  writeFile(configPath(QStringLiteral("Camfrog/Camfrog.ini")), "[General]\nCurrentCommPort=7123\n");
  QFile rewritten(configPath(QStringLiteral("Camfrog/Camfrog.ini")));
  ASSERT_TRUE(rewritten.open(QIODevice::ReadWrite));
  rewritten.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
  rewritten.close();
  QCoreApplication::processEvents();
  EXPECT_EQ(camfrog.readInteger(QString(), QStringLiteral("CurrentCommPort"), 0), 7123);
  // Writes of this program are seen at once, by every store object.
  RegistryStore(RegistryStore::camfrogKey()).writeInteger(QString(), QStringLiteral("CurrentCommPort"), 8002);
  EXPECT_EQ(camfrog.readInteger(QString(), QStringLiteral("CurrentCommPort"), 0), 8002);
  QFile::remove(configPath(QStringLiteral("Camfrog/Camfrog.ini")));
  QCoreApplication::processEvents();
  EXPECT_FALSE(camfrog.valueExists(QString(), QStringLiteral("CurrentCommPort")));
}

TEST(RegistryStoreFreshAccount, EveryReaderGetsItsOwnDefault) {
  RegistryStore store(RegistryStore::settingsKey());
  EXPECT_FALSE(QFile::exists(configPath(QStringLiteral("Tarnbeck/Zorva.ini"))));
  // The user list starts in bulk mode while the moderation actions see it off.
  EXPECT_TRUE(store.readBool(QStringLiteral("Settings"), QStringLiteral("bulkcmd"), true));
  EXPECT_FALSE(store.readBool(QStringLiteral("Settings"), QStringLiteral("bulkcmd"), false));
  EXPECT_EQ(store.readString(QStringLiteral("Settings"), QStringLiteral("inick"), QStringLiteral("Zorva")),
            QStringLiteral("Zorva"));
  EXPECT_TRUE(store.readSections().isEmpty());
  // Reading creates nothing.
  EXPECT_FALSE(QFile::exists(configPath(QStringLiteral("Tarnbeck/Zorva.ini"))));
}

}  // namespace
}  // namespace zorva
