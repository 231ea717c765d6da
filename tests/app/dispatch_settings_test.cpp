/*
 * Tests that StoreDispatchSettings reads each value from the registry store at every call, giving
 * defaults when keys are absent. They also cover how the stored rightclick text maps to a
 * ClientMenuRule.
 */
#include "app/dispatch_settings.h"

#include <gtest/gtest.h>

#include <ostream>

#include "messages/site_addresses.h"
#include "settings/registry_store.h"

namespace zorva {
namespace {

// The first three checks expect the store to lack these keys; the writes that follow are not
// removed by this test.
TEST(DispatchSettings, ReadsTheProgramSettingsWithTheirDefaultsAtEachUse) {
  RegistryStore store(RegistryStore::settingsKey());
  const StoreDispatchSettings settings(store);
  EXPECT_EQ(settings.clientMenuRule(), ClientMenuRule::Never);
  EXPECT_FALSE(settings.logRoom());
  EXPECT_TRUE(settings.logDir().isEmpty());

  // The writes go through the same store after the settings object exists, so the changed results
  // show each value is read again at its call.
  store.writeInteger(QStringLiteral("Settings"), QStringLiteral("rightclick"), 2);
  store.writeBool(QStringLiteral("Settings"), QStringLiteral("log_room"), true);
  store.writeString(QStringLiteral("Settings"), QStringLiteral("log_dir"), QStringLiteral("/tmp/room logs"));
  EXPECT_EQ(settings.clientMenuRule(), ClientMenuRule::Always);
  EXPECT_TRUE(settings.logRoom());
  EXPECT_EQ(settings.logDir(), QStringLiteral("/tmp/room logs"));
}

// One stored rightclick text and the rule it must read as.
struct RightclickCase {
  const char* stored;
  ClientMenuRule rule;
};

void PrintTo(const RightclickCase& c, std::ostream* os) { *os << "rightclick \"" << c.stored << '"'; }

class ClientMenuRuleTest : public ::testing::TestWithParam<RightclickCase> {};

TEST_P(ClientMenuRuleTest, TheStoredNumberNamesTheRuleAndAnyOtherValueMeansNever) {
  RegistryStore store(RegistryStore::settingsKey());
  // Written as a string, so texts such as "x" reach the parser unchanged.
  store.writeString(QStringLiteral("Settings"), QStringLiteral("rightclick"), QString::fromLatin1(GetParam().stored));
  EXPECT_EQ(StoreDispatchSettings(store).clientMenuRule(), GetParam().rule);
  // Removed again so the next case sees no stored value.
  store.deleteKey(QStringLiteral("Settings"), QStringLiteral("rightclick"));
}

// Besides 0, only 1 and 2 name a rule; 3, -1 and non-numeric text all read as Never.
INSTANTIATE_TEST_SUITE_P(Stored, ClientMenuRuleTest,
                         ::testing::Values(RightclickCase{"0", ClientMenuRule::Never},
                                           RightclickCase{"1", ClientMenuRule::WhileMainWindowHidden},
                                           RightclickCase{"2", ClientMenuRule::Always},
                                           RightclickCase{"3", ClientMenuRule::Never},
                                           RightclickCase{"-1", ClientMenuRule::Never},
                                           RightclickCase{"x", ClientMenuRule::Never}));

// While a site key is unset, each getter returns that site's siteDefaultAddress.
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
