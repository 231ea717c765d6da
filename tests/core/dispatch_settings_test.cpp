/*
 * Checks that the dispatch settings read rightclick, log_room and log_dir from the store's
 * Settings section on every call, not once at construction, and fall back to 0, false and an empty
 * path when nothing is stored.
 */
#include "core/dispatch_settings.h"

#include <gtest/gtest.h>

#include "settings/registry_store.h"

namespace zorva {
namespace {

TEST(DispatchSettings, ReadsTheProgramSettingsWithTheirDefaultsAtEachUse) {
  RegistryStore store(RegistryStore::settingsKey());
  const StoreDispatchSettings settings(store);
  EXPECT_EQ(settings.rightclick(), 0);
  EXPECT_FALSE(settings.logRoom());
  EXPECT_TRUE(settings.logDir().isEmpty());

  store.writeInteger(QStringLiteral("Settings"), QStringLiteral("rightclick"), 2);
  store.writeBool(QStringLiteral("Settings"), QStringLiteral("log_room"), true);
  store.writeString(QStringLiteral("Settings"), QStringLiteral("log_dir"), QStringLiteral("/tmp/room logs"));
  EXPECT_EQ(settings.rightclick(), 2);
  EXPECT_TRUE(settings.logRoom());
  EXPECT_EQ(settings.logDir(), QStringLiteral("/tmp/room logs"));

  store.writeString(QStringLiteral("Settings"), QStringLiteral("rightclick"), QStringLiteral("x"));
  // A stored text that is not a number reads as the default 0.
  EXPECT_EQ(settings.rightclick(), 0);
}

}  // namespace
}  // namespace zorva
