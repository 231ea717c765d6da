// What callers of the registry store rely on, the same over INI files and
// over the registry.
#include <gtest/gtest.h>

#include "settings/registry_store.h"

namespace zorva {
namespace {

TEST(RegistryStoreValues, TextRoundTripsUnchanged) {
  RegistryStore store(RegistryStore::settingsKey());
  const QString texts[] = {
      QStringLiteral("(st) $nick (st),"),  // commas and a trailing blank
      QStringLiteral("  leading and trailing  "),
      QStringLiteral("line one\r\nline two"),
      QStringLiteral("quote \" and backslash \\ and semicolon ; = #"),
      QString::fromUtf16(u"Gr\u00fc\u00dfe \u0416 \U0001F600"),
      QStringLiteral("@at start"),
      QString(),
  };
  int i = 0;
  for (const QString& text : texts) {
    const QString name = QStringLiteral("v%1").arg(i++);
    store.writeString(QStringLiteral("Settings"), name, text);
    EXPECT_EQ(RegistryStore(RegistryStore::settingsKey())
                  .readString(QStringLiteral("Settings"), name, QStringLiteral("missing")),
              text);
  }
}

TEST(RegistryStoreValues, NamesAreComparedWithoutRegardToCase) {
  RegistryStore store(RegistryStore::settingsKey());
  store.writeString(QStringLiteral("Settings"), QStringLiteral("inick"), QStringLiteral("Bot"));
  EXPECT_EQ(store.readString(QStringLiteral("SETTINGS"), QStringLiteral("INick"), {}), QStringLiteral("Bot"));
  store.writeString(QStringLiteral("settings"), QStringLiteral("INICK"), QStringLiteral("Other"));
  const QList<NameValue> values = store.readSectionValues(QStringLiteral("Settings"));
  ASSERT_EQ(values.size(), 1);  // one value, not two spellings of it
  EXPECT_EQ(values[0].second, QStringLiteral("Other"));
}

TEST(RegistryStoreSections, ListEraseDeleteAndExists) {
  RegistryStore store(RegistryStore::settingsKey());
  EXPECT_FALSE(store.sectionExists(QStringLiteral("Shortcuts")));
  store.writeString(QStringLiteral("Shortcuts"), QStringLiteral("Greet"), QStringLiteral("/s/greet.zvs"));
  store.writeString(QStringLiteral("Shortcuts"), QStringLiteral("Bye"), QStringLiteral("/s/bye.zvs"));
  store.writeBool(QStringLiteral("Settings"), QStringLiteral("update"), true);
  EXPECT_TRUE(store.sectionExists(QStringLiteral("Shortcuts")));
  EXPECT_EQ(store.readSections().size(), 2);
  EXPECT_TRUE(store.readSections().contains(QStringLiteral("Shortcuts")));

  store.deleteKey(QStringLiteral("Shortcuts"), QStringLiteral("greet"));
  EXPECT_EQ(store.readSectionNames(QStringLiteral("Shortcuts")), QStringList{QStringLiteral("Bye")});
  store.eraseSection(QStringLiteral("shortcuts"));
  EXPECT_FALSE(store.sectionExists(QStringLiteral("Shortcuts")));
  EXPECT_TRUE(store.readBool(QStringLiteral("Settings"), QStringLiteral("update"), false));
}

}  // namespace
}  // namespace zorva
