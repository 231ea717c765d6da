/*
 * Checks the moderation actions, and the menu entries built on them, against a ModerationJournal
 * that records every outgoing text, raised event and pause as one string in j.entries. Each test
 * compares the whole ordered list. Options are written into the journal's settings store before an
 * action runs. ModerationActions turns a nickname and a reason into commands, follow-ups and
 * events. ModerationEntries adds target splitting, reason lookup in a saved pack and prompts on
 * top of it. An "event" entry shows the event name followed by target and reason split by '|'.
 */
#include "moderation/moderation_actions.h"

#include <gtest/gtest.h>

#include "moderation/moderation_entries.h"
#include "moderation/quick_ads.h"
#include "moderation/reason_pack.h"
#include "settings/data_folders.h"
#include "support/fake_prompts.h"
#include "support/moderation_journal.h"

namespace zorva {
namespace {

class ModerationTest : public ::testing::Test {
 protected:
  // EntriesTest's SetUp calls this one first, so both fixtures start with this value, and the
  // "pause 900" entries the tests expect rely on it.
  void SetUp() override { set(QStringLiteral("pwrcmd"), QStringLiteral("0")); }  // pauses on
  // Writes into the "Settings" section of the journal's store, where the actions take their
  // options from, as the tests that change an option and then see different texts show.
  void set(const QString& name, const QString& value) {
    j.settings.writeString(QStringLiteral("Settings"), name, value);
  }
  // Builds a new ModerationActions on each call, wired to the journal's channel, event context and
  // settings, with the journal itself passed as well, so sends, events and pauses all end up in
  // j.entries; cloud picks the cloud-mode command forms.
  ModerationActions actions(bool cloud = false) {
    return ModerationActions(j.channel, j.context, j, j.settings, cloud);
  }
  // Records everything the actions do, in order; loops that run several cases clear j.entries
  // first, because the fixture lives for the whole test.
  ModerationJournal j;
};

// The signature is trimmed and goes after the reason, and the nickname is trimmed in the command
// but not in the event: " alice " gives "/kick alice spam by mod" yet "event onKick  alice |spam",
// and the event's reason leaves the signature out.
TEST_F(ModerationTest, KickCarriesTheSignatureAfterTheReason) {
  set(QStringLiteral("kicksig"), QStringLiteral("  by mod "));
  actions().KickUser(QStringLiteral(" alice "), QStringLiteral("spam"), QStringLiteral("Zorva"), 0);
  EXPECT_EQ(j.entries,
            (QStringList{QStringLiteral("send /kick alice spam by mod"), QStringLiteral("event onKick  alice |spam")}));
}

// A punish time is appended after the reason, "spam" plus "2 hours" giving "/punish alice spam 2
// hours"; an empty time adds neither text nor trailing space, and the event's reason never carries
// the time.
TEST_F(ModerationTest, PunishTimeFollowsTheReason) {
  struct Case {
    QString time, expected;
  } cases[] = {{QStringLiteral("2 hours"), QStringLiteral("send /punish alice spam 2 hours")},
               {QString(), QStringLiteral("send /punish alice spam")}};
  for (const Case& c : cases) {
    j.entries.clear();
    set(QStringLiteral("punishtime"), c.time);
    actions().PunishUser(QStringLiteral("alice"), QStringLiteral("spam"), QStringLiteral("Zorva"), 0);
    EXPECT_EQ(j.entries.value(0), c.expected);
    EXPECT_EQ(j.entries.value(1), QStringLiteral("event onPunish alice|spam"));
  }
}

// Outside cloud mode a set expiry turns the ban into a banlist entry for the nickname; with no
// expiry, or in cloud mode whatever the expiry, a plain /ban is sent.
TEST_F(ModerationTest, BanExpiryOnlyOutsideCloudMode) {
  struct Case {
    QString expiry;
    bool cloud;
    QString expected;
  } cases[] = {
      {QStringLiteral("expire day"), false, QStringLiteral("send /banlist add nick alice expire day")},
      {QString(), false, QStringLiteral("send /ban alice")},
      {QStringLiteral("expire day"), true, QStringLiteral("send /ban alice")},
  };
  for (const Case& c : cases) {
    j.entries.clear();
    // Seeded with a stale reason, so the expected "event onBan alice|" shows that a ban raises its
    // event with an empty reason, not with the leftover one.
    j.context.REASON = QStringLiteral("old");
    set(QStringLiteral("banexp"), c.expiry);
    actions(c.cloud).BanNick(QStringLiteral("alice"), QStringLiteral("Zorva"), 0);
    EXPECT_EQ(j.entries, (QStringList{c.expected, QStringLiteral("event onBan alice|")}));
  }
}

// A total ban sends /ban, then /banip, each followed by onBan, then punishes and kicks with the
// reason; one 900 pause sits between consecutive steps and none follows the kick, and each event
// comes right after its own send.
TEST_F(ModerationTest, TotalBanWithBothFollowUps) {
  ModerationActions a = actions();
  a.banWithFollowUps(ModerationActions::BanKind::Total, QStringLiteral("alice"), QStringLiteral("spam"));
  EXPECT_EQ(j.entries, (QStringList{
                           QStringLiteral("send /ban alice"),
                           QStringLiteral("event onBan alice|"),
                           QStringLiteral("pause 900"),
                           QStringLiteral("send /banip alice"),
                           QStringLiteral("event onBan alice|"),
                           QStringLiteral("pause 900"),
                           QStringLiteral("send /punish alice spam"),
                           QStringLiteral("event onPunish alice|spam"),
                           QStringLiteral("pause 900"),
                           QStringLiteral("send /kick alice spam"),
                           QStringLiteral("event onKick alice|spam"),
                       }));
}

// With the punish after a ban switched off, the IP ban is still followed by a pause and a kick;
// with the kick after a punish switched off, punishWithFollowUp sends the punish and its event
// only, with no pause.
TEST_F(ModerationTest, FollowUpsCanBeSwitchedOff) {
  set(QStringLiteral("onbanpunish"), QStringLiteral("0"));
  set(QStringLiteral("onpunishkick"), QStringLiteral("0"));
  ModerationActions a = actions();
  a.banWithFollowUps(ModerationActions::BanKind::Ip, QStringLiteral("bob"), QStringLiteral("r"));
  a.punishWithFollowUp(QStringLiteral("bob"), QStringLiteral("r"));
  EXPECT_EQ(j.entries, (QStringList{QStringLiteral("send /banip bob"), QStringLiteral("event onBan bob|"),
                                    QStringLiteral("pause 900"), QStringLiteral("send /kick bob r"),
                                    QStringLiteral("event onKick bob|r"), QStringLiteral("send /punish bob r"),
                                    QStringLiteral("event onPunish bob|r")}));
}

// $NICK in the prefix is replaced by the nickname. Method 0 sends one send+ line with the HTML
// tags removed, method 1 a private /msg with the tags kept, and method 2 the same /msg, a pause,
// then a notice to 'wop' quoting the command with tags removed. The onWarn event comes last every
// time and keeps the tags.
TEST_F(ModerationTest, WarningMethods) {
  set(QStringLiteral("warnprefix"), QStringLiteral("(st) $NICK (st),"));
  const QString reason = QStringLiteral("no <b>spam</b>");
  struct Case {
    int method;
    QStringList expected;
  } cases[] = {
      {0, {QStringLiteral("send+ (st) alice (st), no spam"), QStringLiteral("event onWarn alice|no <b>spam</b>")}},
      {1,
       {QStringLiteral("send /msg alice (st) alice (st), no <b>spam</b>"),
        QStringLiteral("event onWarn alice|no <b>spam</b>")}},
      {2,
       {QStringLiteral("send /msg alice (st) alice (st), no <b>spam</b>"), QStringLiteral("pause 900"),
        QStringLiteral("send /msg 'wop' <b>[TEAM-INFO]</b> I've warned <b>alice</b> for <b>\"/msg alice (st) alice "
                       "(st), no spam\"</b>. "),
        QStringLiteral("event onWarn alice|no <b>spam</b>")}},
  };
  for (const Case& c : cases) {
    j.entries.clear();
    set(QStringLiteral("warnmethod"), QString::number(c.method));
    actions().WarnUser(QStringLiteral("alice"), reason, QStringLiteral("Zorva"), 1);
    EXPECT_EQ(j.entries, c.expected) << c.method;
  }
}

// With the link down no send entry appears, yet the event is still raised.
TEST_F(ModerationTest, LinkDownStillRaisesTheEvents) {
  j.connected = false;
  actions().KickUser(QStringLiteral("alice"), QStringLiteral("spam"), QStringLiteral("Zorva"), 0);
  EXPECT_EQ(j.entries, QStringList{QStringLiteral("event onKick alice|spam")});
}

// The menu entries, on the nickname box text.
class EntriesTest : public ModerationTest {
 protected:
  // The pack's first list holds the one reason and its second the one advertisement, both padded:
  // reason 0 is sent trimmed as "no spam", while publicGlobal sends the advertisement with its
  // spaces.
  void SetUp() override {
    ModerationTest::SetUp();
    ensureFolder(packsFolder());
    CreatePackFile(packPath(QStringLiteral("default")));
    pack.SavePack(QStringLiteral("default"), {{{QStringLiteral("Spam"), QStringLiteral("  no spam  ")}},
                                              {{QStringLiteral("Rules"), QStringLiteral(" read the rules ")}}});
  }
  ReasonPack pack{j.settings};
  FakePrompts prompts;
  ModerationActions moderation{j.channel, j.context, j, j.settings, false};
  // Members are built in declaration order, so pack, prompts and moderation all exist before
  // entries is constructed from them.
  ModerationEntries entries{moderation, pack, prompts, j.settings};
};

// With bulk mode on, ';' and runs of spaces both split the box text: "alice;bob  carol" gives
// three kicks, each followed by its event and a 900 pause, the last one included. blockMic splits
// the same way but sends with no pauses and no events.
TEST_F(EntriesTest, PacedAndUnpacedTargetsInBulkMode) {
  set(QStringLiteral("bulkcmd"), QStringLiteral("1"));
  entries.kick(QStringLiteral("alice;bob  carol"), 0);
  EXPECT_EQ(j.entries,
            (QStringList{QStringLiteral("send /kick alice no spam"), QStringLiteral("event onKick alice|no spam"),
                         QStringLiteral("pause 900"), QStringLiteral("send /kick bob no spam"),
                         QStringLiteral("event onKick bob|no spam"), QStringLiteral("pause 900"),
                         QStringLiteral("send /kick carol no spam"), QStringLiteral("event onKick carol|no spam"),
                         QStringLiteral("pause 900")}));
  j.entries.clear();
  entries.blockMic(QStringLiteral("alice; bob"));
  EXPECT_EQ(j.entries, (QStringList{QStringLiteral("send /blockmic alice"), QStringLiteral("send /blockmic bob")}));
}

// With bulk mode off the box text is only trimmed, so " alice; bob " becomes the single target
// "alice; bob"; kickNoReason raises no event.
TEST_F(EntriesTest, BulkModeOffTakesTheWholeTextAsOneTarget) {
  entries.kickNoReason(QStringLiteral(" alice; bob "));
  EXPECT_EQ(j.entries, QStringList{QStringLiteral("send /kick alice; bob")});
}

// The empty piece after the trailing ';' is dropped; in bulk mode a public warning is sent once,
// not once per target, while the event names the targets joined with ", ".
TEST_F(EntriesTest, BulkPublicWarningIsOneLineToTheJoinedTargets) {
  set(QStringLiteral("bulkcmd"), QStringLiteral("1"));
  entries.warn(QStringLiteral("alice; bob; "), 0);
  EXPECT_EQ(j.entries,
            (QStringList{QStringLiteral("send+ no spam"), QStringLiteral("event onWarn alice, bob|no spam")}));
}

// The prompts answer an empty reason, then a cancel. The empty reason still sends, leaving two
// spaces between nickname and signature, and raises onKick with an empty reason; the cancel shows
// the dialog but sends nothing.
TEST_F(EntriesTest, CustomReasonCanBeEmptyOrCancelled) {
  set(QStringLiteral("kicksig"), QStringLiteral("sig"));
  prompts.reasons = {QString(), std::nullopt};
  entries.kickCustom(QStringLiteral("alice"));
  entries.kickCustom(QStringLiteral("alice"));
  EXPECT_EQ(prompts.customTitles, (QStringList{QStringLiteral("Custom Kick"), QStringLiteral("Custom Kick")}));
  EXPECT_EQ(j.entries, (QStringList{QStringLiteral("send /kick alice  sig"), QStringLiteral("event onKick alice|")}));
}

// Fixed entries raise no event: a punish without reason is still followed by a pause and a kick, a
// total ban sends /ban and /banip with a pause, and unban outside cloud mode uses the banlist
// form. Reason index 7 has no saved reason and a blank box has no target, so both send nothing.
TEST_F(EntriesTest, FixedEntriesWithoutEvents) {
  struct Case {
    std::function<void()> run;
    QStringList expected;
  } cases[] = {
      {[&] { entries.punishNoReason(QStringLiteral("alice")); },
       {QStringLiteral("send /punish alice"), QStringLiteral("pause 900"), QStringLiteral("send /kick alice")}},
      {[&] { entries.unpunish(QStringLiteral("alice")); }, {QStringLiteral("send /unpunish alice")}},
      {[&] { entries.unban(QStringLiteral("alice")); }, {QStringLiteral("send /banlist remove alice")}},
      {[&] { entries.banDirect(ModerationEntries::BanKind::Total, QStringLiteral("alice")); },
       {QStringLiteral("send /ban alice"), QStringLiteral("pause 900"), QStringLiteral("send /banip alice")}},
      {[&] { entries.unblockMic(QStringLiteral("alice")); }, {QStringLiteral("send /unblockmic alice")}},
      {[&] { entries.kick(QStringLiteral("alice"), 7); }, {}},  // no such reason
      {[&] { entries.kick(QStringLiteral("  "), 0); }, {}},     // empty nickname box
  };
  for (Case& c : cases) {
    j.entries.clear();
    c.run();
    EXPECT_EQ(j.entries, c.expected);
  }
}

// In cloud mode unban becomes /unban; setWarnMethod stores the method as the warnmethod setting,
// read back here as an integer.
TEST_F(EntriesTest, CloudUnbanAndWarnMethodSetting) {
  ModerationActions cloud(j.channel, j.context, j, j.settings, true);
  ModerationEntries cloudEntries(cloud, pack, prompts, j.settings);
  cloudEntries.unban(QStringLiteral("alice"));
  EXPECT_EQ(j.entries, QStringList{QStringLiteral("send /unban alice")});
  entries.setWarnMethod(2);
  EXPECT_EQ(j.settings.readInteger(QStringLiteral("Settings"), QStringLiteral("warnmethod"), 0), 2);
}

// publicGlobal sends the advertisement untrimmed; publicToUser trims it and puts the targets
// before it, "alice;bob" shown as "alice,bob"; privateToUser sends one /msg to the whole text with
// the name in bold. publicToUser with no target sends nothing, so only three entries appear.
TEST_F(EntriesTest, QuickAdsThreeWays) {
  QuickAds ads(j.channel, pack, j.settings);
  ads.publicGlobal(0);
  ads.publicToUser(QStringLiteral("alice;bob"), 0);
  ads.privateToUser(QStringLiteral("alice;bob"), 0);  // bulk mode off: the whole text is the one target
  ads.publicToUser(QString(), 0);
  EXPECT_EQ(j.entries,
            (QStringList{QStringLiteral("send+  read the rules "), QStringLiteral("send+ :) alice,bob, read the rules"),
                         QStringLiteral("send /msg alice;bob :) <b>alice;bob</b>, read the rules")}));
}

}  // namespace
}  // namespace zorva
