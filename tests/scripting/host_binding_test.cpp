// The script host's declarations bound to recorders: the routines and variables scripts see
// in Zorva, with exactly the host's declarations, in the host's order.
#include "scripting/script_engine.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zorva::scripting {
namespace {

// The declarations as the host gives them, mixed case and spacing included; SetUp binds each one
// to the recorder in this order.
const char* const kHostRoutines[] = {
    "procedure SendRoom(text:WideString;visible:boolean);",
    "procedure SetTarget(s: string);",
    "procedure ZorvaSettings();",
    "procedure ZorvaActions(v:boolean);",
    "procedure ZorvaMinimize();",
    "procedure ZorvaRestore();",
    "procedure SendPlugin(s:string;p:integer);",
    "procedure SetCaption(s:string);",
    "procedure sleep(ms:cardinal);",
    "procedure playsound(s:string);",
    "procedure stopsound();",
    "function MakeNotification(title,text,icon:string;timeout:integer):boolean;",
};

// Host storage the live variables are bound to.
struct HostState {
  // Backs TARGET: its getter and setter read and write this field directly, so a script sees a
  // host change at once, even during the run.
  QString target;
  qlonglong joinCount = 0;
  QString reason;
  QString lastSpeaker;
  // One entry per host routine call, written as Name(arg|arg), with each argument turned to text
  // by QVariant::toString, so booleans read true or false.
  QStringList calls;
};

class HostBindingTest : public ::testing::Test {
 protected:
  // A fatal failure here skips the test body. All routines share one recording lambda. The
  // variables that follow are of two kinds: addHostVariable ones are copied into each run, while
  // addLiveVariable ones go through their getter on each read and their setter on each write.
  void SetUp() override {
    for (const char* decl : kHostRoutines) {
      const QString d = decl;
      // Takes the text after the first space up to '(': "procedure SetTarget(s: string);" gives
      // "SetTarget", and the recorded name keeps the declaration's case.
      const QString name = d.section(' ', 1).section('(', 0, 0);
      QString error;
      ASSERT_TRUE(engine.addHostRoutine(
          d,
          [this, name](const QVariantList& args) {
            QStringList parts;
            for (const QVariant& a : args) parts << a.toString();
            state.calls << name + "(" + parts.join("|") + ")";
            // Only MakeNotification returns a value, true, so a script can branch on it; the
            // procedures return an empty QVariant.
            return name == "MakeNotification" ? QVariant(true) : QVariant();
          },
          &error))
          << decl << " " << error.toStdString();
    }
    ASSERT_TRUE(engine.addHostVariable("MyUserName", "string"));
    ASSERT_TRUE(engine.addHostVariable("MyRoomName", "string"));
    ASSERT_TRUE(engine.addHostVariable("MyRoomTopic", "string"));
    ASSERT_TRUE(engine.addLiveVariable(
        "TARGET", "string", [this] { return QVariant(state.target); },
        [this](const QVariant& v) { state.target = v.toString(); }));
    ASSERT_TRUE(engine.addLiveVariable(
        "JoinCount", "integer", [this] { return QVariant(state.joinCount); },
        [this](const QVariant& v) { state.joinCount = v.toLongLong(); }));
    ASSERT_TRUE(engine.addLiveVariable(
        "REASON", "widestring", [this] { return QVariant(state.reason); },
        [this](const QVariant& v) { state.reason = v.toString(); }));
    ASSERT_TRUE(engine.addHostVariable("SPEAKER", "string"));
    ASSERT_TRUE(engine.addLiveVariable(
        "LASTSPEAKER", "string", [this] { return QVariant(state.lastSpeaker); },
        [this](const QVariant& v) { state.lastSpeaker = v.toString(); }));
    ASSERT_TRUE(engine.addHostVariable("RoomUsers", "TStringList"));
  }

  // A compile error is reported with its line, column and message as a non-fatal failure and gives
  // false; otherwise the result of run is returned.
  bool run(const QString& source) {
    if (!engine.compile(source)) {
      ADD_FAILURE() << engine.compileError().line << ":" << engine.compileError().column << " "
                    << engine.compileError().message.toStdString();
      return false;
    }
    return engine.run();
  }

