// The registry store on the real registry: every test has its own
// HKEY_CURRENT_USER (see support/user_sandbox.h).
#include <windows.h>

#include <gtest/gtest.h>

#include <QProcess>
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "settings/registry_store.h"
#include "support/user_sandbox.h"

namespace zorva {
namespace {

LPCWSTR wide(const QString& text) { return reinterpret_cast<LPCWSTR>(text.utf16()); }

const QString kSettingsSubkey = QStringLiteral("Software\\Tarnbeck\\Zorva\\Settings");

struct RawValue {
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
};

// A value as the registry holds it, read past the store.
std::optional<RawValue> rawValue(const QString& key, const QString& name) {
  DWORD type = 0;
  DWORD size = 0;
  if (RegGetValueW(HKEY_CURRENT_USER, wide(key), wide(name), RRF_RT_ANY | RRF_NOEXPAND, &type, nullptr, &size) !=
      ERROR_SUCCESS)
    return std::nullopt;
  RawValue raw{type, std::vector<BYTE>(size)};
  if (RegGetValueW(HKEY_CURRENT_USER, wide(key), wide(name), RRF_RT_ANY | RRF_NOEXPAND, &type, raw.data.data(),
                   &size) != ERROR_SUCCESS)
    return std::nullopt;
  raw.data.resize(size);
  return raw;
}

void setRawValue(const QString& key, const QString& name, DWORD type, const void* data, size_t size) {
  HKEY handle = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, wide(key), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExW(handle, wide(name), 0, type, static_cast<const BYTE*>(data), DWORD(size)), ERROR_SUCCESS);
  RegCloseKey(handle);
}

bool keyExists(const QString& key) {
  HKEY handle = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, wide(key), 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
  RegCloseKey(handle);
  return true;
}

QString stringData(const RawValue& raw) {
  return QString::fromWCharArray(reinterpret_cast<const wchar_t*>(raw.data.data()),
                                 qsizetype(raw.data.size() / sizeof(wchar_t)));
}

TEST(RegistryStoreWindows, EveryValueIsWrittenAsARegistryString) {
  RegistryStore store(RegistryStore::settingsKey());
  store.writeInteger(QStringLiteral("Settings"), QStringLiteral("notiftype"), 3);
  store.writeBool(QStringLiteral("Settings"), QStringLiteral("update"), false);
  store.writeString(QStringLiteral("Settings"), QStringLiteral("inick"), QStringLiteral("Bot \u00e9"));
  store.writeString(QStringLiteral("Settings"), QStringLiteral("empty"), QString());
  const struct {
    const char* name;
    QString text;
  } cases[] = {
      {"notiftype", QStringLiteral("3")},
      {"update", QStringLiteral("0")},
      {"inick", QStringLiteral("Bot \u00e9")},
      {"empty", QString()},
  };
  for (const auto& c : cases) {
    const std::optional<RawValue> raw = rawValue(kSettingsSubkey, QString::fromLatin1(c.name));
    ASSERT_TRUE(raw) << c.name;
    EXPECT_EQ(raw->type, DWORD(REG_SZ)) << c.name;
    // The string with its closing zero, nothing else.
    EXPECT_EQ(stringData(*raw), c.text + QChar(u'\0')) << c.name;
  }
}

TEST(RegistryStoreWindows, ReadsStringsAndNumbersOtherProgramsWrote) {
  qputenv("ZORVA_TEST_FOLDER", "C:\\Sounds");
  const quint32 dword = 6005;
  const quint64 qword = 1099511627776ULL;
  const wchar_t unterminated[] = {L'a', L'b', L'c'};
  const wchar_t expandable[] = L"%ZORVA_TEST_FOLDER%\\ding.wav";
  const wchar_t multi[] = L"one\0two\0";
  const BYTE binary[] = {1, 2, 3};
  setRawValue(kSettingsSubkey, QStringLiteral("dword"), REG_DWORD, &dword, sizeof dword);
  setRawValue(kSettingsSubkey, QStringLiteral("qword"), REG_QWORD, &qword, sizeof qword);
  setRawValue(kSettingsSubkey, QStringLiteral("unterminated"), REG_SZ, unterminated, sizeof unterminated);
  setRawValue(kSettingsSubkey, QStringLiteral("expandable"), REG_EXPAND_SZ, expandable, sizeof expandable);
  setRawValue(kSettingsSubkey, QStringLiteral("multi"), REG_MULTI_SZ, multi, sizeof multi);
  setRawValue(kSettingsSubkey, QStringLiteral("binary"), REG_BINARY, binary, sizeof binary);

  const struct {
    const char* name;
    std::optional<QString> text;
  } cases[] = {
      {"dword", QStringLiteral("6005")},
      {"qword", QStringLiteral("1099511627776")},
      {"unterminated", QStringLiteral("abc")},
      {"expandable", QStringLiteral("C:\\Sounds\\ding.wav")},
      {"multi", std::nullopt},  // not a kind the settings use: missing
      {"binary", std::nullopt},
  };
  RegistryStore store(RegistryStore::settingsKey());
  QList<NameValue> expected;
  for (const auto& c : cases) {
    const QString name = QString::fromLatin1(c.name);
    EXPECT_EQ(store.readValue(QStringLiteral("Settings"), name), c.text) << c.name;
    if (c.text) expected.append({name, *c.text});
  }
  QList<NameValue> listed = store.readSectionValues(QStringLiteral("Settings"));
  std::sort(listed.begin(), listed.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(store.readInteger(QStringLiteral("Settings"), QStringLiteral("dword"), 0), 6005);
  qunsetenv("ZORVA_TEST_FOLDER");
}

// The program record, rooted one key higher, writes into the settings key
// itself, beside the section subkeys.
TEST(RegistryStoreWindows, SectionsAreSubkeysAndTheRecordSitsInTheSettingsKey) {
  RegistryStore settings(RegistryStore::settingsKey());
  settings.writeBool(QStringLiteral("Settings"), QStringLiteral("bulkcmd"), false);
  settings.writeString(QStringLiteral("Events"), QStringLiteral("onJoin_sound"), QStringLiteral("C:\\a.wav"));
  RegistryStore record(RegistryStore::programRecordKey());
  record.writeString(QStringLiteral("Zorva"), QStringLiteral("Version"), QStringLiteral("6.0"));

  EXPECT_TRUE(rawValue(QStringLiteral("Software\\Tarnbeck\\Zorva\\Events"), QStringLiteral("onJoin_sound")));
  EXPECT_TRUE(rawValue(QStringLiteral("Software\\Tarnbeck\\Zorva"), QStringLiteral("Version")));
  EXPECT_EQ(settings.readString(QString(), QStringLiteral("Version"), {}), QStringLiteral("6.0"));
  QStringList sections = settings.readSections();
  sections.sort();
  EXPECT_EQ(sections, (QStringList{QStringLiteral("Events"), QStringLiteral("Settings")}));
  EXPECT_EQ(record.readSections(), QStringList{QStringLiteral("Zorva")});
  // A batch changes nothing on the registry: each write is there at once.
  {
    const SettingsStore::WriteBatch batch(settings);
    settings.writeString(QStringLiteral("Settings"), QStringLiteral("batched"), QStringLiteral("x"));
    EXPECT_TRUE(rawValue(kSettingsSubkey, QStringLiteral("batched")));
  }
}

TEST(RegistryStoreWindows, ErasingASectionRemovesItsSubkeyAndWhatItHolds) {
  RegistryStore store(RegistryStore::settingsKey());
  store.writeString(QStringLiteral("Skin"), QStringLiteral("Name"), QStringLiteral("Dark"));
  store.writeString(QStringLiteral("Skin\\Colours"), QStringLiteral("Back"), QStringLiteral("#000"));
  store.writeString(QStringLiteral("Settings"), QStringLiteral("inick"), QStringLiteral("Bot"));
  store.eraseSection(QStringLiteral("SKIN"));
  EXPECT_FALSE(keyExists(QStringLiteral("Software\\Tarnbeck\\Zorva\\Skin")));
  EXPECT_FALSE(store.sectionExists(QStringLiteral("Skin")));
  EXPECT_EQ(store.readSections(), QStringList{QStringLiteral("Settings")});
  // The store's own key is never erased; a missing section is no error.
  store.eraseSection(QString());
  store.eraseSection(QStringLiteral("Missing"));
  EXPECT_EQ(store.readString(QStringLiteral("Settings"), QStringLiteral("inick"), {}), QStringLiteral("Bot"));
  // A subkey whose values were all deleted counts as no section, as an empty
  // INI section does.
  store.deleteKey(QStringLiteral("Settings"), QStringLiteral("INICK"));
  EXPECT_FALSE(rawValue(kSettingsSubkey, QStringLiteral("inick")));
  EXPECT_FALSE(store.sectionExists(QStringLiteral("Settings")));
}

TEST(RegistryStoreWindows, ReadingAFreshAccountCreatesNothing) {
  RegistryStore store(RegistryStore::settingsKey());
  EXPECT_TRUE(store.readBool(QStringLiteral("Settings"), QStringLiteral("bulkcmd"), true));
  EXPECT_FALSE(store.readBool(QStringLiteral("Settings"), QStringLiteral("bulkcmd"), false));
  EXPECT_TRUE(store.readSections().isEmpty());
  EXPECT_TRUE(store.readSectionValues(QStringLiteral("Settings")).isEmpty());
  store.deleteKey(QStringLiteral("Settings"), QStringLiteral("bulkcmd"));
  EXPECT_FALSE(keyExists(QStringLiteral("Software\\Tarnbeck")));
}

// A number kept the way the client keeps its port is a DWORD value, read back
// as its decimal text.
TEST(RegistryStoreWindows, ADwordIsWrittenAsTheClientWritesItsPort) {
  RegistryStore store(RegistryStore::camfrogKey());
  store.writeDword(QString(), QStringLiteral("CurrentCommPort"), 6005);
  const std::optional<RawValue> raw = rawValue(RegistryStore::camfrogKey(), QStringLiteral("CurrentCommPort"));
  ASSERT_TRUE(raw);
  EXPECT_EQ(raw->type, DWORD(REG_DWORD));
  ASSERT_EQ(raw->data.size(), sizeof(DWORD));
  DWORD number = 0;
  std::memcpy(&number, raw->data.data(), sizeof number);
  EXPECT_EQ(number, 6005u);
  EXPECT_EQ(store.readInteger(QString(), QStringLiteral("CurrentCommPort"), 0), 6005);
}

// reg.exe runs against the real HKEY_CURRENT_USER; the test's own user key is
// a key of it.
void runReg(const QStringList& arguments) {
  QProcess reg;
  reg.start(QStringLiteral("reg.exe"), arguments);
  ASSERT_TRUE(reg.waitForFinished(60000)) << reg.errorString().toStdString();
  ASSERT_EQ(reg.exitCode(), 0) << reg.readAllStandardError().toStdString();
}

TEST(RegistryStoreWindows, TheClientsPortWrittenByAnotherProgramIsSeenAtTheNextRead) {
  const QString camfrog =
      QStringLiteral("HKCU\\") + testing::UserSandbox::userKeyPath() + u'\\' + RegistryStore::camfrogKey();
  RegistryStore store(RegistryStore::camfrogKey());
  EXPECT_FALSE(store.valueExists(QString(), QStringLiteral("CurrentCommPort")));
  for (const char* port : {"6005", "7123"}) {
    runReg({QStringLiteral("add"), camfrog, QStringLiteral("/v"), QStringLiteral("CurrentCommPort"),
            QStringLiteral("/t"), QStringLiteral("REG_DWORD"), QStringLiteral("/d"), QString::fromLatin1(port),
            QStringLiteral("/f")});
    EXPECT_EQ(store.readInteger(QString(), QStringLiteral("currentcommport"), 0), QByteArray(port).toInt());
  }
  runReg({QStringLiteral("delete"), camfrog, QStringLiteral("/v"), QStringLiteral("CurrentCommPort"),
          QStringLiteral("/f")});
  EXPECT_FALSE(store.valueExists(QString(), QStringLiteral("CurrentCommPort")));
}

}  // namespace
}  // namespace zorva
