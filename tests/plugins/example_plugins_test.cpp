// The example plug-ins of the SDK, loaded as Zorva loads them.
#include <gtest/gtest.h>

#include "plugins/plugin_actions.h"
#include "plugins/plugin_loader.h"

namespace zorva {
namespace {

class ExamplePlugins : public ::testing::Test {
 protected:
  void SetUp() override {
    loader_.OnCallBack = [this](const QString& message, int number, bool&) {
      requests_.append(QStringLiteral("%1 %2").arg(number).arg(message));
    };
  }
  PluginLoader loader_;
  QStringList requests_;
};

TEST_F(ExamplePlugins, EchoSetsItsLabelAndMenuEntryThenAnswersEchoLinesAndItsEntry) {
  ASSERT_EQ(loader_.LoadPlugin(QStringLiteral(EXAMPLE_PLUGIN_DIR "/echo.zvp"), nullptr, -1),
            PluginLoadResult::lrSuccess);
  EXPECT_EQ(requests_, (QStringList{"100 Echo", "208 40901=Say hello"}));
  const QList<std::tuple<const char*, int, QStringList>> cases{
      {"$TXT=bob:!echo hi there", 0, {"101 hi there"}},
      {"$TXT=bob:!echo ", 0, {}},
      {"$TXT=bob:!echoes", 0, {}},
      {"$TXT=bob:say !echo x", 0, {}},
      {"$SRV=!echo x", 0, {}},
      {"bob", 40901, {"101 Hello bob"}},
      {"bob", 40902, {}},
      {"$MENUCLICK=3:40901:bob", 0, {}},
  };
  for (const auto& [message, number, expected] : cases) {
    requests_.clear();
    loader_.Broadcast(QString::fromUtf8(message), number);
    EXPECT_EQ(requests_, expected) << message;
  }
}

TEST_F(ExamplePlugins, RoomClockHasAPicturedActionAndASettingsAction) {
  ASSERT_EQ(loader_.LoadPlugin(QStringLiteral(EXAMPLE_PLUGIN_DIR "/roomclock.zvp"), nullptr, -1),
            PluginLoadResult::lrSuccess);
  ZvpPlugin* plugin = loader_.plugin(PluginKind::Normal, 0);
  ASSERT_NE(plugin, nullptr);
  ASSERT_EQ(plugin->action_count, 2);
  EXPECT_EQ(actionPlacement(pluginText(plugin->actions[0].name)), ActionPlacement::PluginsMenu);
  const QImage picture = pluginImage(plugin->actions[0].image);
  ASSERT_EQ(picture.size(), QSize(16, 16));
  EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);  // magenta corner
  EXPECT_EQ(qAlpha(picture.pixel(8, 8)), 255);
  ZvpAction* settings = settingsAction(*plugin);
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(actionPlacement(pluginText(settings->name)), ActionPlacement::SettingsMenu);
  executeAction(plugin->actions[0]);
  executeAction(*settings);
  ASSERT_EQ(requests_.size(), 3);
  EXPECT_EQ(requests_[0], QStringLiteral("100 Clock"));
  EXPECT_TRUE(requests_[1].startsWith(QStringLiteral("101 It is "))) << requests_[1].toStdString();
  EXPECT_EQ(requests_[2], QStringLiteral("207 Room clock~The clock now shows 12 hours.~-~3"));
}

}  // namespace
}  // namespace zorva
