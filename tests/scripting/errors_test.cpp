// Compile errors carry their place; run-time errors stop the run cleanly with the engine's
// text and the routine number and statement position of the failing statement.
#include "run_script.h"

#include <gtest/gtest.h>

#include <thread>

namespace zorva::scripting {
namespace {

using testing::runScript;

// Each row is one source that must fail to compile; line and column are 1-based, so in
// "unknown_identifier" the x after two spaces on the second line is expected at 2:3.
struct CompileCase {
  const char* name;
  const char* source;
  int line;
  int column;
  // The test only checks that the engine's message contains this text, so the engine may add
  // detail around it.
  const char* message;  // a part of the message
};

// Google Test calls this overload when it prints a parameter, so failure output shows the case
// name and not a dump of the struct's pointers.
void PrintTo(const CompileCase& c, std::ostream* os) { *os << c.name; }

class CompileErrorTest : public ::testing::TestWithParam<CompileCase> {};

// ASSERT_FALSE stops here if the source compiled, because the error fields would then hold nothing
// to compare; each EXPECT streams the full message so that a mismatch shows what the engine
// actually said.
TEST_P(CompileErrorTest, ReportsMessageLineAndColumn) {
  const CompileCase& c = GetParam();
  auto out = runScript(c.source);
  ASSERT_FALSE(out.compiled);
  EXPECT_EQ(out.compileError.line, c.line) << out.compileError.message.toStdString();
  EXPECT_EQ(out.compileError.column, c.column) << out.compileError.message.toStdString();
  EXPECT_TRUE(out.compileError.message.contains(c.message)) << out.compileError.message.toStdString();
}

// The lambda names each instance after its case, so names must stay unique and use only letters,
// digits and underscores. Columns point at the offending token: in "type_mismatch" column 8 is the
// opening quote of 'text', and in "missing_semicolon" the error lands on the next statement (4:3),
// not at the end of the line that lacks the ';'.
INSTANTIATE_TEST_SUITE_P(
    Sources, CompileErrorTest,
    ::testing::Values(
        CompileCase{"unknown_identifier", "begin\n  x := 1;\nend.", 2, 3, "Unknown identifier 'x'"},
        CompileCase{"missing_semicolon", "var i: Integer;\nbegin\n  i := 1\n  i := 2;\nend.", 4, 3, "';' expected"},
        CompileCase{"type_mismatch", "var i: Integer;\nbegin\n  i := 'text';\nend.", 3, 8, "Incompatible types"},
        CompileCase{"unterminated_string", "begin\n  WriteLn('abc);\nend.", 2, 11, "Unterminated string"},
        CompileCase{"missing_end_dot", "begin\nend", 2, 4, "'.' expected"},
        CompileCase{"wrong_argument_count", "begin\n  WriteLn('a', 'b');\nend.", 2, 3, "Wrong number of arguments"},
        CompileCase{"break_outside_loop", "begin\n  Break;\nend.", 2, 3, "outside of a loop"},
        CompileCase{"var_parameter_needs_variable", "procedure P(var x: Integer); begin end;\nbegin\n  P(1 + 2);\nend.",
                    3, 3, "Variable required"},
        CompileCase{"unknown_member", "var l: TStringList;\nbegin\n  l.Frobnicate;\nend.", 3, 5, "Unknown member"},
        CompileCase{"forward_never_defined", "procedure P; forward;\nbegin\nend.", 1, 11, "forward"},
        CompileCase{"condition_not_boolean", "begin\n  if 1 then WriteLn('x');\nend.", 2, 6,
                    "Boolean expression expected"},
        CompileCase{"duplicate_identifier", "var a: Integer;\n    a: string;\nbegin end.", 2, 5,
                    "Duplicate identifier"},
        CompileCase{"division_by_constant_zero", "const Z = 1 div 0;\nbegin end.", 1, 13, "Division by zero"},
        CompileCase{"unterminated_comment", "begin { open\nend.", 1, 7, "Unterminated comment"},
        CompileCase{"endif_without_if", "begin\n  {$ENDIF}\nend.", 2, 3, "{$ENDIF} without {$IF}"},
        CompileCase{"second_else", "{$IFDEF X}\n{$ELSE}\n{$ELSE}\n{$ENDIF}\nbegin end.", 3, 1, "{$ELSE} without {$IF}"},
        CompileCase{"if_left_open", "begin\n{$IFDEF FPC}\nend.", 2, 1, "{$IF} without {$ENDIF}"},
        CompileCase{"ifdef_without_symbol", "{$IFDEF}\n{$ENDIF}\nbegin end.", 1, 1, "needs a symbol"},
        CompileCase{"unreadable_condition", "{$IF FPC_FULLVERSION >= 30000}\n{$ENDIF}\nbegin end.", 1, 1,
                    "Unsupported condition"},
        CompileCase{"read_only_property", "var l: TStringList;\nbegin\n  l.Count := 3;\nend.", 3, 11, "read-only"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each row is a source that compiles but must stop at run time; proc and pos are the routine
// number and statement position the engine reports. In these cases, statements in the main block
// report proc 0, and Boom, declared after A, reports 2.
struct RunCase {
  const char* name;
  const char* source;
  // Compared for equality with the engine's whole text, including the exception class prefix, so a
  // changed wording fails the test.
  const char* text;  // the whole error text
  int proc;
  int pos;
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class RunErrorTest : public ::testing::TestWithParam<RunCase> {};

// ASSERT_TRUE on compiled comes first, so a source typo shows up as a compile message and not as a
// confusing run-time mismatch.
TEST_P(RunErrorTest, StopsWithTextAndPosition) {
  const RunCase& c = GetParam();
  auto out = runScript(c.source);
  ASSERT_TRUE(out.compiled) << out.compileError.message.toStdString();
  ASSERT_FALSE(out.ran);
  EXPECT_EQ(out.runError.text.toStdString(), c.text);
  EXPECT_EQ(out.runError.proc, c.proc);
  EXPECT_EQ(out.runError.pos, c.pos);
  // logLine joins the parts as text, " at ", proc, ".", pos; for "division_by_zero" that gives
  // "EDivByZero: Division by zero at 0.4".
  EXPECT_EQ(out.runError.logLine().toStdString(),
            std::string(c.text) + " at " + std::to_string(c.proc) + "." + std::to_string(c.pos));
  // What ran before the error stays done.
  EXPECT_EQ(out.lines.value(0).toStdString(), "before");
}

INSTANTIATE_TEST_SUITE_P(
    Sources, RunErrorTest,
    ::testing::Values(
        RunCase{"division_by_zero", "var z: Integer;\nbegin\n  WriteLn('before');\n  z := 0;\n  z := 5 div z;\nend.",
                "EDivByZero: Division by zero", 0, 4},
        RunCase{"string_index_out_of_range",
                "var s: string; c: Char;\nbegin\n  WriteLn('before');\n  s := 'ab';\n  c := s[3];\nend.",
                "ERangeError: Index out of range (3)", 0, 4},
        RunCase{
            "array_index_out_of_range",
            "var a: array[1..3] of Integer; i: Integer;\nbegin\n  WriteLn('before');\n  i := 4;\n  a[i] := 1;\nend.",
            "ERangeError: Index out of range (4)", 0, 4},
        RunCase{"nil_object", "var l: TStringList;\nbegin\n  WriteLn('before');\n  l := nil;\n  l.Add('x');\nend.",
                "EAccessViolation: Access violation: nil object", 0, 4},
        RunCase{"freed_object",
                "var l: TStringList;\nbegin\n  WriteLn('before');\n  l := TStringList.Create;\n  l.Free;\n  "
                "l.Add('x');\nend.",
                "EAccessViolation: Access violation: object was freed", 0, 5},
        RunCase{"bad_conversion", "var i: Integer;\nbegin\n  WriteLn('before');\n  i := StrToInt('12a');\nend.",
                "EConvertError: \"12a\" is an invalid integer", 0, 3},
        RunCase{"uncaught_raise_in_routine",
                "procedure A; begin end;\nprocedure Boom;\nbegin\n  A;\n  raise Exception.Create('boom');\nend;\n"
                "begin\n  WriteLn('before');\n  Boom;\nend.",
                "Exception: boom", 2, 3},
        RunCase{
            "reraise_keeps_first_position",
            "begin\n  WriteLn('before');\n  try\n    raise Exception.Create('x');\n  except\n    raise;\n  end;\nend.",
            "Exception: x", 0, 5},
        RunCase{"string_list_index",
                "var l: TStringList;\nbegin\n  WriteLn('before');\n  l := TStringList.Create;\n  WriteLn(l[0]);\nend.",
                "EStringListError: List index (0) out of bounds", 0, 4},
        RunCase{"deep_recursion",
                "function R(n: Integer): Integer;\nbegin\n  Result := R(n + 1) + 1;\nend;\n"
                "begin\n  WriteLn('before');\n  R(0);\nend.",
                "Stack overflow", 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// 100000 nested parentheses must be refused with a fixed message, and not recursed into until the
// process stack runs out.
TEST(RunLimits, AbsurdNestingIsACompileErrorNotACrash) {
  const QString deep =
      "var i: Integer;\nbegin\n  i := " + QString(100000, '(') + "1" + QString(100000, ')') + ";\nend.";
  auto out = runScript(deep);
  EXPECT_FALSE(out.compiled);
  EXPECT_EQ(out.compileError.message.toStdString(), "Program is nested too deeply");
  // 50000 nested begin blocks take a different parse path; only the failure is checked here, not
  // the message.
  const QString deepBlocks =
      "begin\n" + QString("begin ").repeated(50000) + QString("end; ").repeated(50000) + "\nend.";
  out = runScript(deepBlocks);
  EXPECT_FALSE(out.compiled);
}

// The string doubles on every pass with no exit, so only the engine's size limit ends the loop;
// the error is expected at 0.5.
TEST(RunLimits, RunawayTextGrowthStopsTheScript) {
  auto out = runScript("var s: string;\nbegin\n  WriteLn('before');\n  s := 'ab';\n  while True do s := s + s;\nend.");
  ASSERT_TRUE(out.compiled);
  EXPECT_FALSE(out.ran);
  EXPECT_EQ(out.runError.logLine().toStdString(), "Out of memory at 0.5");
}

TEST(RunLimits, ResizingAnArrayWhoseElementIsInUseDoesNotCrash) {
  // The element passed by reference, or used by `with`, outlives the resize; the writes go
  // to the old element, as the array no longer holds it.
  auto out = runScript(R"(
    type TItem = record Count: Integer; end;
    var items: array of TItem; nums: array of Integer;
    procedure Shrink(var n: Integer);
    begin
      SetLength(nums, 0);
      n := 42;
    end;
    begin
      SetLength(nums, 3);
      Shrink(nums[1]);
      SetLength(items, 2);
      with items[1] do
      begin
        SetLength(items, 0);
        Count := 7;
      end;
      WriteLn(IntToStr(Length(nums)) + ' ' + IntToStr(Length(items)));
    end.)");
  // Both messages are streamed because the script could fail either at compile time or at run
  // time.
  ASSERT_TRUE(out.ran) << out.runError.logLine().toStdString() << out.compileError.message.toStdString();
  // Both arrays end up empty, and the writes to the released elements neither crash nor show up in
  // the arrays.
  EXPECT_EQ(out.lines, QStringList{"0 0"});
}

// Each object is freed before the next is created, yet the run still stops with the object limit,
// so the count that is limited is not just the objects alive at one time.
TEST(RunLimits, ObjectsCreatedWithoutEndStopTheScript) {
  auto out = runScript(
      "var l: TStringList;\nbegin\n  WriteLn('before');\n  while True do\n  begin\n    l := TStringList.Create;\n    "
      "l.Free;\n  end;\nend.");
  ASSERT_TRUE(out.compiled);
  EXPECT_FALSE(out.ran);
  EXPECT_EQ(out.runError.text.toStdString(), "EOutOfMemory: Out of memory: too many objects");
}

// The recursion sits inside try/except, but 'caught' must never be written: a stack overflow ends
// the run and cannot be handled by the script.
TEST(RunLimits, StackOverflowIsNotCaughtByTheScript) {
  auto out = runScript(
      "function R(n: Integer): Integer; begin Result := R(n + 1); end;\n"
      "begin\n  try R(0); except WriteLn('caught'); end;\nend.");
  EXPECT_FALSE(out.ran);
  EXPECT_TRUE(out.lines.isEmpty());
  EXPECT_EQ(out.runError.text.toStdString(), "Stack overflow");
}

// Depth recurses 3000 times before it unwinds, so the engine's stack limit must allow at least
// that many frames.
TEST(RunLimits, RecursionThousandsDeepStillWorks) {
  auto out = runScript(
      "function Depth(n: Integer): Integer;\nbegin\n  if n = 0 then Result := 0 else Result := Depth(n - 1) + "
      "1;\nend;\n"
      "begin\n  WriteLn(IntToStr(Depth(3000)));\nend.");
  ASSERT_TRUE(out.ran) << out.runError.logLine().toStdString();
  EXPECT_EQ(out.lines, QStringList{"3000"});
}

// The loop body has no exit, so only the engine's time limit ends the run; pos is not checked
// because the stopping point inside the loop can vary.
TEST(RunLimits, EndlessLoopStopsAtTheTimeLimit) {
  ScriptEngine engine;
  engine.setTimeLimit(50);
  auto out = runScript("var i: Integer;\nbegin\n  WriteLn('before');\n  while True do Inc(i);\nend.", &engine);
  EXPECT_FALSE(out.ran);
  EXPECT_EQ(out.runError.text.toStdString(), "Script stopped: time limit exceeded");
  EXPECT_EQ(out.runError.proc, 0);
}

// Neither 'caught' nor 'after' may appear: the stop bypasses the except handler and the statements
// that follow it.
TEST(RunLimits, TimeLimitCannotBeCaughtByTheScript) {
  ScriptEngine engine;
  engine.setTimeLimit(30);
  auto out = runScript(
      "procedure Spin; begin while True do ; end;\n"
      "begin\n  try Spin; except WriteLn('caught'); end;\n  WriteLn('after');\nend.",
      &engine);
  EXPECT_FALSE(out.ran);
  EXPECT_TRUE(out.lines.isEmpty());
}

// The host routine starts a thread that calls requestStop while the script spins in repeat until
// False; the stop reports the same text as the time limit.
TEST(RunLimits, StopRequestFromAnotherThreadEndsTheRun) {
  ScriptEngine engine;
  std::thread stopper;
  engine.addHostRoutine("procedure Started;", [&](const QVariantList&) {
    stopper = std::thread([&] { engine.requestStop(); });
    return QVariant();
  });
  auto out = runScript("begin\n  Started;\n  repeat until False;\nend.", &engine);
  // The thread captures engine by reference, and a joinable std::thread must be joined before it
  // is destroyed, so the join comes after the run returns and before engine leaves scope.
  stopper.join();
  EXPECT_FALSE(out.ran);
  EXPECT_EQ(out.runError.text.toStdString(), "Script stopped: time limit exceeded");
}

// z is never assigned, so the first run fails on division by zero; the same engine must then
// compile and run a new script.
TEST(RunLimits, EngineRunsAgainAfterAnError) {
  ScriptEngine engine;
  auto bad = runScript("var z: Integer;\nbegin\n  WriteLn('x');\n  z := 1 div z;\nend.", &engine);
  ASSERT_FALSE(bad.ran);
  ASSERT_TRUE(engine.compile("var s: string;\nbegin\n  s := s + 'fresh';\n  WriteLn(s);\nend."));
  EXPECT_TRUE(engine.run());
}

// Both runs report "x1", so s and n start again at empty and zero on each run and do not carry
// over the values from the previous run.
TEST(RunLimits, GlobalsStartAfreshOnEveryRun) {
  ScriptEngine engine;
  QStringList seen;
  engine.addHostRoutine("procedure Show(s: string);", [&](const QVariantList& a) {
    seen << a[0].toString();
    return QVariant();
  });
  ASSERT_TRUE(
      engine.compile("var s: string; n: Integer;\nbegin\n  s := s + 'x';\n  Inc(n);\n  Show(s + IntToStr(n));\nend."));
  ASSERT_TRUE(engine.run());
  ASSERT_TRUE(engine.run());
  EXPECT_EQ(seen, (QStringList{"x1", "x1"}));
}

}  // namespace
}  // namespace zorva::scripting
