/*
 * Tests ActionsBox, whose reason buttons run kick, warn, punish and ban commands against the names
 * typed in its field, and which keeps its auto-close choice and window place in the Settings
 * section. The role fixture supplies the reason texts and a journal of sent commands, events and
 * pauses, which each test compares line by line.
 */
#include "moderation/actions_box.h"

#include <gtest/gtest.h>

#include "support/role_fixture.h"

namespace zorva {
namespace {

using Action = ActionsBox::Action;

class ActionsBoxTest : public ::testing::Test {
 protected:
  // Loads three reasons; the expected lines below show reason 1 as "text 1".
  void SetUp() override { f.loadReasons(3); }
  bool closeactions() const {
    return f.j.settings.readBool(QStringLiteral("Settings"), QStringLiteral("closeactions"), false);
  }
  RoleFixture f;
  ActionsBox box{f.entries, f.j.settings};
};

TEST_F(ActionsBoxTest, EachButtonRunsItsMenuAction) {
  f.set(QStringLiteral("bulkcmd"), true);
  // With these two off, bans run alone, while the punish is still followed by its kick, as the
  // expected lists show.
  f.set(QStringLiteral("onbanpunish"), false);
  f.set(QStringLiteral("onbankick"), false);
  struct Case {
    Action action;
    QStringList expected;
  } cases[] = {
      // Kick: per target, a pause after each.
      {Action::Kick,
       {"send /kick alice text 1", "event onKick alice|text 1", "pause 900", "send /kick bob text 1",
        "event onKick bob|text 1", "pause 900"}},
      // A public warning addresses both in one line, visible.
      {Action::Warn, {"send+ text 1", "event onWarn alice, bob|text 1"}},
      {Action::Punish,
       {"send /punish alice text 1", "event onPunish alice|text 1", "pause 900", "send /kick alice text 1",
        "event onKick alice|text 1", "pause 900", "send /punish bob text 1", "event onPunish bob|text 1", "pause 900",
        "send /kick bob text 1", "event onKick bob|text 1", "pause 900"}},
      {Action::BanNick,
       {"send /ban alice", "event onBan alice|", "pause 900", "send /ban bob", "event onBan bob|", "pause 900"}},
      {Action::BanIp,
       {"send /banip alice", "event onBan alice|", "pause 900", "send /banip bob", "event onBan bob|", "pause 900"}},
      {Action::BanTotal,
       {"send /ban alice", "event onBan alice|", "pause 900", "send /banip alice", "event onBan alice|", "pause 900",
        "send /ban bob", "event onBan bob|", "pause 900", "send /banip bob", "event onBan bob|", "pause 900"}},
  };
  for (const Case& c : cases) {
    f.j.entries.clear();
    // In bulk mode the field is split at semicolons and blanks, with surrounding blanks dropped,
    // giving alice and bob; reasonClicked returns the auto-close flag it was given.
    EXPECT_FALSE(box.reasonClicked(c.action, QStringLiteral(" alice; bob "), 1, false));
    EXPECT_EQ(f.j.entries, c.expected) << int(c.action);
  }
}

TEST_F(ActionsBoxTest, PrivateWarningsGoPerTargetInBulkMode) {
  f.set(QStringLiteral("bulkcmd"), true);
  // Warn method 1 sends the warning as a private /msg to each target instead of one public line.
  f.j.settings.writeInteger(QStringLiteral("Settings"), QStringLiteral("warnmethod"), 1);
  box.reasonClicked(Action::Warn, QStringLiteral("alice bob"), 0, false);
  EXPECT_EQ(f.j.entries, (QStringList{"send /msg alice text 0", "event onWarn alice|text 0", "pause 900",
                                      "send /msg bob text 0", "event onWarn bob|text 0", "pause 900"}));
}

TEST_F(ActionsBoxTest, AutoCloseIsStoredAfterEveryClick) {
  EXPECT_FALSE(box.storedAutoClose());
  EXPECT_TRUE(box.reasonClicked(Action::Kick, QStringLiteral("alice"), 0, true));
  EXPECT_TRUE(closeactions());
  EXPECT_TRUE(box.storedAutoClose());
  // An empty field runs nothing but still stores the box and closes it.
  f.j.entries.clear();
  // A blank-only field runs nothing, yet the false flag is still stored and returned.
  EXPECT_FALSE(box.reasonClicked(Action::Kick, QStringLiteral("  "), 0, false));
  EXPECT_TRUE(f.j.entries.isEmpty());
  EXPECT_FALSE(closeactions());
  EXPECT_TRUE(box.reasonClicked(Action::BanNick, QString(), 0, true));
  EXPECT_TRUE(closeactions());
}

TEST_F(ActionsBoxTest, WindowPlaceRoundTrip) {
  // With nothing stored yet, storedPlace gives nullopt rather than an empty rectangle.
  EXPECT_EQ(box.storedPlace(), std::nullopt);
  box.storePlace(QRect(-20, 30, 240, 380));
  // The place is stored as x,y,width,height joined by commas, and negative coordinates survive the
  // round trip.
  EXPECT_EQ(f.j.settings.readString(QStringLiteral("Settings"), QStringLiteral("PosActionBox"), QString()),
            QStringLiteral("-20,30,240,380"));
  EXPECT_EQ(box.storedPlace(), QRect(-20, 30, 240, 380));
}

}  // namespace
}  // namespace zorva
