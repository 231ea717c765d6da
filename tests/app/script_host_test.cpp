/*
 * Tests the script host, which compiles and runs script files against the room state, the user
 * list, a moderation journal's context, channel and settings, and recorders for notifications,
 * plugin broadcasts, sound and window requests. Each test writes a script into a temporary folder,
 * runs it as an event, hotkey or command-line run, then checks the journal entries ("send",
 * "send+", "pause"), the script log lines, the per-run records or the window requests. The fixture
 * makes the own role an operator and turns immediate commands off, so sends go through and each
 * pause shows in the journal. Settings are read at each run, so tests change them between runs of
 * the same host.
 */
#include "app/script_host.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "automation/event_dispatcher.h"
#include "automation/notification_sink.h"
#include "moderation/moderation_actions.h"
#include "plugins/plugin_broadcaster.h"
#include "room/room_state.h"
#include "room/user_list.h"
#include "support/moderation_journal.h"
#include "support/window_requests_recorder.h"

namespace zorva {
namespace {

// Stands in for both the notification sink and the plugin broadcaster, flattening each call into
// one string so a test compares whole lists.
struct Recorder : NotificationSink, PluginBroadcaster {
  void QueueNotification(const QString& event, const QString& title, const QString& text, const QString&,
                         int) override {
    // Event, title and text joined by '|', as in "onScript|Hi|there"; the unnamed string and the
    // int are not recorded.
    notifications.append(event + u'|' + title + u'|' + text);
  }
  void Broadcast(const QString& message, int number) override {
    // SendPlugin('ping', 7) arrives here as "ping#7".
    broadcasts.append(message + u'#' + QString::number(number));
  }
  QStringList notifications, broadcasts;
};

// Members initialize in declaration order, and host comes last, so every reference in its Bindings
// points at an object that is already built.
class ScriptHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With pwrcmd false each SendRoom is followed by a "pause 900" entry and sleep becomes a
    // "pause" entry; the sleep test flips it to true to see both vanish.
    j.settings.writeBool(QStringLiteral("Settings"), QStringLiteral("pwrcmd"), false);  // pauses on
    // Role "O" lets SendRoom send; the role test shows that "U" and an empty role only pause.
    state.ownRoleLetter = QStringLiteral("O");
    state.ownNickname = QStringLiteral("mod1");
    state.roomName = QStringLiteral("Lounge");
    // These two users are what each run's RoomUsers copy starts from, so a script sees a count of
    // 2.
    users.addUser(QStringLiteral("alice"), 20, 0, 0);
    users.addUser(QStringLiteral("bob"), 30, 0, 0);
  }
  // Writes the body in the local 8-bit encoding and returns its path; reusing a name overwrites
  // the earlier file, so tests that keep two scripts give them distinct names.
  QString script(const QString& body, const QString& name = QStringLiteral("s.zvs")) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(body.toLocal8Bit());
    return path;
  }

  QTemporaryDir dir;
  ModerationJournal j;
  Recorder recorder;
  RoomState state;
  UserList users;
  platform::FakeSoundPlayer sound;
  WindowRequestsRecorder windows;
  ScriptHost host{
      ScriptHost::Bindings{state, users, j.context, j.channel, recorder, sound, recorder, j.settings, windows}};
};

// The kick goes through ModerationActions to the event dispatcher, which hands the configured file
// to the host.
TEST_F(ScriptHostTest, AKickScriptReadsTargetAndReason) {
  // The onKick script, reached through the event dispatcher as a kick raises it.
  const QString path = script(QStringLiteral("begin SendRoom(TARGET + ' was kicked: ' + REASON, true); end."));
  // Both the flag and the file path are needed before the dispatcher runs the onKick script.
  j.settings.writeBool(QStringLiteral("Events"), QStringLiteral("onKick_exec"), true);
  j.settings.writeString(QStringLiteral("Events"), QStringLiteral("onKick_execfile"), path);
  EventDispatcher events(j.context, j.settings, j.shortcodes, recorder, sound);
  events.setScriptRunner(&host);
  ModerationActions actions(j.channel, j.context, events, j.settings, false);
  actions.KickUser(QStringLiteral("alice"), QStringLiteral("spam"), QStringLiteral("Zorva"), 0);
  // The script's visible send lands after the kick command and before the pause.
  EXPECT_EQ(j.entries, (QStringList{QStringLiteral("send /kick alice spam"),
                                    QStringLiteral("send+ alice was kicked: spam"), QStringLiteral("pause 900")}));
  EXPECT_EQ(host.ScriptLog(), (QStringList{QStringLiteral("Compiling"), QStringLiteral("Compiled succesfully"),
                                           QStringLiteral("Succesfully executed")}));
}

