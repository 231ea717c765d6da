// Each program in programs/ runs in the engine and must print what the Free Pascal
// compiler's build of the same program printed (the .expected file beside it, made by
// programs/make_expected.sh with fpc -Mdelphi).
#include "run_script.h"
#include "scripting/script_engine.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace zorva::scripting {
namespace {

QString readText(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(f.readAll());
}

class FpcProgramTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FpcProgramTest, PrintsWhatFreePascalPrints) {
  const QString base = QString(ZORVA_SCRIPT_PROGRAMS) + "/" + GetParam();
  const QString source = readText(base + ".pas");
  ASSERT_FALSE(source.isEmpty()) << "missing " << base.toStdString() << ".pas";
  QFile expectedFile(base + ".expected");
  ASSERT_TRUE(expectedFile.exists()) << "missing " << base.toStdString() << ".expected";
  QStringList expected = readText(base + ".expected").split('\n');
  if (!expected.isEmpty() && expected.last().isEmpty()) expected.removeLast();

  testing::ScriptOutcome out = testing::runScript(source);
  ASSERT_TRUE(out.compiled) << out.compileError.line << ":" << out.compileError.column << ": "
                            << out.compileError.message.toStdString();
  EXPECT_TRUE(out.ran) << out.runError.logLine().toStdString();
  const qsizetype n = std::max(expected.size(), out.lines.size());
  for (qsizetype k = 0; k < n; ++k) {
    EXPECT_EQ(k < expected.size() ? expected[k].toStdString() : std::string("<none>"),
              k < out.lines.size() ? out.lines[k].toStdString() : std::string("<none>"))
        << "line " << k + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, FpcProgramTest,
                         ::testing::Values("basics", "strings", "control", "structured", "exceptions", "case_strings",
                                           "stringlist", "conversions", "routines", "misc", "more_routines",
                                           "statement_forms", "integer_edges", "language_forms", "procedural",
                                           "nested"));

}  // namespace
}  // namespace zorva::scripting

namespace zorva::scripting {
namespace {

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

INSTANTIATE_TEST_SUITE_P(
    Places, EmptyBodyTest,
    ::testing::Values("with r1 do;", "with r1, L do ;", "with L do;", "if n = 1 then;", "if n = 1 then else;",
                      "for n := 1 to 2 do;", "while n < 0 do;", "repeat until True;", "case n of 1: ; end;",
                      "case n of 2: ; else end;", "try except end;", "try finally end;",
                      "try raise Exception.Create('x'); except on E: Exception do ; end;",
                      "try raise Exception.Create('x'); except on E: EConvertError do ; else ; end;", "begin end;",
                      "begin ;;; end;"));

TEST(LanguageDetails, EmptyStatementsDoNotShiftErrorPositions) {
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
  EXPECT_EQ(out.runError.logLine(), "EDivByZero: Division by zero at 2.3");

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

TEST(LanguageDetails, CommentsAndLiteralsOfEveryForm) {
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
