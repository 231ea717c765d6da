// Typed reading and writing, the same for every kind of store.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "settings/profile_file.h"
#include "settings/registry_store.h"

namespace zorva {
namespace {

struct ReadCase {
  const char* stored;  // nullptr: the value is missing
  int integerDefault;
  int integer;
  bool boolDefault;
  bool boolean;
};

class TypedReads : public ::testing::TestWithParam<ReadCase> {};

void checkTypedReads(SettingsStore& store, const ReadCase& c) {
  if (c.stored) store.writeString(QStringLiteral("Settings"), QStringLiteral("v"), QString::fromUtf8(c.stored));
  EXPECT_EQ(store.readInteger(QStringLiteral("Settings"), QStringLiteral("v"), c.integerDefault), c.integer);
  EXPECT_EQ(store.readBool(QStringLiteral("Settings"), QStringLiteral("v"), c.boolDefault), c.boolean);
}

TEST_P(TypedReads, FromTheRegistryStore) {
  RegistryStore store(RegistryStore::settingsKey());
  checkTypedReads(store, GetParam());
}

TEST_P(TypedReads, FromAProfileFile) {
  QTemporaryDir dir;
  ProfileFile store(dir.filePath(QStringLiteral("t.ini")));
  checkTypedReads(store, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Formats, TypedReads,
                         ::testing::Values(ReadCase{nullptr, 7, 7, true, true},    // missing: the reader's default
                                           ReadCase{nullptr, 7, 7, false, false},  // two readers, two defaults
                                           ReadCase{"1", 0, 1, false, true}, ReadCase{"0", 5, 0, true, false},
                                           ReadCase{"2", 0, 2, false, true},  // any non-zero number is true
                                           ReadCase{"-1", 0, -1, false, true},
                                           ReadCase{"yes", 9, 9, true, true},  // not a number: the default
                                           ReadCase{"yes", 9, 9, false, false}, ReadCase{"", 3, 3, true, true},
                                           ReadCase{"12abc", 3, 3, false, false}, ReadCase{" 42", 0, 42, false, true},
                                           ReadCase{"$1F", 0, 31, false, true},
                                           ReadCase{"99999999999", 4, 4, false, false}));  // out of range

TEST(TypedWrites, UseTheStoredTextFormats) {
  RegistryStore store(RegistryStore::settingsKey());
  const QString s = QStringLiteral("Settings");
  store.writeBool(s, QStringLiteral("on"), true);
  store.writeBool(s, QStringLiteral("off"), false);
  store.writeInteger(s, QStringLiteral("n"), -250);
  store.writeDateTime(s, QStringLiteral("when"), QDateTime(QDate(2026, 12, 16), QTime(5, 30)));
  EXPECT_EQ(store.readString(s, QStringLiteral("on"), {}), QStringLiteral("1"));
  EXPECT_EQ(store.readString(s, QStringLiteral("off"), {}), QStringLiteral("0"));
  EXPECT_EQ(store.readString(s, QStringLiteral("n"), {}), QStringLiteral("-250"));
  EXPECT_FALSE(store.readString(s, QStringLiteral("when"), {}).isEmpty());
}

TEST(StyleSettings, WritingReplacesTheWholeSection) {
  RegistryStore store(RegistryStore::settingsKey());
  store.writeStyle(QStringLiteral("Skin"),
                   {{QStringLiteral("name"), QStringLiteral("Dark")}, {QStringLiteral("old"), QStringLiteral("x")}});
  store.writeStyle(QStringLiteral("Skin"), {{QStringLiteral("name"), QStringLiteral("Light")}});
  const QList<NameValue> style = store.readStyle(QStringLiteral("Skin"));
  ASSERT_EQ(style.size(), 1);
  EXPECT_EQ(style[0], NameValue(QStringLiteral("name"), QStringLiteral("Light")));
}

}  // namespace
}  // namespace zorva