TEST_F(ScriptHostTest, CommandLineRunsSeeAnEmptyTarget) {
  // A command-line run must hide this value from the script, which only sends when TARGET is
  // empty.
  j.context.TARGET = QStringLiteral("leftover");
  host.RunScriptFile(script(QStringLiteral("begin if TARGET = '' then SendRoom('empty', false); end.")), QString());
  EXPECT_EQ(j.entries.value(0), QStringLiteral("send empty"));
  // A missing file adds nothing, so the log keeps the first run's three lines.
  host.RunScriptFile(dir.filePath(QStringLiteral("absent.zvs")), QString());
  EXPECT_EQ(host.ScriptLog().size(), 3);  // the absent file logs nothing
}

// The other folder holds a .zvs file too, yet FindFirst there reports nothing.
TEST_F(ScriptHostTest, FindFirstListsTheScriptsFolderButNotOthers) {
  QTemporaryDir other;
  ASSERT_TRUE(other.isValid());
  QFile outside(other.filePath(QStringLiteral("secret.zvs")));
  ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
  const QString body = QStringLiteral(R"(
var R: TSearchRec;
procedure List(const Path: string);
begin
  if FindFirst(Path, 0, R) = 0 then begin
    repeat SendRoom(R.Name, false); until FindNext(R) <> 0;
    FindClose(R);
  end else
    SendRoom('nothing', false);
end;
begin
  List('%1/*.zvs');
  List('%2/*.zvs');
end.
)");
  // %1 and %2 become the scripts folder and the other folder, so List runs once for each.
  host.RunScriptFile(script(body.arg(dir.path(), other.path()), QStringLiteral("list.zvs")), QString());
  // Sends without visibility still pause: one pause after the listed file name and one after
  // "nothing".
  EXPECT_EQ(j.entries, (QStringList{QStringLiteral("send list.zvs"), QStringLiteral("pause 900"),
                                    QStringLiteral("send nothing"), QStringLiteral("pause 900")}));
}

TEST_F(ScriptHostTest, SleepPausesOnlyWhileImmediateCommandsAreOff) {
  const QString path = script(QStringLiteral("begin sleep(5000); end."));
  // With pauses on, sleep(5000) becomes a single "pause 5000" entry.
  host.RunEventScript(path);
  EXPECT_EQ(j.entries, QStringList{QStringLiteral("pause 5000")});
  j.entries.clear();
  j.settings.writeBool(QStringLiteral("Settings"), QStringLiteral("pwrcmd"), true);
  host.RunEventScript(path);
  EXPECT_TRUE(j.entries.isEmpty());
}

// "U" and the empty role only pause, while "F" and "W" send visibly and then pause.
TEST_F(ScriptHostTest, OnlyFriendsOperatorsAndOwnersSendButEveryonePauses) {
  const QString path = script(QStringLiteral("begin SendRoom('hello', true); end."));
  struct Case {
    const char* role;
    QStringList expected;
  } cases[] = {{"U", {QStringLiteral("pause 900")}},
               {"", {QStringLiteral("pause 900")}},
               {"F", {QStringLiteral("send+ hello"), QStringLiteral("pause 900")}},
               {"W", {QStringLiteral("send+ hello"), QStringLiteral("pause 900")}}};
  for (const Case& c : cases) {
    j.entries.clear();
    // The role is read at each run, so changing it between runs of one script is enough.
    state.ownRoleLetter = QString::fromLatin1(c.role);
    host.RunEventScript(path);
    EXPECT_EQ(j.entries, c.expected) << c.role;
  }
}

// Only an ordinal of exactly 1 gives "send+": Boolean(2) compiles and runs but sends plainly.
TEST_F(ScriptHostTest, OnlyAVisibleOrdinalOfOneSendsVisibly) {
  struct Case {
    const char* visible;
    const char* expected;
  } cases[] = {{"true", "send+ x"}, {"false", "send x"}, {"Boolean(1)", "send+ x"}, {"Boolean(2)", "send x"}};
  for (const Case& c : cases) {
    j.entries.clear();
    host.RunEventScript(script(QStringLiteral("begin SendRoom('x', %1); end.").arg(QLatin1String(c.visible))));
    EXPECT_EQ(host.ScriptLog().last(), QStringLiteral("Succesfully executed")) << c.visible;
    EXPECT_EQ(j.entries.value(0), QLatin1String(c.expected)) << c.visible;
  }
}

