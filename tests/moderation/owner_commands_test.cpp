/*
 * Checks the owner dashboard commands, the ban-list rules and the server information commands
 * against a LabelledJournal, which records each sent text and, separately, the sender label it
 * went out with. FakeOwnerPrompts holds queued answers for text, choice and password dialogs, a
 * fixed confirm or filter answer, and the names of the dialogs shown. Each case primes the
 * answers, runs one command and compares what was asked and what was sent. A "send+" entry marks a
 * visible text, as the lock commands show when they arrive in the loopback test.
 */
#include "moderation/owner_commands.h"

#include <gtest/gtest.h>

#include <functional>

#include "moderation/ban_list_rules.h"
#include "moderation/server_info_commands.h"
#include "support/fake_owner_prompts.h"
#include "support/labelled_journal.h"

namespace zorva {
namespace {

// Set as the channel's label before each test; every case expects it unless the case names
// another.
const QString kLabel = QStringLiteral("OwnerLabel");

class OwnerCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override { j.channel.setSenderLabel(kLabel); }
  LabelledJournal j;
  FakeOwnerPrompts prompts;
  OwnerCommands owner{j.channel, prompts};
};

using Answer = std::optional<QString>;

// One dashboard entry: operation is a member pointer called on the fixture's owner, answer primes
// the prompts before the call, and label defaults to kLabel for the entries that keep the
// channel's label.
struct MenuCase {
  const char* name;
  void (OwnerCommands::*operation)();
  std::function<void(FakeOwnerPrompts&)> answer;
  QStringList sent;   // journal entries
  QStringList asked;  // dialogs shown
  QString label = kLabel;
};

TEST_F(OwnerCommandsTest, MenuEntriesAskAndSend) {
  // Each helper returns a primer that queues one answer, with std::nullopt standing for a
  // cancelled dialog.
  auto text = [](Answer a) { return [a](FakeOwnerPrompts& p) { p.texts.push_back(a); }; };
  auto choice = [](Answer a) { return [a](FakeOwnerPrompts& p) { p.choices.push_back(a); }; };
  auto password = [](Answer a) { return [a](FakeOwnerPrompts& p) { p.passwords.push_back(a); }; };
  auto yes = [](bool answer) { return [answer](FakeOwnerPrompts& p) { p.confirmAnswer = answer; }; };
  auto nothing = [](FakeOwnerPrompts&) {};
  // Text and password answers are trimmed at both ends but not inside ("  pw 1 " sends "pw 1"),
  // and a password goes out as typed, with no [..] expansion. Choices become numbers: "Unlimited"
  // talk time is 0, and punish timeouts become seconds, "12 hours" being 12 × 3600 = 43200. A
  // cancelled or empty answer shows the dialog and sends nothing, a blank topic sends /notopic,
  // and the MOTD keeps its inner line break and tags.
  const MenuCase cases[] = {
      {"password on", &OwnerCommands::passwordOn, nothing, {"send /setopt password_enabled on"}, {}},
      {"password off", &OwnerCommands::passwordOff, nothing, {"send /setopt password_enabled off"}, {}},
      {"set password",
       &OwnerCommands::setPassword,
       text(" s3cret \t"),
       {"send /setopt password s3cret"},
       {"RoomPassword"}},
      {"password as typed",
       &OwnerCommands::setPassword,
       text("pa[me]ss"),
       {"send /setopt password pa[me]ss"},
       {"RoomPassword"}},
      {"set password cancelled", &OwnerCommands::setPassword, text(std::nullopt), {}, {"RoomPassword"}},
      {"lock on, yes",
       &OwnerCommands::lockOn,
       yes(true),
       {"send+ /banlist add deny ip 0.0.0.0 0.0.0.0 no-expire"},
       {"LockRoom"},
       "[LOCK ROOM ADDED]"},
      {"lock on, no", &OwnerCommands::lockOn, yes(false), {}, {"LockRoom"}},
      {"lock off asks nothing",
       &OwnerCommands::lockOff,
       nothing,
       {"send+ /banlist remove 0.0.0.0 0.0.0.0 no-expire"},
       {},
       "[LOCK ROOM REMOVED]"},
      {"max connections",
       &OwnerCommands::maxConnections,
       choice("250 users"),
       {"send /setopt max_connections 250"},
       {"MaxConnections"}},
      {"max connections cancelled", &OwnerCommands::maxConnections, choice(std::nullopt), {}, {"MaxConnections"}},
      {"talk time unlimited",
       &OwnerCommands::talkTime,
       choice("Unlimited"),
       {"send /setopt talk_time 0"},
       {"TalkTime"}},
      {"talk time last entry",
       &OwnerCommands::talkTime,
       choice("120 seconds"),
       {"send /setopt talk_time 120"},
       {"TalkTime"}},
      {"talk time 45", &OwnerCommands::talkTime, choice("45 seconds"), {"send /setopt talk_time 45"}, {"TalkTime"}},
      {"talk time without a choice", &OwnerCommands::talkTime, choice(""), {}, {"TalkTime"}},
      {"talk time cancelled", &OwnerCommands::talkTime, choice(std::nullopt), {}, {"TalkTime"}},
      {"punish 1 minute",
       &OwnerCommands::punishTimeout,
       choice("1 minute"),
       {"send /setopt punish_timeout 60"},
       {"PunishTimeout"}},
      {"punish 12 hours",
       &OwnerCommands::punishTimeout,
       choice("12 hours"),
       {"send /setopt punish_timeout 43200"},
       {"PunishTimeout"}},
      {"punish 1 day",
       &OwnerCommands::punishTimeout,
       choice("1 day"),
       {"send /setopt punish_timeout 86400"},
       {"PunishTimeout"}},
      {"punish 3 days",
       &OwnerCommands::punishTimeout,
       choice("3 days"),
       {"send /setopt punish_timeout 259200"},
       {"PunishTimeout"}},
      {"punish cancelled", &OwnerCommands::punishTimeout, choice(std::nullopt), {}, {"PunishTimeout"}},
      {"topic",
       &OwnerCommands::setTopic,
       text("  Welcome to the room  "),
       {"send /topic Welcome to the room"},
       {"RoomTopic"}},
      {"blank topic", &OwnerCommands::setTopic, text(" \t  "), {"send /notopic"}, {"RoomTopic"}},
      {"topic cancelled", &OwnerCommands::setTopic, text(std::nullopt), {}, {"RoomTopic"}},
      {"reset topic", &OwnerCommands::resetTopic, nothing, {"send /notopic"}, {}},
      {"agree on", &OwnerCommands::agreeOn, nothing, {"send /setopt motd_agree on"}, {}},
      {"agree off", &OwnerCommands::agreeOff, nothing, {"send /setopt motd_agree off"}, {}},
      {"motd keeps inner line breaks",
       &OwnerCommands::setMotd,
       text("\n <b>Hi</b>\nsecond line \n"),
       {"send /setopt motd <b>Hi</b>\nsecond line"},
       {"MOTDdlg"}},
      {"motd cancelled", &OwnerCommands::setMotd, text(std::nullopt), {}, {"MOTDdlg"}},
      {"clear oplist", &OwnerCommands::clearOplist, password("  pw 1 "), {"send /clearol pw 1"}, {"OwnerPassword"}},
      {"reload oplist", &OwnerCommands::reloadOplist, password("pw"), {"send /reloadol pw"}, {"OwnerPassword"}},
      {"clear banlist", &OwnerCommands::clearBanlist, password("pw"), {"send /clearbl pw"}, {"OwnerPassword"}},
      {"reload banlist", &OwnerCommands::reloadBanlist, password("pw"), {"send /reloadbl pw"}, {"OwnerPassword"}},
      {"clear banlist cancelled", &OwnerCommands::clearBanlist, password(std::nullopt), {}, {"OwnerPassword"}},
      {"statistics", &OwnerCommands::statistics, nothing, {"send /stat"}, {}},
  };
  // Fresh prompts and cleared journal lists before each case, so queued answers and dialog names
  // never carry over to the next case.
  for (const MenuCase& c : cases) {
    j.entries.clear();
    j.labels.clear();
    prompts = FakeOwnerPrompts();
    c.answer(prompts);
    (owner.*c.operation)();
    EXPECT_EQ(j.entries, c.sent) << c.name;
    EXPECT_EQ(prompts.asked, c.asked) << c.name;
    // Every label recorded for the case must match; a case that sends nothing checks none.
    for (const QString& label : j.labels) EXPECT_EQ(label, c.label) << c.name;
  }
}

// Each filter asks once, the dialog shown as "title|description"; TurnOn and TurnOff send on or
// off, Moderator Mode through /moderator and the rest through /setopt, and Cancel sends nothing.
// No filter stays pending after the answer, cancel included.
TEST_F(OwnerCommandsTest, ServerFilters) {
  struct Case {
    const char* title;
    FilterAnswer answer;
    QStringList sent;
  } cases[] = {
      {"Moderator Mode", FilterAnswer::TurnOff, {"send /moderator off"}},
      {"Moderator Mode", FilterAnswer::TurnOn, {"send /moderator on"}},
      {"Anti-Flood", FilterAnswer::TurnOn, {"send /setopt antiflood on"}},
      {"Cams Only", FilterAnswer::TurnOff, {"send /setopt cams_only off"}},
      {"Bots Filter", FilterAnswer::TurnOn, {"send /setopt no_bots on"}},
      {"Spam Filter", FilterAnswer::TurnOff, {"send /setopt nospam off"}},
      {"Teens Only", FilterAnswer::TurnOn, {"send /setopt teens_only on"}},
      {"Teens Only", FilterAnswer::Cancel, {}},
  };
  // The cases below cover all six filters by their titles.
  ASSERT_EQ(OwnerCommands::serverFilters().size(), 6);
  for (const Case& c : cases) {
    j.entries.clear();
    prompts = FakeOwnerPrompts();
    prompts.filterAnswer = c.answer;
    const auto& filters = OwnerCommands::serverFilters();
    const auto filter = std::find_if(filters.begin(), filters.end(),
                                     [&](const ServerFilter& f) { return f.title == QString::fromLatin1(c.title); });
    ASSERT_NE(filter, filters.end()) << c.title;
    owner.serverFilter(*filter);
    EXPECT_EQ(j.entries, c.sent) << c.title;
    EXPECT_EQ(prompts.filterTitles, QStringList{filter->title + u'|' + filter->description}) << c.title;
    EXPECT_TRUE(owner.pendingFilterStem().isEmpty()) << c.title;
    for (const QString& label : j.labels) EXPECT_EQ(label, kLabel);
  }
}

TEST_F(OwnerCommandsTest, ChoiceListsAndDefaults) {
  const ChoiceDialog talk = OwnerCommands::talkTimeDialog();
  // 112 is Unlimited plus 111 entries, the number of whole seconds from 10 to 120.
  ASSERT_EQ(talk.choices.size(), 112);
  EXPECT_EQ(talk.choices.first(), QStringLiteral("Unlimited"));
  EXPECT_EQ(talk.choices.at(1), QStringLiteral("10 seconds"));
  EXPECT_EQ(talk.choices.last(), QStringLiteral("120 seconds"));
  // -1 leaves the talk-time dialog with no preset choice.
  EXPECT_EQ(talk.defaultChoice, -1);
  const ChoiceDialog punish = OwnerCommands::punishTimeoutDialog();
  // QList::value gives an empty string for an index out of range, so a bad default fails the
  // comparison rather than reading past the list.
  EXPECT_EQ(punish.choices.value(punish.defaultChoice), QStringLiteral("1 hour"));
  const ChoiceDialog users = OwnerCommands::maxConnectionsDialog();
  EXPECT_EQ(users.choices.value(users.defaultChoice), QStringLiteral("100 users"));
  EXPECT_EQ(users.choices.size(), 14);
  // Every offered timeout maps to a positive number of seconds.
  for (const QString& choice : punish.choices)
    EXPECT_GT(OwnerCommands::punishTimeoutSeconds(choice), 0) << choice.toStdString();
  EXPECT_EQ(OwnerCommands::punishTimeoutSeconds(QStringLiteral("2 hours")), 7200);
  EXPECT_EQ(OwnerCommands::punishTimeoutSeconds(QStringLiteral("30 minutes")), 1800);
  // A unit the conversion does not know gives 0.
  EXPECT_EQ(OwnerCommands::punishTimeoutSeconds(QStringLiteral("5 weeks")), 0);
}

TEST_F(OwnerCommandsTest, BanListRules) {
  BanListRules rules{j.channel};
  using Kind = BanListRules::Kind;
  struct Case {
    const char* name;
    std::function<void()> action;
    QString sent;
  } cases[] = {
      {"deny a nickname", [&] { rules.addRule(Kind::Deny, QStringLiteral(" alice "), QStringLiteral("expire month")); },
       QStringLiteral("send /banlist add deny nick alice expire month")},
      {"allow an address with its mask",
       [&] { rules.addRule(Kind::Allow, QStringLiteral(" 10.1.2.3 "), QStringLiteral(" no-expire ")); },
       QStringLiteral("send /banlist add allow ip 10.1.2.3 255.255.255.0 no-expire")},
      {"deny an address",
       [&] { rules.addRule(Kind::Deny, QStringLiteral("192.168.0.7"), QStringLiteral("expire day")); },
       QStringLiteral("send /banlist add deny ip 192.168.0.7 255.255.255.0 expire day")},
      {"empty subject still sends",
       [&] { rules.addRule(Kind::Deny, QStringLiteral("  "), QStringLiteral("expire week")); },
       QStringLiteral("send /banlist add deny nick  expire week")},
      {"remove", [&] { rules.removeRule(QStringLiteral(" 10.1.2.3 ")); },
       QStringLiteral("send /banlist remove 10.1.2.3")},
      {"remove with empty subject", [&] { rules.removeRule(QString()); }, QStringLiteral("send /banlist remove ")},
  };
  for (const Case& c : cases) {
    j.entries.clear();
    j.labels.clear();
    c.action();
    EXPECT_EQ(j.entries, QStringList{c.sent}) << c.name;
    EXPECT_EQ(j.labels, QStringList{kLabel}) << c.name;
  }
  EXPECT_EQ(BanListRules::expiryChoices().size(), 7);
  // The default expiry is one of the seven offered.
  EXPECT_TRUE(BanListRules::expiryChoices().contains(BanListRules::defaultExpiry()));
}

// Five queries, one text each, sent in call order, each under the channel's label.
TEST_F(OwnerCommandsTest, ServerInformation) {
  ServerInfoCommands info{j.channel};
  info.serverVersion();
  info.serverStats();
  info.banStats();
  info.serverCommands();
  info.serverOptions();
  EXPECT_EQ(j.entries, (QStringList{"send /ver", "send /stats", "send /banstats", "send /help", "send /setopt help"}));
  EXPECT_EQ(j.labels, QStringList(5, kLabel));
}

}  // namespace
}  // namespace zorva
