/*
 * Tests the moderation log from parsing to file. parseModerationCommand picks action, target and
 * reason out of an outgoing text and masks owner passwords, and undoCommand gives the command that
 * reverses an action. Entries are turned to and from one tab-separated line with escaping, and
 * filtered newest first. The last fixture hooks ModerationLog to the journal's channel, so texts
 * go through real sends and the room's file keeps only the moderation commands that left, after
 * shortcode expansion.
 */
#include "moderation/moderation_log.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <ostream>

#include "moderation/moderation_actions.h"
#include "support/moderation_journal.h"

namespace zorva {
namespace {

// One row of the parse table: target and reason are compared as given, even when empty, and a null
// action means only that no result is returned.
struct ParseCase {
  const char* text;
  const char* action;  // nullptr: not a moderation command
  const char* target;
  const char* reason;
  const char* logged;  // the command as the log keeps it; nullptr: as sent
};

// Lets gtest print a case as its command text in failure messages.
std::ostream& operator<<(std::ostream& os, const ParseCase& c) { return os << c.text; }

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, ReadsActionTargetAndReason) {
  const ParseCase& c = GetParam();
  const std::optional<ModerationCommand> parsed = parseModerationCommand(QString::fromUtf8(c.text));
  if (!c.action) {
    // gtest streams the message only when the expectation fails, which is exactly when parsed
    // holds a value, so parsed-> is reached only then.
    EXPECT_FALSE(parsed.has_value()) << parsed->action.toStdString();
    return;
  }
  // ASSERT ends the test here, so the dereferences below never run on an empty result.
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->action, QString::fromUtf8(c.action));
  EXPECT_EQ(parsed->target, QString::fromUtf8(c.target));
  EXPECT_EQ(parsed->reason, QString::fromUtf8(c.reason));
  // The logged text is the input unchanged unless the case gives a masked form.
  EXPECT_EQ(parsed->text, QString::fromUtf8(c.logged ? c.logged : c.text));
}

// Actions come out lowercased and spacing collapses ("/KICK  alice;bob  flood" gives kick,
// "alice;bob", "flood"); the target is the next word even with ';' inside, and the reason is the
// rest, so a signature or punish time stays in it. Banlist and oplist commands name the nickname
// or address and keep no reason. For /addowner, /clearbl and /reloadol every word after the
// command or target becomes "********". Listing queries, /ip, /msg, /setopt, text without a
// leading slash and a bare slash give no result.
INSTANTIATE_TEST_SUITE_P(
    Commands, ParseTest,
    ::testing::Values(ParseCase{"/kick alice spam by mod", "kick", "alice", "spam by mod", nullptr},
                      ParseCase{"/kick alice ", "kick", "alice", "", nullptr},
                      ParseCase{"/KICK  alice;bob  flood", "kick", "alice;bob", "flood", nullptr},
                      ParseCase{"/punish alice spam 2 hours", "punish", "alice", "spam 2 hours", nullptr},
                      ParseCase{"/unpunish alice", "unpunish", "alice", "", nullptr},
                      ParseCase{"/ban alice", "ban", "alice", "", nullptr},
                      ParseCase{"/banip alice", "banip", "alice", "", nullptr},
                      ParseCase{"/unban alice", "unban", "alice", "", nullptr},
                      ParseCase{"/blockmic alice", "blockmic", "alice", "", nullptr},
                      ParseCase{"/unblockmic alice", "unblockmic", "alice", "", nullptr},
                      ParseCase{"/banlist add nick alice expire day", "banlist add", "alice", "", nullptr},
                      ParseCase{"/banlist add deny ip 10.0.0.1 255.255.255.0 no-expire", "banlist add", "10.0.0.1",
                                "", nullptr},
                      ParseCase{"/banlist remove alice", "banlist remove", "alice", "", nullptr},
                      ParseCase{"/oplist add alice +", "oplist add", "alice", "", nullptr},
                      ParseCase{"/oplist remove alice", "oplist remove", "alice", "", nullptr},
                      ParseCase{"/addfriend alice", "addfriend", "alice", "", nullptr},
                      // Owner passwords never reach the log.
                      ParseCase{"/addowner alice s3cret", "addowner", "alice", "", "/addowner alice ********"},
                      ParseCase{"/clearbl s3cret", "clearbl", "", "", "/clearbl ********"},
                      ParseCase{"/reloadol s3cret word", "reloadol", "", "", "/reloadol ********"},
                      // Questions and other texts are not moderation commands.
                      ParseCase{"/banlist list alice", nullptr, "", "", nullptr},
                      ParseCase{"/oplist list alice", nullptr, "", "", nullptr},
                      ParseCase{"/punishlist alice", nullptr, "", "", nullptr},
                      ParseCase{"/ip alice", nullptr, "", "", nullptr},
                      ParseCase{"/msg alice hi", nullptr, "", "", nullptr},
                      ParseCase{"/setopt password s3cret", nullptr, "", "", nullptr},
                      ParseCase{"kick alice", nullptr, "", "", nullptr},
                      ParseCase{"/", nullptr, "", "", nullptr}));

