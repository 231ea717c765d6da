#include "app/dispatch_settings.h"

#include <gtest/gtest.h>

#include "messages/site_addresses.h"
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
  EXPECT_EQ(settings.rightclick(), 0);
}

TEST(DispatchSettings, SiteAddressesAreReadAtEachUse) {
  RegistryStore store(RegistryStore::settingsKey());
  const StoreDispatchSettings settings(store);
  EXPECT_EQ(settings.profileSiteAddress(), siteDefaultAddress(Site::CamfrogProfiles));
  EXPECT_EQ(settings.chatSiteAddress(), siteDefaultAddress(Site::CamfrogMain));
  store.writeString(QStringLiteral("Settings"), siteSettingName(Site::CamfrogProfiles),
                    QStringLiteral("http://p.test"));
  store.writeString(QStringLiteral("Settings"), siteSettingName(Site::CamfrogMain), QStringLiteral("http://c.test"));
  EXPECT_EQ(settings.profileSiteAddress(), QStringLiteral("http://p.test"));
  EXPECT_EQ(settings.chatSiteAddress(), QStringLiteral("http://c.test"));
}

}  // namespace
}  // namespace zorva