// TARGET and LASTSPEAKER write back into the shared context, while RoomUsers and MyRoomName are
// per-run copies.
TEST_F(ScriptHostTest, LiveVariablesPersistAndCopiesDoNot) {
  host.RunEventScript(script(QStringLiteral(
      "begin TARGET := 'bob'; LASTSPEAKER := 'carol'; RoomUsers.Add('mallory'); MyRoomName := 'elsewhere'; "
      "SetTarget(RoomUsers[0] + '/' + IntToStr(RoomUsers.Count)); end.")));
  EXPECT_EQ(host.ScriptLog().last(), QStringLiteral("Succesfully executed"));
  EXPECT_EQ(j.context.TARGET, QStringLiteral("bob"));
  EXPECT_EQ(j.context.LASTSPEAKER, QStringLiteral("carol"));
  EXPECT_EQ(users.count(), 2);  // the room's user list is untouched
  EXPECT_EQ(state.roomName, QStringLiteral("Lounge"));
  // "alice/3": RoomUsers[0] is still alice, and the Add raised the copy's count from 2 to 3.
  EXPECT_EQ(windows.requests, QStringList{QStringLiteral("nickname alice/3")});
  // The next run starts from fresh copies.
  host.RunEventScript(
      script(QStringLiteral("begin SetTarget(MyRoomName + IntToStr(RoomUsers.Count)); end."), QStringLiteral("t.zvs")));
  // "Lounge2" shows that neither the renamed room nor the added user carried over.
  EXPECT_EQ(windows.requests.last(), QStringLiteral("nickname Lounge2"));
}

// The routines that reach the windows, each as the request it makes.
TEST_F(ScriptHostTest, WindowRoutinesBecomeWindowRequests) {
  struct Case {
    const char* call;
    const char* request;
  };
  // Each call is paired with the one request it must produce, checked alone after clearing the
  // recorder.
  const Case cases[] = {
      {"SetTarget('alice')", "nickname alice"},     {"ZorvaSettings()", "settings"},
      {"ZorvaActions(true)", "actions box shown"},  {"ZorvaActions(false)", "actions box hidden"},
      {"ZorvaMinimize()", "main window hidden"},    {"ZorvaRestore()", "main window shown"},
      {"SetCaption('Lounge watch')", "caption Lounge watch"},
  };
  for (const Case& c : cases) {
    windows.requests.clear();
    host.RunEventScript(script(QStringLiteral("begin %1; end.").arg(QLatin1String(c.call))));
    EXPECT_EQ(windows.requests, QStringList{QLatin1String(c.request)}) << c.call;
  }
}

// The missing comma fails compilation, so only two log lines appear and nothing reaches the
// journal.
TEST_F(ScriptHostTest, SyntaxErrorsAndRunTimeErrorsAreLogged) {
  host.RunEventScript(script(QStringLiteral("begin SendRoom('x' true); end.")));
  EXPECT_EQ(host.ScriptLog(), (QStringList{QStringLiteral("Compiling"), QStringLiteral("Compiling failed")}));
  EXPECT_TRUE(j.entries.isEmpty());
  host.RunEventScript(
      script(QStringLiteral("var a: integer; begin a := 0; SendRoom('before', false); a := 5 div a; end."),
             QStringLiteral("e.zvs")));
  // "Compiling", the compiled line and the error line make three.
  ASSERT_EQ(host.ScriptLog().size(), 3);
  EXPECT_TRUE(host.ScriptLog().last().contains(QStringLiteral(" at 0.")));
  // The send before the division by zero stays in the journal.
  EXPECT_EQ(j.entries.value(0), QStringLiteral("send before"));  // what happened stays
  // A hotkey run logs only the compiling line, and the log keeps growing.
  host.RunHotkeyScript(script(QStringLiteral("begin end.")));
  // A hotkey run appends only "Compiling", growing the shared log to four lines.
  EXPECT_EQ(host.ScriptLog().last(), QStringLiteral("Compiling"));
  EXPECT_EQ(host.ScriptLog().size(), 4);
}

