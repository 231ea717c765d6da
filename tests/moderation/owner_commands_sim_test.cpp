// Owner dashboard commands over the client link on loopback, as the simulated
// Camfrog client receives them.
#include <gtest/gtest.h>

#include "camfrog-sim/camfrog_sim.h"
#include "moderation/ban_list_rules.h"
#include "moderation/owner_commands.h"
#include "moderation/room_command_channel.h"
#include "platform/fake/fake_platform.h"
#include "settings/registry_store.h"
#include "support/channel_over_sim.h"
#include "support/fake_owner_prompts.h"

namespace zorva {
namespace {

using namespace std::chrono_literals;
using camfrog_sim::waitUntil;

// ChannelOverSim supplies the sim, link, channel, settings and shortcode values used unqualified
// below.
class OwnerOverLoopback : public ::testing::Test, protected testing::ChannelOverSim<> {
 protected:
  void SetUp() override {
    values.values.roomName = QStringLiteral("Lobby");
    ASSERT_TRUE(sim.start());
    link.start();
    ASSERT_TRUE(waitUntil([&] { return sim.identifyCount() == 1 && link.isOpen(); }));
    settings.writeString(QStringLiteral("Settings"), QStringLiteral("inick"), QStringLiteral("Boss"));
    // Runs after the write, so the channel takes "Boss" as its label for the texts below.
    channel.loadSenderLabel();
  }

  FakeOwnerPrompts prompts;
  // Owner commands and ban-list rules send through the same channel, so their texts arrive in call
  // order.
  OwnerCommands owner{channel, prompts};
  BanListRules rules{channel};
};

TEST_F(OwnerOverLoopback, CommandsArriveWithTheirLabelsAndFlags) {
  prompts.confirmAnswer = true;
  owner.lockOn();
  prompts.texts.push_back(QStringLiteral(" Welcome to [room] "));
  owner.setTopic();
  rules.addRule(BanListRules::Kind::Allow, QStringLiteral("10.0.0.9"), QStringLiteral("no-expire"));
  owner.lockOff();
  ASSERT_TRUE(waitUntil([&] { return sim.sentTexts().size() == 4; }));
  struct Expected {
    QString text;
    bool visible;
    QString label;
  } expected[] = {
      {"/banlist add deny ip 0.0.0.0 0.0.0.0 no-expire", true, "[LOCK ROOM ADDED]"},
      {"/topic Welcome to Lobby", false, "Boss"},
      {"/banlist add allow ip 10.0.0.9 255.255.255.0 no-expire", false, "Boss"},
      {"/banlist remove 0.0.0.0 0.0.0.0 no-expire", true, "[LOCK ROOM REMOVED]"},
  };
  for (int i = 0; i < 4; ++i) {
    const camfrog_sim::SentText& got = sim.sentTexts().at(i);
    EXPECT_EQ(got.text, expected[i].text) << i;
    EXPECT_EQ(got.visible, expected[i].visible) << i;
    EXPECT_EQ(got.label, expected[i].label) << i;
  }
}

}  // namespace
}  // namespace zorva