// Bans of either kind are undone with /banlist remove outside cloud mode and with /unban in it,
// while a banlist entry is undone with /banlist remove even in cloud mode. Mic blocks and punishes
// have their reverse commands; kicks, warnings, unbans and oplist changes have none.
TEST(UndoTable, LiftsBansMicrophonesAndPunishes) {
  struct Case {
    const char* action;
    bool cloud;
    const char* undo;  // nullptr: cannot be undone
  } cases[] = {
      {"ban", false, "/banlist remove alice"},   {"ban", true, "/unban alice"},
      {"banip", false, "/banlist remove alice"}, {"banip", true, "/unban alice"},
      {"banlist add", true, "/banlist remove alice"},
      {"blockmic", false, "/unblockmic alice"},  {"punish", false, "/unpunish alice"},
      {"kick", false, nullptr},                  {"warn", false, nullptr},
      {"unban", false, nullptr},                 {"oplist add", false, nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<QString> undo = undoCommand(QString::fromUtf8(c.action), QStringLiteral("alice"), c.cloud);
    if (c.undo) {
      EXPECT_EQ(undo.value_or(QString()), QString::fromUtf8(c.undo)) << c.action << " cloud " << c.cloud;
    } else {
      EXPECT_FALSE(undo.has_value()) << c.action;
    }
  }
  // A blank target gives no undo even for an action that has one.
  EXPECT_FALSE(undoCommand(QStringLiteral("ban"), QStringLiteral(" "), false).has_value());
}

// Six fields joined by tabs: time as yyyy-MM-dd HH:mm:ss, action, target, reason, sender label,
// command. Inside a field a tab, line feed and carriage return become backslash-t, -n and -r, and
// a backslash is doubled; so the two characters backslash-t written in the reason become three,
// and parse back to themselves rather than to a tab.
TEST(LogLine, IsSixTabSeparatedFieldsThatSurviveTabsAndLineBreaks) {
  const ModerationLogEntry entry{QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)),
                                 QStringLiteral("kick"),
                                 QStringLiteral("alice"),
                                 QStringLiteral("a\ttab, a\nline, a \\ and \\t"),
                                 QStringLiteral("[Script]"),
                                 QStringLiteral("/kick alice a\ttab\r\n")};
  const QString line = ModerationLog::formatLine(entry);
  EXPECT_EQ(line, QStringLiteral("2026-03-04 05:06:07\tkick\talice\ta\\ttab, a\\nline, a \\\\ and \\\\t\t[Script]\t"
                                 "/kick alice a\\ttab\\r\\n"));
  EXPECT_FALSE(line.contains(u'\n'));
  EXPECT_EQ(ModerationLog::parseLine(line), entry);
  // A trailing carriage return, as a CRLF file leaves, is ignored when parsing.
  EXPECT_EQ(ModerationLog::parseLine(line + u'\r'), entry);
  // Fewer than six fields, or a first field that is not a timestamp, gives no entry.
  EXPECT_FALSE(ModerationLog::parseLine(QStringLiteral("2026-03-04 05:06:07\tkick\talice")).has_value());
  EXPECT_FALSE(ModerationLog::parseLine(QStringLiteral("yesterday\tkick\talice\t\tZorva\t/kick alice")).has_value());
}

// All three entries share one timestamp, yet the result is the input order reversed. The action
// must match exactly; the search text matches case-insensitively, "SCRIPT" finding the "[Script]"
// label; and the two filters combine, so "ban" with "spam" matches nothing.
TEST(LogFilter, NewestFirstByActionAndSearchText) {
  const QDateTime t(QDate(2026, 1, 1), QTime(0, 0));
  const QList<ModerationLogEntry> entries{
      {t, QStringLiteral("kick"), QStringLiteral("alice"), QStringLiteral("spam"), QStringLiteral("Zorva"), {}},
      {t, QStringLiteral("ban"), QStringLiteral("bob"), {}, QStringLiteral("[Script]"), {}},
      {t, QStringLiteral("kick"), QStringLiteral("carol"), QStringLiteral("flood"), QStringLiteral("Zorva"), {}},
  };
  auto targets = [](const QList<ModerationLogEntry>& shown) {
    QStringList names;
    for (const ModerationLogEntry& e : shown) names.append(e.target);
    return names;
  };
  EXPECT_EQ(targets(filterModerationEntries(entries, {}, {})), (QStringList{"carol", "bob", "alice"}));
  EXPECT_EQ(targets(filterModerationEntries(entries, QStringLiteral("kick"), {})), (QStringList{"carol", "alice"}));
  EXPECT_EQ(targets(filterModerationEntries(entries, {}, QStringLiteral("SCRIPT"))), (QStringList{"bob"}));
  EXPECT_EQ(targets(filterModerationEntries(entries, QStringLiteral("ban"), QStringLiteral("spam"))), QStringList{});
}

