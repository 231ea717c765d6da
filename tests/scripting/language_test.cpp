// Each program in programs/ runs in the engine and must print what the Free Pascal
// compiler's build of the same program printed (the .expected file beside it, made by
// programs/make_expected.sh with fpc -Mdelphi).
#include "fpc_program.h"
#include "run_script.h"
#include "scripting/script_engine.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace zorva::scripting {
namespace {

// Each parameter is a program name under programs/, given to expectFreePascalOutput.
class FpcProgramTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FpcProgramTest, PrintsWhatFreePascalPrints) { testing::expectFreePascalOutput(QString::fromLatin1(GetParam())); }

// The name generator reports each case under its program name. This works because every name here
// uses only letters and underscores, as gtest requires of test names.
INSTANTIATE_TEST_SUITE_P(Programs, FpcProgramTest,
                         ::testing::Values("basics", "strings", "control", "structured", "exceptions", "case_strings",
                                           "stringlist", "conversions", "routines", "misc", "more_routines",
                                           "statement_forms", "integer_edges", "language_forms", "procedural", "nested",
                                           "language_gaps", "str_widths", "library_routines", "float_text",
                                           "date_format_routines", "open_arrays", "conditionals", "class_decls",
                                           "record_methods"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace zorva::scripting

namespace zorva::scripting {
namespace {

// The source starts with a byte order mark (U+FEFF) that the engine must pass over. out is a
// variable handed to an out parameter: Twice sets it to 2 * 2, so the message is x4.
TEST(LanguageDetails, ByteOrderMarkAndDirectiveWordsAsNames) {
  // `on` and `out` are keywords only in handler lists and parameter lists.
  auto out = testing::runScript(QString(QChar(0xFEFF)) + R"(
    var on, out: Integer;
    procedure Twice(out r: Integer; v: Integer); begin r := v * 2; end;
    begin
      on := 2;
      Twice(out, on);
      try
        raise Exception.Create('x' + IntToStr(out));
      except
        on E: Exception do WriteLn(E.Message);
      end;
    end.)");
  ASSERT_TRUE(out.compiled) << out.compileError.message.toStdString();
  ASSERT_TRUE(out.ran) << out.runError.logLine().toStdString();
  EXPECT_EQ(out.lines, QStringList{"x4"});
}

TEST(LanguageDetails, EmptyStatementsAsLoopAndBranchBodies) {
  // The for loop with an empty body leaves i at 3. The if with an empty then-branch leaves n at 0
  // and skips the else, and the repeat loop raises n to 3.
  auto out = testing::runScript(R"(
    var i, n: Integer;
    begin
      n := 0;
      for i := 1 to 3 do ;
      while n > 5 do ;
      if n = 0 then else n := 5;
      if n = 0 then ;
      repeat ; n := n + 1 until n >= 3;
      WriteLn(IntToStr(n) + ' ' + IntToStr(i));
    end.)");
  ASSERT_TRUE(out.compiled) << out.compileError.message.toStdString();
  ASSERT_TRUE(out.ran) << out.runError.logLine().toStdString();
  EXPECT_EQ(out.lines, QStringList{"3 3"});  // as Free Pascal prints it
}

// The empty statement in every place that holds one statement: each once crashed or could
// crash the interpreter when the place kept a null instead of a statement.
class EmptyBodyTest : public ::testing::TestWithParam<const char*> {};

TEST_P(EmptyBodyTest, RunsAndCarriesOn) {
  // The body is put at %1, between the list's creation and its Free. Printing "after" proves that
  // the empty statement ran and control went on to the end.
  auto out = testing::runScript(QString(R"(
    type TR = record X: Integer; end;
    var r1: TR; L: TStringList; n: Integer;
    begin
      L := TStringList.Create;
      n := 1;
      %1
      L.Free;
      WriteLn('after');
    end.)")
                                    .arg(GetParam()));
  ASSERT_TRUE(out.compiled) << out.compileError.message.toStdString();
  ASSERT_TRUE(out.ran) << out.runError.logLine().toStdString();
  EXPECT_EQ(out.lines, QStringList{"after"});
}

// The cases cover with over a record, a class and both; if with and without else; for, while and
// repeat; case with and without else; try-except and try-finally with empty parts; on handlers
// with empty bodies; and blocks holding nothing or only semicolons.
INSTANTIATE_TEST_SUITE_P(
    Places, EmptyBodyTest,
    ::testing::Values("with r1 do;", "with r1, L do ;", "with L do;", "if n = 1 then;", "if n = 1 then else;",
                      "for n := 1 to 2 do;", "while n < 0 do;", "repeat until True;", "case n of 1: ; end;",
                      "case n of 2: ; else end;", "try except end;", "try finally end;",
                      "try raise Exception.Create('x'); except on E: Exception do ; end;",
                      "try raise Exception.Create('x'); except on E: EConvertError do ; else ; end;", "begin end;",
                      "begin ;;; end;"));

TEST(LanguageDetails, EmptyStatementsDoNotShiftErrorPositions) {
  // The ;; line adds no statements either, so the division is statement 4 of routine 0.
  auto out = testing::runScript(R"(
    var n: Integer;
    begin
      n := 0;
      with TStringList.Create do;
      ;;
      n := 10 div n;
    end.)");
  ASSERT_TRUE(out.compiled) << out.compileError.message.toStdString();
  ASSERT_FALSE(out.ran);
  // The main block is statement 1, `n := 0` 2, the `with` 3 and its empty body nothing.
  EXPECT_EQ(out.runError.logLine(), "EDivByZero: Division by zero at 0.4");
}

TEST(NestedRoutines, ErrorsNameTheNestedRoutineAndRecursionHitsTheStackGuard) {
  // Routines are numbered in declaration order, nested ones too: Outer 1, Inner 2, Last 3.
  auto out = testing::runScript(R"(
    procedure Outer(n: Integer);
    var zero: Integer;
      procedure Inner;
      begin
        zero := 0;
        n := n div zero;
      end;
    begin
      Inner;
    end;
    procedure Last; begin end;
    begin
      Outer(1);
    end.)");
  ASSERT_TRUE(out.compiled) << out.compileError.message.toStdString();
  // 2.3 is Inner, routine 2, at its statement 3: Inner's block is 1, zero := 0 is 2, and the
  // division is 3.
  EXPECT_EQ(out.runError.logLine(), "EDivByZero: Division by zero at 2.3");

  // Down recurses with no end; the engine stops it with a Stack overflow run error, and the test
  // process goes on.
  auto deep = testing::runScript(R"(
    procedure Outer;
    var count: Integer;
      procedure Down; begin Inc(count); Down; end;
    begin
      count := 0;
      Down;
    end;
    begin
      Outer;
    end.)");
  ASSERT_TRUE(deep.compiled) << deep.compileError.message.toStdString();
  EXPECT_EQ(deep.runError.text, "Stack overflow");
}

// Forms with no sensible meaning in scripts are refused with a message that says so.
struct RefusedCase {
  // Case label, shown by PrintTo and used as the test name suffix.
  const char* name;
  // Script that must fail to compile.
  const char* source;
  // Fragment that the compile error message must contain.
  const char* message;
};

// gtest calls this to print a failing parameter, so the case shows by its name rather than as raw
// bytes.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedFormTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedFormTest, IsACompileError) {
  auto out = testing::runScript(GetParam().source);
  ASSERT_FALSE(out.compiled);
  // Only a fragment is checked, so the rest of the message is free to differ.
  EXPECT_TRUE(out.compileError.message.contains(GetParam().message)) << out.compileError.message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedFormTest,
    ::testing::Values(
        RefusedCase{"untyped_var_parameter", "procedure P(var x); begin end; begin end.", "Untyped parameter 'x'"},
        RefusedCase{"fillchar_on_string", "var s: string; begin FillChar(s, 3, 65); end.", "StringOfChar"},
        RefusedCase{"move_between_types",
                    "var a: array[0..3] of Integer; b: array[0..3] of string; begin Move(a, b, 4); end.",
                    "Move copies between arrays of one element type"},
        RefusedCase{"setlength_of_open_array",
                    "procedure P(var a: array of Integer); begin SetLength(a, 2); end; begin end.",
                    "open array parameter"},
        RefusedCase{"enumeration_values_descend", "type T = (a = 5, b = 2); begin end.", "must ascend"},
        RefusedCase{"set_constant_of_texts", "const S = ['ab', 'cd']; begin end.", "Constant expression expected"},
        RefusedCase{"integer_divided_in_place", "var i: Integer; begin i /= 2; end.", "Incompatible types"}),
    [](const auto& info) { return std::string(info.param.name); });

// A procedural type over the script's own types lives with its program: programs compiled
// one after another, each with its own record type, never meet the types of one that is gone
// (the sanitizer build sees any use of a freed type).
TEST(ProceduralTypes, TypesOfAProgramDoNotOutliveIt) {
  // Each round makes a fresh engine, compiles its own R and P, and adds k + 1 to v.x, which starts
  // at 0, so the rounds print 1, 2 and 3.
  for (int k = 0; k < 3; ++k) {
    ScriptEngine engine;
    auto out = testing::runScript(QString(R"(
      type R = record x: Integer; end;
           P = procedure(var r: R);
      var h: P; v: R;
      procedure Bump(var r: R); begin r.x := r.x + %1; end;
      begin h := @Bump; h(v); WriteLn(IntToStr(v.x)); end.)")
                                      .arg(k + 1),
                                  &engine);
    ASSERT_TRUE(out.ran) << out.compileError.message.toStdString() << out.runError.text.toStdString();
    EXPECT_EQ(out.lines, QStringList{QString::number(k + 1)});
  }
}

TEST(LanguageDetails, HaltWithACodeAndFailedAssertionsEndTheRunWithAnError) {
  // Halt(3) ends the run after 'a', so 'b' is never printed. 0.3 is the main program at statement
  // 3, counting the block as 1 and the first WriteLn as 2.
  auto halted = testing::runScript("begin WriteLn('a'); Halt(3); WriteLn('b'); end.");
  ASSERT_TRUE(halted.compiled) << halted.compileError.message.toStdString();
  EXPECT_FALSE(halted.ran);
  EXPECT_EQ(halted.lines, QStringList{"a"});
  EXPECT_EQ(halted.runError.logLine(), "Script halted with exit code 3 at 0.3");

  // The first Assert carries a message and is caught by its on handler. The bare Assert(False) is
  // not caught, so it ends the run with the default text.
  auto asserted = testing::runScript(R"(
    begin
      try
        Assert(1 > 2, 'numbers are broken');
      except
        on E: EAssertionFailed do WriteLn(E.ClassName + ': ' + E.Message);
      end;
      Assert(False);
    end.)");
  ASSERT_TRUE(asserted.compiled) << asserted.compileError.message.toStdString();
  EXPECT_EQ(asserted.lines, QStringList{"EAssertionFailed: numbers are broken"});
  EXPECT_EQ(asserted.runError.text, "EAssertionFailed: Assertion failed");
}

TEST(LanguageDetails, CommentsAndLiteralsOfEveryForm) {
  // $FF is 255, and Big is above the 32-bit range yet kept whole. A doubled quote inside a string
  // is one quote, #33 and #$3F append ! and ?, and 1.5e2 prints as 150.
  auto out = testing::runScript(R"(
    { brace comment }
    (* paren comment
       over lines *)
    const Hex = $FF; Big = 5000000000; Text = 'it''s' + #33#$3F;
    begin // line comment
      WriteLn(IntToStr(Hex) + ' ' + IntToStr(Big) + ' ' + Text + ' ' + FloatToStr(1.5e2));
    end.)");
  ASSERT_TRUE(out.ran) << out.compileError.message.toStdString();
  EXPECT_EQ(out.lines, QStringList{"255 5000000000 it's!? 150"});
}

}  // namespace
}  // namespace zorva::scripting
