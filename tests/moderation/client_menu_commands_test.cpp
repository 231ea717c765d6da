/*
 * Tests ClientMenuCommands, which turns a menu identifier chosen on a nickname into moderation
 * actions, fixed server commands, plugin notices or a delayed owner request. Reason entries encode
 * the action and the reason position in the identifier, and plugin entries are forwarded through
 * the broadcaster. The owner entry waits for a timer before asking for a password, so the tests
 * drive that timer by hand.
 */
#include "moderation/client_menu_commands.h"

#include <gtest/gtest.h>

#include "plugins/plugin_broadcaster.h"
#include "support/automation_fakes.h"
#include "support/role_fixture.h"

namespace zorva {
namespace {

struct RecordingPlugins : PluginBroadcaster {
  void Broadcast(const QString& message, int number) override {
    // Records each broadcast as "number message", so a test can compare the identifier and the
    // nickname in one string.
    told.append(QStringLiteral("%1 %2").arg(number).arg(message));
  }
  QStringList told;
};

class ClientMenuCommandsTest : public ::testing::Test {
 protected:
  // Four reasons are loaded, so reason positions 0 to 3 are valid and positions from 4 up are
  // ignored.
  void SetUp() override { f.loadReasons(4); }
  void run(int id, const QString& nick = QStringLiteral("alice")) { commands.HandleUserMenuCommand(nick, id); }
  RoleFixture f;
  RecordingPlugins plugins;
  testing::ManualTimer ownerTimer;
  ClientMenuCommands commands{f.actions, f.pack, f.roles, plugins, ownerTimer};
};

TEST_F(ClientMenuCommandsTest, ReasonActions) {
  struct Case {
    int id;
    QStringList expected;
  } cases[] = {
      {40000, {"send+ text 0", "event onWarn alice|text 0"}},
      {40101, {"send /kick alice text 1", "event onKick alice|text 1"}},
      // Punish with reason 3, then after the pause the kick with the same reason.
      {40203,
       {"send /punish alice text 3", "event onPunish alice|text 3", "pause 900", "send /kick alice text 3",
        "event onKick alice|text 3"}},
      {40302,
       {"send /ban alice", "event onBan alice|", "pause 900", "send /punish alice text 2",
        "event onPunish alice|text 2", "pause 900", "send /kick alice text 2", "event onKick alice|text 2"}},
      {40400,
       {"send /banip alice", "event onBan alice|", "pause 900", "send /punish alice text 0",
        "event onPunish alice|text 0", "pause 900", "send /kick alice text 0", "event onKick alice|text 0"}},
      {40501,
       {"send /ban alice", "event onBan alice|", "pause 900", "send /banip alice", "event onBan alice|", "pause 900",
        "send /punish alice text 1", "event onPunish alice|text 1", "pause 900", "send /kick alice text 1",
        "event onKick alice|text 1"}},
      // Positions past the four loaded reasons are ignored.
      {40206, {}},
      {40004, {}},
      {40599, {}},
  };
  // By these cases, the identifier is 40000 plus 100 times the action plus the reason position.
  // For example, 40203 is action 2, punish, with reason 3. Action 0 is warn and 1 is kick, while
  // actions 3 to 5 are bans followed by punish and kick.
  for (const Case& c : cases) {
    f.j.entries.clear();
    run(c.id);
    EXPECT_EQ(f.j.entries, c.expected) << c.id;
  }
}

TEST_F(ClientMenuCommandsTest, PunishWithoutKickFollowUp) {
  // With onpunishkick off, the punish stands alone, with no pause and no kick.
  f.set(QStringLiteral("onpunishkick"), false);
  run(40203);
  EXPECT_EQ(f.j.entries, (QStringList{"send /punish alice text 3", "event onPunish alice|text 3"}));
}

TEST_F(ClientMenuCommandsTest, BulkModeDoesNotSplitTheMenuNickname) {
  f.set(QStringLiteral("bulkcmd"), true);
  // Unlike in the actions box, the menu nickname is passed whole even in bulk mode.
  run(40100, QStringLiteral("alice bob"));
  EXPECT_EQ(f.j.entries, (QStringList{"send /kick alice bob text 0", "event onKick alice bob|text 0"}));
}

TEST_F(ClientMenuCommandsTest, FixedEntriesAndEmptyIdentifiers) {
  struct Case {
    int id;
    QStringList expected;
  } cases[] = {
      {40800, {"send /watchlist alice"}},
      {40801, {"send /whowatching alice"}},
      {40802, {"send /oplist remove alice"}},
      {40803, {"send /addfriend alice"}},
      {40804, {"send /oplist add alice"}},
      {40805, {"send /oplist add alice +"}},
      {40600, {}},
      {40799, {}},
      {40807, {}},
      {40899, {}},
      {41000, {}},
      {39999, {}},
  };
  for (const Case& c : cases) {
    f.j.entries.clear();
    run(c.id);
    EXPECT_EQ(f.j.entries, c.expected) << c.id;
  }
  EXPECT_TRUE(plugins.told.isEmpty());
  // The identifiers between and beyond the fixed entries do nothing, and none of them reaches the
  // plugins or starts the owner timer.
  EXPECT_FALSE(ownerTimer.active);
}

TEST_F(ClientMenuCommandsTest, PluginEntriesGoToThePlugins) {
  // Identifiers 40900 to 40999 go to the plugins together with the nickname and add nothing to the
  // journal.
  run(40900);
  run(40999, QStringLiteral("bob"));
  EXPECT_EQ(plugins.told, (QStringList{"40900 alice", "40999 bob"}));
  EXPECT_TRUE(f.j.entries.isEmpty());
}

TEST_F(ClientMenuCommandsTest, OwnerRequestWaitsForItsTimer) {
  f.rolePrompts.passwords = {QStringLiteral(" pw ")};
  // Choosing the owner entry only records the nickname as pending and starts the 500 ms timer.
  run(40806);
  // Nothing happens while the client's packet is handled.
  EXPECT_EQ(f.rolePrompts.passwordDialogs, 0);
  EXPECT_TRUE(ownerTimer.active);
  EXPECT_EQ(ownerTimer.interval, 500);
  ownerTimer.tick();
  EXPECT_FALSE(ownerTimer.active);
  EXPECT_EQ(f.rolePrompts.passwordDialogs, 1);
  // The password is trimmed of blanks before being added to /addowner.
  EXPECT_EQ(f.j.entries, QStringList{"send /addowner alice pw"});
  EXPECT_TRUE(commands.pendingOwner().isEmpty());
}

TEST_F(ClientMenuCommandsTest, SecondOwnerRequestReplacesThePendingOne) {
  f.rolePrompts.passwords = {QStringLiteral("pw"), QStringLiteral("pw")};
  run(40806, QStringLiteral("alice"));
  run(40806, QStringLiteral("bob"));
  // The pending nickname is now bob.
  EXPECT_EQ(ownerTimer.starts, 2);  // the delay starts over
  ownerTimer.tick();
  ownerTimer.tick();  // stopped: no second dialog
  EXPECT_EQ(f.rolePrompts.passwordDialogs, 1);
  // Only the later nickname gets the owner request.
  EXPECT_EQ(f.j.entries, QStringList{"send /addowner bob pw"});
}

TEST_F(ClientMenuCommandsTest, CancelledOwnerRequestSendsNothing) {
  // No password is queued in the fake prompt, so the dialog yields none and nothing is sent, yet
  // the pending nickname is still cleared.
  run(40806);
  ownerTimer.tick();
  EXPECT_EQ(f.rolePrompts.passwordDialogs, 1);
  EXPECT_TRUE(f.j.entries.isEmpty());
  EXPECT_TRUE(commands.pendingOwner().isEmpty());
}

}  // namespace
}  // namespace zorva