// The channel tells the log of every text it hands to the link; the log keeps
// the moderation commands in the room's file, with their sender labels.
class ChannelLogTest : public ::testing::Test {
 protected:
  // Clears the shared settings so that no option left by another test changes the sent texts, then
  // hooks the channel so each text handed to the link reaches the log with its label and any
  // moderation command named for it.
  void SetUp() override {
    j.settings.eraseSection(QStringLiteral("Settings"));
    j.channel.setOnSent([this](const QString& label, const QString& text,
                               const std::optional<ModerationCommand>& named) { log.commandSent(label, text, named); });
  }
  // The settings are shared by the tests of this program: none of this test's stays.
  void TearDown() override { j.settings.eraseSection(QStringLiteral("Settings")); }
  // Reads the room's log file as UTF-8; a missing file reads as empty.
  QString fileText() const {
    QFile file(ModerationLog::fileFor(dir.path(), room));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

  // Declared before log, whose constructor takes dir.path(); members are built in declaration
  // order.
  QTemporaryDir dir;
  // Holds a slash, dots, a colon and a question mark, to check how the file name is made from it.
  QString room = QStringLiteral("Café/..: Lounge?");
  ModerationJournal j;
  // A fixed clock, so every logged line carries the same timestamp.
  QDateTime now{QDate(2026, 12, 17), QTime(13, 5, 9)};
  // The lambdas read room and now at call time, so a test can change either after construction.
  ModerationLog log{[this] { return room; }, [this] { return now; }, dir.path()};
};

// "hello room" is no moderation command and is not logged. [room] is expanded to "Lounge" before
// logging, so the reason and the command both show the expanded text. The owner password is masked
// whole, so its tab never reaches the file, and "/kick dave" sent with the link down is not
// logged.
TEST_F(ChannelLogTest, KeepsTheCommandsThatLeftInTheRoomsFile) {
  j.values.values.roomName = QStringLiteral("Lounge");
  j.channel.SendToRoom(QStringLiteral("[Script]"), QStringLiteral("/banip bob"), 0);
  j.channel.SendToRoom(QStringLiteral("Zorva"), QStringLiteral("hello room"), 1);
  j.channel.SendToRoom(QStringLiteral("Zorva"), QStringLiteral("/kick bob spam in [room]"), 0);
  j.channel.sendToRoomUnexpanded(QStringLiteral("Zorva"), QStringLiteral("/addowner carol pa\tss"), 0);
  j.connected = false;
  j.channel.SendToRoom(QStringLiteral("Zorva"), QStringLiteral("/kick dave"), 0);

  // The room's name is made safe as a single file name.
  EXPECT_TRUE(QFile::exists(dir.path() + QStringLiteral("/Café_.._ Lounge_.log")));
  // Slash, colon and question mark became '_' in the file name while the dots and spaces stayed,
  // giving "Café_.._ Lounge_.log".
  EXPECT_EQ(fileText(), QStringLiteral("2026-12-17 13:05:09\tbanip\tbob\t\t[Script]\t/banip bob\n"
                                       "2026-12-17 13:05:09\tkick\tbob\tspam in Lounge\tZorva\t/kick bob spam in Lounge\n"
                                       "2026-12-17 13:05:09\taddowner\tcarol\t\tZorva\t/addowner carol ********\n"));
  // currentEntries gives back the three lines the file holds.
  EXPECT_EQ(log.currentEntries().size(), 3);
}

// Method 2 sends a private /msg and a team notice, but only the /msg is logged, as action warn
// with the trimmed nickname and the reason; the prefix setting is cleared, so the command is the
// bare "/msg alice no caps".
TEST_F(ChannelLogTest, AWarningIsNamedByItsSenderAndItsNoticeIsNot) {
  j.settings.writeString(QStringLiteral("Settings"), QStringLiteral("warnmethod"), QStringLiteral("2"));
  ModerationActions actions(j.channel, j.context, j, j.settings, false);
  actions.WarnUser(QStringLiteral(" alice "), QStringLiteral("no caps"), QStringLiteral("Zorva"), 1);
  const QList<ModerationLogEntry> entries = log.currentEntries();
  ASSERT_EQ(entries.size(), 1);
  EXPECT_EQ(entries[0].action, QStringLiteral("warn"));
  EXPECT_EQ(entries[0].target, QStringLiteral("alice"));
  EXPECT_EQ(entries[0].reason, QStringLiteral("no caps"));
  EXPECT_EQ(entries[0].command, QStringLiteral("/msg alice no caps"));
  // A warning lost with the link down leaves its name behind for no other text.
  j.connected = false;
  actions.WarnUser(QStringLiteral("bob"), QStringLiteral("x"), QStringLiteral("Zorva"), 1);
  j.connected = true;
  j.channel.SendToRoom(QStringLiteral("Zorva"), QStringLiteral("/msg bob hi"), 0);
  // Still one entry: neither the lost warning nor the later /msg was logged.
  EXPECT_EQ(log.currentEntries().size(), 1);
}

}  // namespace
}  // namespace zorva
