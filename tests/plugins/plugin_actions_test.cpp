// What the host makes of plug-in actions: where their menu items go, which
// one opens a plug-in's settings, their pictures and the plug-in list.
#include <gtest/gtest.h>

#include "plugins/plugin_actions.h"

namespace zorva {
namespace {

TEST(PluginActions, PlacementByName) {
  const QList<std::pair<const char*, ActionPlacement>> cases{
      {"Open box", ActionPlacement::PluginsMenu}, {"_OpenSettings", ActionPlacement::SettingsMenu},
      {"_opensettings", ActionPlacement::None},   {"_OpenSettingsNO", ActionPlacement::None},
      {"_anything", ActionPlacement::None},       {"", ActionPlacement::PluginsMenu},
  };
  for (const auto& [name, placement] : cases) EXPECT_EQ(actionPlacement(QString::fromUtf8(name)), placement) << name;
}

struct SettingsCase {
  std::vector<const char*> names;
  int expected;  // index of the settings action, -1 for none
};

TEST(PluginActions, TheSettingsActionIsOpenSettingsElseOpenSettingsNoInAnyCase) {
  const QList<SettingsCase> cases{
      {{"First", "_OpenSettings"}, 1},   {{"_opensettingsno", "_OPENSETTINGS"}, 1},
      {{"First", "_OpenSettingsNO"}, 1}, {{"_opensettings"}, 0},
      {{"First", "_Settings"}, -1},
  };
  for (const SettingsCase& c : cases) {
    std::vector<ZvpAction> actions(c.names.size());
    for (size_t i = 0; i < c.names.size(); ++i) actions[i].name = c.names[i];
    ZvpPlugin plugin{};
    plugin.active = true;
    plugin.action_count = int32_t(actions.size());
    plugin.actions = actions.data();
    ZvpAction* found = settingsAction(plugin);
    EXPECT_EQ(found ? int(found - actions.data()) : -1, c.expected);
    plugin.active = false;
    EXPECT_EQ(settingsAction(plugin), nullptr);
  }
}

TEST(PluginActions, PicturesWithoutAlphaHaveMagentaTransparent) {
  const uint8_t pixels[] = {255, 0, 0, 0, 255, 0, 255, 0, 10, 20, 30, 128};
  ZvpImage image{3, 1, pixels, false};
  QImage picture = pluginImage(image);
  ASSERT_EQ(picture.size(), QSize(3, 1));
  EXPECT_EQ(picture.pixel(0, 0), qRgba(255, 0, 0, 255));
  EXPECT_EQ(qAlpha(picture.pixel(1, 0)), 0);
  EXPECT_EQ(picture.pixel(2, 0), qRgba(10, 20, 30, 255));
  image.has_alpha = true;
  picture = pluginImage(image);
  EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(picture.pixel(2, 0)), 128);
  EXPECT_TRUE(pluginImage(ZvpImage{0, 0, nullptr, false}).isNull());
  EXPECT_TRUE(pluginImage(ZvpImage{4, 4, nullptr, false}).isNull());
}

TEST(PluginActions, TheListingCarriesTheInfoTheSettingsShow) {
  ZvpAction settings{};
  settings.name = "_OpenSettingsNO";
  ZvpPlugin plugin{};
  plugin.active = true;
  plugin.action_count = 1;
  plugin.actions = &settings;
  plugin.info = {"Ann", "(c) Ann", "Does things", 1700000000, "Thing", "ann.thing", "1.2"};
  plugin.file_name = "/p/thing.zvp";
  const PluginListing listing = pluginListing(plugin);
  EXPECT_EQ(listing.name, QStringLiteral("Thing"));
  EXPECT_EQ(listing.version, QStringLiteral("1.2"));
  EXPECT_EQ(listing.author, QStringLiteral("Ann"));
  EXPECT_EQ(listing.description, QStringLiteral("Does things"));
  EXPECT_EQ(listing.copyright, QStringLiteral("(c) Ann"));
  EXPECT_EQ(listing.lastUpdate.toSecsSinceEpoch(), 1700000000);
  EXPECT_EQ(listing.fileName, QStringLiteral("/p/thing.zvp"));
  EXPECT_TRUE(listing.hasSettings);
  plugin.info.last_update = 0;
  plugin.action_count = 0;
  EXPECT_FALSE(pluginListing(plugin).lastUpdate.isValid());
  EXPECT_FALSE(pluginListing(plugin).hasSettings);
}

}  // namespace
}  // namespace zorva
