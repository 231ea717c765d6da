// The client's user menu end to end: the simulated Camfrog client opens its
// menu on a user and reports chosen entries over loopback TCP; the client
// link cuts the packets, the inbound dispatch hands them to the menu builder
// and the command handler, and the commands come back to the client as
// SendText packets.
#include <gtest/gtest.h>

#include "camfrog-sim/camfrog_sim.h"
#include "moderation/client_menu_commands.h"
#include "moderation/moderation_actions.h"
#include "moderation/reason_pack.h"
#include "moderation/role_commands.h"
#include "moderation/room_command_channel.h"
#include "platform/fake/fake_platform.h"
#include "room/client_user_menu.h"
#include "room/plugin_menu_entries.h"
#include "settings/data_folders.h"
#include "settings/registry_store.h"
#include "support/automation_fakes.h"
#include "support/channel_over_sim.h"
#include "support/dispatch_recorder.h"
#include "support/fake_prompts.h"
#include "support/fake_role_prompts.h"

namespace zorva {
namespace {

using namespace std::chrono_literals;
using camfrog_sim::waitUntil;

class ClientMenuOverLoopback : public ::testing::Test, protected testing::ChannelOverSim<> {
 protected:
  ClientMenuOverLoopback() {
    ensureFolder(packsFolder());
    CreatePackFile(packPath(QStringLiteral("default")));
    PackContents contents;
    for (int i = 0; i < 4; ++i)
      contents.reasons.append({QStringLiteral("Reason %1").arg(i), QStringLiteral("text %1").arg(i)});
    pack.SavePack(QStringLiteral("default"), contents);
    rec.rightclickValue = 2;  // build the client menu always
    link.setPacketHandler(&dispatch);
  }
  ~ClientMenuOverLoopback() override { link.setPacketHandler(nullptr); }
  void SetUp() override {
    ASSERT_TRUE(sim.start());
    link.start();
    ASSERT_TRUE(waitUntil([&] { return sim.identifyCount() == 1 && link.isOpen(); }));
    ASSERT_TRUE(sim.play({"own 2 1 Me", "enter Lobby", "users Me:40:30:0 alice:0:22:0 bob:0:31:0"}));
    ASSERT_TRUE(waitUntil([&] { return users.count() == 3; }));
  }
  QStringList sentTexts() const {
    QStringList texts;
    for (const camfrog_sim::SentText& sent : sim.sentTexts()) texts.append(sent.text);
    return texts;
  }

  RoomState state;
  UserList users;
  ConnectionPanel panel;
  EventContext event;
  testing::DispatchRecorder rec{event};
  ReasonPack pack{settings};
  PluginMenuEntries pluginEntries;
  FakePrompts prompts;
  FakeRolePrompts rolePrompts;
  testing::ManualTimer ownerTimer;
  ModerationActions actions{channel, event, rec, settings, false};
  RoleCommands roles{channel, settings, platform.shell, prompts, rolePrompts, false};
  ClientUserMenu menuBuilder{platform.clientPopupMenu, state, pack, pluginEntries, false};
  ClientMenuCommands menuCommands{actions, pack, roles, rec, ownerTimer};
  InboundDispatch dispatch{
      DispatchContext{state, users, panel, event, rec, rec, rec, rec, menuBuilder, menuCommands, rec, rec}};
};

TEST_F(ClientMenuOverLoopback, MenuIsBuiltForTheOwnerOnAnotherUser) {
  pluginEntries.add(QStringLiteral("40900=Greet"));
  ASSERT_TRUE(sim.play({"menu Me 1 77", "menu alice 1 78"}));
  ASSERT_TRUE(waitUntil([&] { return state.menuNickname == QStringLiteral("alice"); }));
  const QStringList& calls = platform.clientPopupMenu.calls;
  // Nothing went into the menu on the own nickname (handle 77).
  for (const QString& call : calls) EXPECT_FALSE(call.contains(QStringLiteral(" 77 "))) << call.toStdString();
  EXPECT_EQ(calls.first(), QStringLiteral("separator 78"));
  EXPECT_TRUE(calls.contains(QStringLiteral("submenu 78 1005 Ban IP")));
  EXPECT_TRUE(calls.contains(QStringLiteral("entry 1007 40806 Make owner")));
  EXPECT_EQ(calls.last(), QStringLiteral("entry 78 40900 Greet"));
}

TEST_F(ClientMenuOverLoopback, ChosenEntriesComeBackAsCommands) {
  settings.writeBool(QStringLiteral("Settings"), QStringLiteral("onpunishkick"), true);
  // A reason past the four loaded ones does nothing; the punish of reason 3
  // is followed by its kick.
  ASSERT_TRUE(
      sim.play({"command bob 1 40206", "command bob 1 40203", "command alice 1 40805", "command alice 1 40950"}));
  ASSERT_TRUE(waitUntil([&] { return sentTexts().size() == 3; }));
  EXPECT_EQ(sentTexts(), (QStringList{"/punish bob text 3", "/kick bob text 3", "/oplist add alice +"}));
  for (const camfrog_sim::SentText& sent : sim.sentTexts()) {
    EXPECT_FALSE(sent.visible);
    EXPECT_EQ(sent.label, QStringLiteral("Zorva"));
  }
  EXPECT_TRUE(rec.journal.contains(QStringLiteral("plugin(40950) alice")));
  // The simulated server carried out the kick.
  ASSERT_TRUE(waitUntil([&] { return users.count() == 2; }));
}

TEST_F(ClientMenuOverLoopback, OwnerRequestAsksAfterThePacket) {
  rolePrompts.passwords = {QStringLiteral(" pw ")};
  ASSERT_TRUE(sim.play({"command alice 1 40806", "command bob 1 40806"}));
  ASSERT_TRUE(waitUntil([&] { return menuCommands.pendingOwner() == QStringLiteral("bob"); }));
  EXPECT_EQ(rolePrompts.passwordDialogs, 0);
  ownerTimer.tick();
  ASSERT_TRUE(waitUntil([&] { return !sim.sentTexts().isEmpty(); }));
  EXPECT_EQ(sentTexts(), QStringList{"/addowner bob pw"});
  EXPECT_EQ(rolePrompts.passwordDialogs, 1);
}

}  // namespace
}  // namespace zorva
