#include "settings/settings_table.h"

#include <gtest/gtest.h>

#include "settings/registry_store.h"

namespace zorva {
namespace {

class SettingsTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store.eraseSection(QStringLiteral("Settings"));
    store.eraseSection(QStringLiteral("Events"));
  }
  RegistryStore store{RegistryStore::settingsKey()};
};

TEST_F(SettingsTableTest, MissingValuesTakeTheDeclaredDefaults) {
  EXPECT_TRUE(store.read(setting::pwrcmd));
  EXPECT_FALSE(store.read(setting::logRoom));
  EXPECT_EQ(store.read(setting::notiftimeout), 4);
  EXPECT_EQ(store.read(setting::inick), QStringLiteral("Zorva"));
  EXPECT_EQ(store.read(setting::reasonpack), QStringLiteral("default"));
  // The two readers of bulk mode read one value with their own defaults.
  EXPECT_FALSE(store.read(setting::bulkcmd));
  EXPECT_TRUE(store.read(setting::bulkcmdSelection));
  store.write(setting::bulkcmd, true);
  EXPECT_TRUE(store.read(setting::bulkcmd));
  store.write(setting::bulkcmdSelection, false);
  EXPECT_FALSE(store.read(setting::bulkcmd));
}

TEST_F(SettingsTableTest, StoredValuesAndUnreadableOnes) {
  store.write(setting::notiftimeout, 9);
  EXPECT_EQ(store.readInteger(QStringLiteral("Settings"), QStringLiteral("notiftimeout"), 0), 9);
  store.writeString(QStringLiteral("Settings"), QStringLiteral("rightclick"), QStringLiteral("yes"));
  EXPECT_EQ(store.read(setting::rightclick), 0);  // not a number: the default
  store.write(setting::kicksig, QStringLiteral("by mod"));
  EXPECT_EQ(store.read(setting::kicksig), QStringLiteral("by mod"));
}

TEST_F(SettingsTableTest, PerEventValuesCarryTheEventsName) {
  store.writeBool(QStringLiteral("Events"), QStringLiteral("onKick_playsound"), true);
  store.writeString(QStringLiteral("Events"), QStringLiteral("onKick_sound"), QStringLiteral("/s/kick.wav"));
  EXPECT_TRUE(store.read(setting::forEvent(setting::eventPlaySound, QStringLiteral("onKick"))));
  EXPECT_FALSE(store.read(setting::forEvent(setting::eventPlaySound, QStringLiteral("onBan"))));
  EXPECT_EQ(store.read(setting::forEvent(setting::eventSound, QStringLiteral("onKick"))),
            QStringLiteral("/s/kick.wav"));
}

}  // namespace
}  // namespace zorva
