// The zorva-script program: room texts on standard output, other host calls on standard
// error, compile errors as FILE:LINE:COL: message with exit code 1, run-time errors exit 2.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// What a console program printed, its lines ending in "\n" (they end in
// "\r\n" on Windows).
QString consoleText(const QByteArray& bytes) {
  return QString::fromLocal8Bit(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

struct ToolRun {
  int exitCode = -1;
  QString out;
  QString err;
};

class ZorvaScriptTool : public ::testing::Test {
 protected:
  QString write(const QString& name, const QByteArray& text) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return path;
  }
  ToolRun run(const QStringList& args) {
    QProcess p;
    p.start(ZORVA_SCRIPT_TOOL, args);
    EXPECT_TRUE(p.waitForFinished(30000));
    return {p.exitCode(), consoleText(p.readAllStandardOutput()), consoleText(p.readAllStandardError())};
  }
  QTemporaryDir dir;
};

TEST_F(ZorvaScriptTool, PrintsRoomTextsAndDescribesOtherCalls) {
  const QString file = write("greet.zvs", R"(
var i: Integer;
begin
  SendRoom('Welcome ' + TARGET + ' to ' + MyRoomName, True);
  for i := 0 to RoomUsers.Count - 1 do SendRoom(MyUserName + ' sees ' + RoomUsers[i], False);
  sleep(5000);
  SetTarget(SPEAKER);
  MakeNotification('Join', REASON, 'info', 3);
end.
)");
  ToolRun r = run({"--target", "bob", "--room", "Lobby", "--me", "alice", "--users", "carol,dave", "--speaker", "erin",
                   "--reason", "hello", file});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out.toStdString(), "Welcome bob to Lobby\nalice sees carol\nalice sees dave\n");
  EXPECT_EQ(r.err.toStdString(), "sleep(5000)\nSetTarget('erin')\nMakeNotification('Join', 'hello', 'info', 3)\n");
}

TEST_F(ZorvaScriptTool, FindFirstListsTheScriptsFolderAndNothingElse) {
  write("notes.txt", "abc");
  QTemporaryDir other;
  ASSERT_TRUE(other.isValid());
  QFile secret(other.filePath("secret.txt"));
  ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
  const QString script = QString(R"(
var R: TSearchRec;
procedure List(const Path: string);
begin
  if FindFirst(Path, 0, R) = 0 then begin
    repeat SendRoom(R.Name, True); until FindNext(R) <> 0;
    FindClose(R);
  end else
    SendRoom('nothing', True);
end;
begin
  List('%1/*.txt');
  List('%2/*.txt');
end.
)")
                             .arg(dir.path(), other.path());
  const QString file = write("list.zvs", script.toUtf8());
  ToolRun r = run({file});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out.toStdString(), "notes.txt\nnothing\n");
}

TEST_F(ZorvaScriptTool, UserRoleSendsNothingToTheRoom) {
  const QString file = write("say.txt", "begin SendRoom('hi', True); end.");
  ToolRun r = run({"--role", "U", file});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.out.isEmpty());
  EXPECT_TRUE(r.err.contains("not sent")) << r.err.toStdString();
  r = run({"--role", "w", file});
  EXPECT_EQ(r.out.toStdString(), "hi\n");
}

TEST_F(ZorvaScriptTool, CommandLineRunSeesEmptyTarget) {
  const QString file = write("t.zvs", "begin if TARGET = '' then SendRoom('empty', True); end.");
  ToolRun r = run({file});
  EXPECT_EQ(r.out.toStdString(), "empty\n");
}

TEST_F(ZorvaScriptTool, CompileErrorIsReportedWithPlaceAndExitCodeOne) {
  const QString file = write("bad.zvs", "begin\n  SendRoom('x', True)\n  Foo;\nend.\n");
  ToolRun r = run({file});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err.toStdString(), (file + ":3:3: ';' expected but 'foo' found\n").toStdString());
  EXPECT_TRUE(r.out.isEmpty());
}

TEST_F(ZorvaScriptTool, RunTimeErrorExitsWithTwoAfterEarlierOutput) {
  const QString file = write("rt.zvs", "var z: Integer;\nbegin\n  SendRoom('first', True);\n  z := 10 div z;\nend.\n");
  ToolRun r = run({file});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out.toStdString(), "first\n");
  EXPECT_TRUE(r.err.contains("EDivByZero: Division by zero at 0.3")) << r.err.toStdString();
}

TEST_F(ZorvaScriptTool, MissingFileFails) {
  ToolRun r = run({dir.filePath("absent.zvs")});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_FALSE(r.err.isEmpty());
}

}  // namespace

namespace {

TEST(ZorvaScriptExamples, GreetOnJoinGreetsAndListsTheOthers) {
  QProcess p;
  p.start(ZORVA_SCRIPT_TOOL, {"--target", "spammer", "--room", "Lobby", "--me", "op", "--users",
                              "op,spammer,zed,amy,kim,lee", QString(ZORVA_SCRIPT_EXAMPLES) + "/greet_on_join.zvs"});
  ASSERT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0);
  EXPECT_EQ(consoleText(p.readAllStandardOutput()).toStdString(),
            "Welcome to Lobby, spammer!\nAlso here: amy, kim, lee and 1 more\n");
  EXPECT_EQ(consoleText(p.readAllStandardError()).toStdString(),
            "MakeNotification('Suspicious join', 'spammer joined Lobby', 'warning', 10)\n");
}

TEST_F(ZorvaScriptTool, RunsAFormScriptWithoutADisplay) {
  const QString file = write("form.zvs", R"(
var F: TForm; E: TEdit; B: TButton;
procedure Shown(Sender: TObject);
begin
  E.Text := 'from the form';
  B.Click;
end;
procedure Send(Sender: TObject);
begin
  SendRoom(E.Text, True);
end;
begin
  F := TForm.Create(Application);
  F.OnShow := @Shown;
  E := TEdit.Create(F); E.Parent := F;
  B := TButton.Create(F); B.Parent := F; B.ModalResult := mrOk; B.OnClick := @Send;
  if F.ShowModal = mrOk then SendRoom('closed with OK', True);
end.
)");
  // No display and no platform chosen, on a plain console without a runtime folder: the
  // tool picks the offscreen platform itself and prints only what the script printed.
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "QT_LOGGING_RULES"})
    env.remove(name);
  p.setProcessEnvironment(env);
  p.start(ZORVA_SCRIPT_TOOL, {"--timeout", "20", file});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString err = consoleText(p.readAllStandardError());
  EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
  EXPECT_EQ(err.toStdString(), "");
  EXPECT_EQ(consoleText(p.readAllStandardOutput()).toStdString(), "from the form\nclosed with OK\n");
}

}  // namespace