// The error line names where the script stopped, and each run is kept with its file.
TEST_F(ScriptHostTest, ErrorsNameTheirPlaceAndRunsKeepTheirFile) {
  const QString failing = script(QStringLiteral("var a: integer;\nbegin\n  a := 0;\n  a := 5 div a;\nend.\n"),
                                 QStringLiteral("div.zvs"));
  host.RunEventScript(failing);
  ASSERT_EQ(host.ScriptLog().size(), 3);
  // The division on line 4 stops it; the column is where its expression starts.
  EXPECT_EQ(host.ScriptLog().last(), QStringLiteral("EDivByZero: Division by zero at 0.3 (line 4, column 8)"));
  EXPECT_EQ(ScriptErrorPlace(host.ScriptLog().last()), (ScriptPlace{4, 8}));
  // runs() keeps one record per run, with its file and exactly the log lines that run wrote.
  ASSERT_EQ(host.runs().runs().size(), std::size_t{1});
  EXPECT_EQ(host.runs().runs().back().file, failing);
  EXPECT_EQ(host.runs().runs().back().lines, host.ScriptLog());

  // A syntax error: the log keeps its one line, the run has the compiler's message and place.
  const QString broken = script(QStringLiteral("begin\n  SendRoom('x' true);\nend."), QStringLiteral("broken.zvs"));
  host.RunScriptFile(broken, QString());
  // The second run's lines start at index 3, after the first run's three.
  EXPECT_EQ(host.ScriptLog().mid(3), (QStringList{QStringLiteral("Compiling"), QStringLiteral("Compiling failed")}));
  const ScriptRun& compiled = host.runs().runs().back();
  EXPECT_EQ(compiled.file, broken);
  EXPECT_FALSE(compiled.compilerMessage.isEmpty());
  ASSERT_TRUE(compiled.compilePlace.has_value());
  EXPECT_EQ(compiled.compilePlace->line, 2);

  // A hotkey run logs only "Compiling", but its run keeps the error with its place.
  host.RunHotkeyScript(failing);
  EXPECT_EQ(host.ScriptLog().last(), QStringLiteral("Compiling"));
  ASSERT_EQ(host.runs().runs().size(), std::size_t{3});
  // The third record keeps the error at index 1, after "Compiling", even though the shared log
  // received only "Compiling".
  EXPECT_EQ(ScriptErrorPlace(host.runs().runs().back().lines.value(1)), (ScriptPlace{4, 8}));
}

TEST_F(ScriptHostTest, MakeNotificationAlwaysQueuesAndPluginsHearScripts) {
  host.RunEventScript(
      script(QStringLiteral("begin MakeNotification('Hi', 'there', '', 3); SendPlugin('ping', 7); end.")));
  // The notification is queued under the event name "onScript" with the script's title and text.
  EXPECT_EQ(recorder.notifications, QStringList{QStringLiteral("onScript|Hi|there")});
  EXPECT_EQ(recorder.broadcasts, QStringList{QStringLiteral("ping#7")});
}

TEST_F(ScriptHostTest, AScriptRunningTooLongIsStopped) {
  // A timeout of 1 is enough to stop the endless loop; its last log line is an error with a place,
  // not success.
  j.settings.writeInteger(QStringLiteral("Settings"), QStringLiteral("scripttimeout"), 1);
  host.RunEventScript(script(QStringLiteral("var n: integer; begin n := 0; while true do n := n + 1; end.")));
  ASSERT_EQ(host.ScriptLog().size(), 3);
  EXPECT_NE(host.ScriptLog().last(), QStringLiteral("Succesfully executed"));
  EXPECT_TRUE(host.ScriptLog().last().contains(QStringLiteral(" at ")));
}

// The budget is read at each run: a script that fits 8 MB stops under a 4 MB setting, and
// the host goes on to run it again once the setting allows it.
TEST_F(ScriptHostTest, TheMemorySettingIsTheRunsBudget) {
  // 700 000 Integers take about 5.6 MB.
  const QString file = script(QStringLiteral("var a: array of Integer; begin SetLength(a, 700000); end."));
  // A 4 MB budget is below the array's size, so SetLength fails at column 32, where SetLength
  // starts.
  j.settings.writeInteger(QStringLiteral("Settings"), QStringLiteral("scriptmemory"), 4);
  host.RunEventScript(file);
  ASSERT_EQ(host.ScriptLog().size(), 3);
  EXPECT_EQ(host.ScriptLog().last(), QStringLiteral("Out of memory at 0.2 (line 1, column 32)"));
  // Raising the budget to 8 lets the same file run to success, since the budget is read again at
  // this run.
  j.settings.writeInteger(QStringLiteral("Settings"), QStringLiteral("scriptmemory"), 8);
  host.RunEventScript(file);
  EXPECT_EQ(host.ScriptLog().last(), QStringLiteral("Succesfully executed"));
}

}  // namespace
}  // namespace zorva