  ScriptEngine engine;
  HostState state;
};

TEST_F(HostBindingTest, EveryHostRoutineIsCallableWithItsArguments) {
  // Parameterless routines are called both with and without (). sleep(5000) returns at once
  // because it is bound to the recorder.
  ASSERT_TRUE(run(R"(
    var ok: Boolean;
    begin
      SendRoom('hello room', True);
      SetTarget('bob');
      ZorvaSettings();
      ZorvaActions(False);
      ZorvaMinimize;
      ZorvaRestore();
      SendPlugin('ping', 7);
      SetCaption('Zorva');
      sleep(5000);
      playsound('ding.wav');
      stopsound;
      ok := MakeNotification('Title', 'Text', 'icon', 3);
      if ok then SendRoom('notified', False);
    end.)"))
      << engine.runError().logLine().toStdString();
  EXPECT_EQ(state.calls, (QStringList{"SendRoom(hello room|true)", "SetTarget(bob)", "ZorvaSettings()",
                                      "ZorvaActions(false)", "ZorvaMinimize()", "ZorvaRestore()", "SendPlugin(ping|7)",
                                      "SetCaption(Zorva)", "sleep(5000)", "playsound(ding.wav)", "stopsound()",
                                      "MakeNotification(Title|Text|icon|3)", "SendRoom(notified|false)"}));
}

TEST_F(HostBindingTest, KickScriptReadsTargetAndReasonLive) {
  // TARGET and REASON are read through their getters, so the values set here just before the run
  // appear in the message.
  state.target = "mallory";
  state.reason = "flooding the room";
  ASSERT_TRUE(run("begin SendRoom(TARGET + ' was kicked: ' + REASON, True); end."));
  EXPECT_EQ(state.calls, QStringList{"SendRoom(mallory was kicked: flooding the room|true)"});
}

TEST_F(HostBindingTest, AssignmentsToLiveVariablesReachTheHost) {
  // Starting from 4, JoinCount := JoinCount + 1 writes 5 through the setter, and Inc reads 5 back
  // and writes 6. REASON starts as an empty QString, so it ends as "!".
  state.joinCount = 4;
  ASSERT_TRUE(run(R"(
    begin
      TARGET := 'bob';
      LASTSPEAKER := 'carol';
      JoinCount := JoinCount + 1;
      Inc(JoinCount);
      REASON := REASON + '!';
    end.)"))
      << engine.runError().logLine().toStdString();
  EXPECT_EQ(state.target, "bob");
  EXPECT_EQ(state.lastSpeaker, "carol");
  EXPECT_EQ(state.joinCount, 6);
  EXPECT_EQ(state.reason, "!");
}

TEST_F(HostBindingTest, LiveVariableSeesHostChangesDuringTheRun) {
  // SetTarget does not change TARGET; a host routine that does is seen at once.
  ASSERT_TRUE(engine.addHostRoutine("procedure Retarget(s: string);", [this](const QVariantList& a) {
    state.target = a[0].toString();
    return QVariant();
  }));
  // SetTarget only records, so the first SendRoom still reads "first". Retarget writes
  // state.target directly, and the next read of TARGET gives "second".
  state.target = "first";
  ASSERT_TRUE(
      run("begin SetTarget('ignored'); SendRoom(TARGET, True); Retarget('second'); SendRoom(TARGET, True); end."));
  EXPECT_EQ(state.calls, (QStringList{"SetTarget(ignored)", "SendRoom(first|true)", "SendRoom(second|true)"}));
}

TEST_F(HostBindingTest, CopiedVariablesAreRefreshedPerRunAndPrivateToIt) {
  // setVariable fills the copied variables before the run. The script's change to MyUserName
  // touches only its own copy, so the second run, started without recompiling, still sends alice.
  // SPEAKER, set to dave between runs, does show up.
  engine.setVariable("MyUserName", "alice");
  engine.setVariable("MyRoomName", "Lobby");
  engine.setVariable("MyRoomTopic", "welcome");
  engine.setVariable("SPEAKER", "");
  const QString script = R"(
    begin
      SendRoom(MyUserName + '@' + MyRoomName + ':' + MyRoomTopic + '/' + SPEAKER, False);
      MyUserName := 'changed';
    end.)";
  ASSERT_TRUE(run(script));
  engine.setVariable("SPEAKER", "dave");
  ASSERT_TRUE(engine.run());
  EXPECT_EQ(state.calls,
            (QStringList{"SendRoom(alice@Lobby:welcome/|false)", "SendRoom(alice@Lobby:welcome/dave|false)"}));
}

TEST_F(HostBindingTest, RoomUsersIsAPrivateStringList) {
  // IndexOf('BOB') = 1 shows that the lookup ignores case. The script adds a user and frees the
  // list, yet the second run again makes 5 calls: four SendPlugin calls over the host's three
  // names plus intruder, and one SetCaption.
  const QStringList users{"alice", "bob", "carol"};
  engine.setVariable("RoomUsers", users);
  ASSERT_TRUE(run(R"(
    var i: Integer;
    begin
      RoomUsers.Add('intruder');
      for i := 0 to RoomUsers.Count - 1 do SendPlugin(RoomUsers[i], i);
      if RoomUsers.IndexOf('BOB') = 1 then SetCaption('found');
      RoomUsers.Free;
    end.)"))
      << engine.runError().logLine().toStdString();
  EXPECT_EQ(state.calls, (QStringList{"SendPlugin(alice|0)", "SendPlugin(bob|1)", "SendPlugin(carol|2)",
                                      "SendPlugin(intruder|3)", "SetCaption(found)"}));
  // The next run gets a fresh copy of the host's list.
  state.calls.clear();
  ASSERT_TRUE(engine.run()) << engine.runError().logLine().toStdString();
  EXPECT_EQ(state.calls.size(), 5);
}

TEST_F(HostBindingTest, HostRoutinesKeepTheirDeclaredCase) {
  // Pascal names are case-insensitive: the lower-case declarations are callable any way.
  ASSERT_TRUE(run("begin Sleep(10); PlaySound('a.wav'); STOPSOUND; end."));
  // The recorded names stay in the declared lower case whatever case the call used.
  EXPECT_EQ(state.calls, (QStringList{"sleep(10)", "playsound(a.wav)", "stopsound()"}));
}

TEST_F(HostBindingTest, WrongArgumentsToHostRoutinesAreCompileErrors) {
  EXPECT_FALSE(engine.compile("begin SendRoom('only text'); end."));
  EXPECT_EQ(engine.compileError().line, 1);
  EXPECT_FALSE(engine.compile("begin SendPlugin(1, 'x'); end."));
}

TEST_F(HostBindingTest, HostErrorStopsTheScriptWithItsMessage) {
  // raiseError ends the run before SetCaption('b'). In "at 0.3", 0 is the main program and 3 is
  // the statement: the main block is 1, SetCaption('a') 2, Fails 3.
  ASSERT_TRUE(engine.addHostRoutine("procedure Fails;",
                                    [](const QVariantList&) -> QVariant { ScriptEngine::raiseError("host refused"); }));
  ASSERT_TRUE(engine.compile("begin\n  SetCaption('a');\n  Fails;\n  SetCaption('b');\nend."));
  EXPECT_FALSE(engine.run());
  EXPECT_EQ(engine.runError().logLine().toStdString(), "Exception: host refused at 0.3");
  EXPECT_EQ(state.calls, QStringList{"SetCaption(a)"});
}

TEST_F(HostBindingTest, ForeignExceptionFromAHostRoutineEndsTheRunNotTheProgram) {
  // The engine catches the std::runtime_error and turns it into "Host error: " plus its text. It
  // leaves isRunning false and accepts a fresh compile and run afterwards.
  ASSERT_TRUE(engine.addHostRoutine("procedure Breaks;",
                                    [](const QVariantList&) -> QVariant { throw std::runtime_error("disk on fire"); }));
  ASSERT_TRUE(engine.compile("begin\n  Breaks;\nend."));
  EXPECT_FALSE(engine.run());
  EXPECT_EQ(engine.runError().text.toStdString(), "Host error: disk on fire");
  EXPECT_FALSE(engine.isRunning());
  ASSERT_TRUE(engine.compile("begin SetCaption('again'); end."));
  EXPECT_TRUE(engine.run());
}

TEST_F(HostBindingTest, NestedRunFromAHostCallIsRefused) {
  bool nestedCompiled = true;
  bool nestedRan = true;
  // The lambda captures the engine and both flags by reference. While the outer run is active,
  // both the nested compile and the nested run return false, and the outer script carries on to
  // SetCaption.
  ASSERT_TRUE(engine.addHostRoutine("procedure Reenter;", [&](const QVariantList&) {
    nestedCompiled = engine.compile("begin end.");
    nestedRan = engine.run();
    return QVariant();
  }));
  ASSERT_TRUE(run("begin Reenter; SetCaption('still running'); end."));
  EXPECT_FALSE(nestedCompiled);
  EXPECT_FALSE(nestedRan);
  EXPECT_EQ(state.calls, QStringList{"SetCaption(still running)"});
}

TEST(HostDeclarations, RejectsMalformedDeclarations) {
  // Each call returns false; an unknown type name is refused, and the routine's error text is
  // filled in.
  ScriptEngine engine;
  QString error;
  EXPECT_FALSE(engine.addHostRoutine("procedure Broken(x: NoSuchType);", nullptr, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(engine.addHostVariable("V", "NoSuchType", &error));
  EXPECT_FALSE(engine.addLiveVariable("L", "TStringList", nullptr, nullptr, &error));
}

}  // namespace
}  // namespace zorva::scripting
