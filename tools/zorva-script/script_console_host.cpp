#include "script_console_host.h"

namespace zorva::tools {

namespace {
// Doubles each single quote and wraps the result in quotes, so the text It's is shown as 'It''s'.
QString quoted(const QString& s) { return "'" + QString(s).replace("'", "''") + "'"; }
// Shows a boolean argument as True or False.
QString flag(const QVariant& v) { return v.toBool() ? "True" : "False"; }
}  // namespace

ScriptConsoleHost::ScriptConsoleHost(ConsoleRoom room, QTextStream& out, QTextStream& err)
    : room_(std::move(room)), out_(out), err_(err) {
  using Args = const QVariantList&;
  auto& e = engine_;
  e.addHostRoutine("procedure SendRoom(text:WideString;visible:boolean);", [this](Args a) {
    // The text reaches the output only for the role letters F, O or W, compared without regard to
    // case. For any other role the call is reported on the error stream, naming the role as it was
    // given; the visible flag appears only in that report.
    const QString role = room_.role.toUpper();
    if (role == "F" || role == "O" || role == "W") {
      out_ << a[0].toString() << Qt::endl;
    } else {
      describe("SendRoom(" + quoted(a[0].toString()) + ", " + flag(a[1]) + ") not sent: role " + room_.role);
    }
    return QVariant();
  });
  e.addHostRoutine("procedure SetTarget(s: string);", [this](Args a) {
    // Like the routines after it, this one has no effect on the console beyond reporting the call
    // with its arguments, quoted where they are text.
    describe("SetTarget(" + quoted(a[0].toString()) + ")");
    return QVariant();
  });
  e.addHostRoutine("procedure ZorvaSettings();", [this](Args) {
    describe("ZorvaSettings()");
    return QVariant();
  });
  e.addHostRoutine("procedure ZorvaActions(v:boolean);", [this](Args a) {
    describe("ZorvaActions(" + flag(a[0]) + ")");
    return QVariant();
  });
  e.addHostRoutine("procedure ZorvaMinimize();", [this](Args) {
    describe("ZorvaMinimize()");
    return QVariant();
  });
  e.addHostRoutine("procedure ZorvaRestore();", [this](Args) {
    describe("ZorvaRestore()");
    return QVariant();
  });
  e.addHostRoutine("procedure SendPlugin(s:string;p:integer);", [this](Args a) {
    describe("SendPlugin(" + quoted(a[0].toString()) + ", " + a[1].toString() + ")");
    return QVariant();
  });
  e.addHostRoutine("procedure SetCaption(s:string);", [this](Args a) {
    describe("SetCaption(" + quoted(a[0].toString()) + ")");
    return QVariant();
  });
  e.addHostRoutine("procedure sleep(ms:cardinal);", [this](Args a) {
    // Returns at once instead of pausing the run.
    describe("sleep(" + a[0].toString() + ")");
    return QVariant();
  });
  e.addHostRoutine("procedure playsound(s:string);", [this](Args a) {
    describe("playsound(" + quoted(a[0].toString()) + ")");
    return QVariant();
  });
  e.addHostRoutine("procedure stopsound();", [this](Args) {
    describe("stopsound()");
    return QVariant();
  });
  e.addHostRoutine("function MakeNotification(title,text,icon:string;timeout:integer):boolean;", [this](Args a) {
    describe("MakeNotification(" + quoted(a[0].toString()) + ", " + quoted(a[1].toString()) + ", " +
             quoted(a[2].toString()) + ", " + a[3].toString() + ")");
    // Reports success, so a script that checks the result carries on as if a notification had been
    // shown.
    return QVariant(true);
  });
  // refresh sets this and the other plain host variables from the room.
  e.addHostVariable("MyUserName", "string");
  e.addHostVariable("MyRoomName", "string");
  e.addHostVariable("MyRoomTopic", "string");
  e.addLiveVariable(
      "TARGET", "string", [this] { return QVariant(room_.target); },
      [this](const QVariant& v) { room_.target = v.toString(); });
  e.addLiveVariable(
      "JoinCount", "integer", [this] { return QVariant(room_.joinCount); },
      [this](const QVariant& v) { room_.joinCount = std::clamp<qlonglong>(v.toLongLong(), 0, 65535); });
  e.addLiveVariable(
      "REASON", "widestring", [this] { return QVariant(room_.reason); },
      [this](const QVariant& v) { room_.reason = v.toString(); });
  e.addHostVariable("SPEAKER", "string");
  e.addLiveVariable(
      "LASTSPEAKER", "string", [this] { return QVariant(room_.lastSpeaker); },
      [this](const QVariant& v) { room_.lastSpeaker = v.toString(); });
  e.addHostVariable("RoomUsers", "TStringList");
  e.addLiveVariable(
      "KEYWORD", "string", [this] { return QVariant(room_.keyword); },
      [this](const QVariant& v) { room_.keyword = v.toString(); });
}

// main calls this after compiling and before running, so the script starts with the values given
// on the command line.
void ScriptConsoleHost::refresh() {
  engine_.setVariable("MyUserName", room_.me);
  engine_.setVariable("MyRoomName", room_.room);
  engine_.setVariable("MyRoomTopic", room_.topic);
  engine_.setVariable("SPEAKER", room_.speaker);
  engine_.setVariable("RoomUsers", room_.users);
}

// Qt::endl flushes each report, which keeps reports in order with the engine's other error output.
void ScriptConsoleHost::describe(const QString& call) { err_ << call << Qt::endl; }

}  // namespace zorva::tools
