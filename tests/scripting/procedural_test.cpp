// Procedural values: what scripts may do with them, the errors they get, and a host routine
// running a script's handler through callProcedural the way a form's event does.
#include "run_script.h"
#include "scripting/nodes.h"
#include "scripting/procedural.h"
#include "scripting/script_engine.h"

#include <gtest/gtest.h>

namespace zorva::scripting {
namespace {

using testing::runScript;

// One script fragment that must not compile; name labels the generated test, and message need only
// be a substring of the compile error.
struct ErrorCase {
  const char* name;
  const char* body;
  const char* message;  // a part of the compile error
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class ProceduralCompileErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ProceduralCompileErrorTest, IsRefused) {
  // QString::arg replaces both %1 markers, so each body is compiled twice: once inside Outer,
  // where the nested Inner is in scope, and once in the main block.
  const QString source = QString(R"(
    type TProc = procedure(x: Integer); TFunc = function(a, b: Integer): Integer;
    var P: TProc; F: TFunc; X: Integer;
    procedure Show(x: Integer); begin end;
    procedure ShowRef(var x: Integer); begin end;
    function Add(a, b: Integer): Integer; begin Result := a + b; end;
    function Seven: Integer; begin Result := 7; end;
    procedure Outer; procedure Inner(x: Integer); begin end; begin %1 end;
    begin
      %1
    end.)")
                             .arg(GetParam().body);
  auto out = runScript(source);
  // Only a refused compile passes; a source that compiles fails here before the message is
  // checked.
  ASSERT_FALSE(out.compiled);
  EXPECT_TRUE(out.compileError.message.contains(GetParam().message)) << out.compileError.message.toStdString();
}

// The first four cases each differ from TProc or TFunc in one point: a result that is present or
// missing, a parameter that is missing, or a var parameter where a value one is wanted. The last
// case shows that a plain call to Show also needs its argument.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProceduralCompileErrorTest,
    ::testing::Values(ErrorCase{"function_into_procedure", "P := @Add;", "does not match 'TProc'"},
                      ErrorCase{"parameterless_into_procedure", "P := @Seven;", "does not match 'TProc'"},
                      ErrorCase{"procedure_into_function", "F := @Show;", "does not match 'TFunc'"},
                      ErrorCase{"var_parameter_differs", "P := @ShowRef;", "does not match 'TProc'"},
                      ErrorCase{"value_into_integer", "X := @Show;", "Incompatible types"},
                      ErrorCase{"too_few_arguments", "P := @Show; P;", "Wrong number of arguments"},
                      ErrorCase{"wrong_argument_type", "P := @Show; P('text');", "Incompatible types"},
                      ErrorCase{"address_of_variable", "P := @X;", "'@' needs a procedure or function"},
                      ErrorCase{"nested_routine", "P := @Inner;", "Nested routine 'Inner' cannot be used"},
                      ErrorCase{"routine_without_arguments", "Show;", "Wrong number of arguments"}),
    [](const auto& info) { return std::string(info.param.name); });

// Clicked is an ordinary procedure, yet it goes into an 'of object' type both by bare name and
// through @, and that value goes into TNotifyEvent; each call receives L, so both lines name its
// class.
TEST(Procedural, NotifyEventAndOfObjectHoldScriptProcedures) {
  auto out = runScript(R"(
    type TEvent = procedure(Sender: TObject) of object;
    var E: TEvent; N: TNotifyEvent; L: TStringList;
    procedure Clicked(Sender: TObject); begin WriteLn(Sender.ClassName); end;
    begin
      L := TStringList.Create;
      E := Clicked;
      N := E;
      N(L);
      E := @Clicked;
      E(L);
      L.Free;
    end.)");
  ASSERT_TRUE(out.ran) << out.compileError.message.toStdString() << out.runError.logLine().toStdString();
  EXPECT_EQ(out.lines, (QStringList{"TStringList", "TStringList"}));
}

// P is a global procedural variable that is never assigned, so it starts as nil; calling it stops
// the run, and logLine appends the position to the exception class and message.
TEST(Procedural, CallingNilStopsTheRunWithAccessViolation) {
  auto out = runScript(R"(
    var P: procedure(x: Integer);
    begin
      P(1);
    end.)");
  ASSERT_TRUE(out.compiled) << out.compileError.message.toStdString();
  ASSERT_FALSE(out.ran);
  EXPECT_EQ(out.runError.logLine(), "EAccessViolation: Access violation: nil procedure called at 0.2");
}

// A host routine that fires a script's handler, as a control fires its event: with the
// sender, possibly several times, from inside another host call, with a handler that raises.
class CallProceduralTest : public ::testing::Test {
 protected:
  ScriptEngine engine;
  QStringList lines;
  // Messages of the ScriptErrors that Fire swallowed, as 'Class: message', in the order they were
  // raised.
  QStringList caught;

  void SetUp() override {
    // Scripts call WriteLn, so it must exist before they compile; each call appends to lines.
    engine.addHostRoutine("procedure WriteLn(s: string);", [this](const QVariantList& a) {
      lines << a[0].toString();
      return QVariant();
    });
    QString error;
    ASSERT_TRUE(engine.addNativeRoutine(
        "procedure Fire(Handler: TNotifyEvent; Sender: TObject; Times: Integer);",
        [this](RunContext& c, std::vector<Value>& a) {
          // Calls the handler Times times; a count of zero or below makes no call.
          for (int64_t k = 0; k < a[2].i; ++k) {
            try {
              // A nil handler raises an access violation here, just as a script calling nil does,
              // and the catch below records it.
              callProcedural(c, a[0], {Value::ofObject(a[1].obj)});
            } catch (const ScriptError& e) {
              // The catch is per call, so a handler that raises does not stop the remaining calls
              // or unwind into the script that called Fire.
              caught << e.className + ": " + e.message;
            }
          }
          return Value();
        },
        &error))
        << error.toStdString();
    ASSERT_TRUE(engine.addNativeRoutine(
        "function Ask(Handler: function(var Text: string; Times: Integer): Integer): string;",
        [](RunContext& c, std::vector<Value>& a) {
          // callProceduralInOut writes the handler's var parameters back into args: with Repeat_,
          // 'ab' three times becomes 'ababab' and the result is 6, so Ask returns 'ababab 6'.
          std::vector<Value> args{Value::ofString("ab"), Value::ofInt(3)};
          const Value r = callProceduralInOut(c, a[0], args);
          return Value::ofString(args[0].s + " " + QString::number(r.i));
        },
        &error))
        << error.toStdString();
  }

  // Fatal assertions here end only this helper, so after a failed compile or run the caller's
  // expectations still report the wrong output.
  void run(const char* source) {
    ASSERT_TRUE(engine.compile(source)) << engine.compileError().message.toStdString();
    ASSERT_TRUE(engine.run()) << engine.runError().logLine().toStdString();
  }
};

// hits starts at 0, each call gets a fresh local and increments hits, and after Fire returns the
// script sees 2: the handler ran on the same run's globals.
TEST_F(CallProceduralTest, RunsTheHandlerWithItsSenderInsideTheRun) {
  run(R"(
    var L: TStringList; hits: Integer;
    procedure Clicked(Sender: TObject);
    var local: string;
    begin
      local := 'hit ' + IntToStr(hits);
      Inc(hits);
      WriteLn(local + ' ' + Sender.ClassName + ' ' + IntToStr(TStringList(Sender).Count));
    end;
    begin
      L := TStringList.Create;
      L.Add('x');
      Fire(@Clicked, L, 2);
      WriteLn('after ' + IntToStr(hits));
    end.)");
  EXPECT_EQ(lines, (QStringList{"hit 0 TStringList 1", "hit 1 TStringList 1", "after 2"}));
  EXPECT_TRUE(caught.isEmpty());
}

// Trace: the first Outer sees depth 0, so mine is 40 and Inner prints 'inner at 1'; the second
// Outer sees depth 1, giving 41 and 'inner at 2'. Fire(nil, nil, 1) adds the third caught entry.
TEST_F(CallProceduralTest, HandlersFireReentrantlyAndTheirExceptionsReachTheHost) {
  // The handler fires another handler from inside its own host call; the inner one raises,
  // the host catches it, and every frame is where it was afterwards.
  run(R"(
    var depth: Integer;
    procedure Inner(Sender: TObject);
    begin
      WriteLn('inner at ' + IntToStr(depth));
      raise Exception.Create('from inner');
    end;
    procedure Outer(Sender: TObject);
    var mine: Integer;
    begin
      mine := 40 + depth;
      Inc(depth);
      Fire(@Inner, Sender, 1);
      WriteLn('outer keeps ' + IntToStr(mine));
    end;
    begin
      Fire(@Outer, nil, 2);
      Fire(nil, nil, 1);
      WriteLn('main done ' + IntToStr(depth));
    end.)");
  EXPECT_EQ(lines, (QStringList{"inner at 1", "outer keeps 40", "inner at 2", "outer keeps 41", "main done 2"}));
  EXPECT_EQ(caught, (QStringList{"Exception: from inner", "Exception: from inner",
                                 "EAccessViolation: Access violation: nil procedure called"}));
}

TEST_F(CallProceduralTest, FunctionResultsAndVarParametersComeBack) {
  run(R"(
    function Repeat_(var Text: string; Times: Integer): Integer;
    var k: Integer; s: string;
    begin
      s := '';
      for k := 1 to Times do s := s + Text;
      Text := s;
      Result := Length(s);
    end;
    begin
      WriteLn(Ask(@Repeat_));
    end.)");
  EXPECT_EQ(lines, QStringList{"ababab 6"});
}

// proceduralType returns one shared Type per signature: parameter names do not count, but the var
// flag and the presence of a result do. A single TObject parameter with no result is
// notifyEventType.
TEST(ProceduralTypes, EqualSignaturesShareOneType) {
  Type* obj = BuiltinClasses::instance().tobject->type;
  Type* integer = BuiltinTypes::instance().integer;
  EXPECT_EQ(proceduralType({{"Sender", obj, false}}, nullptr), notifyEventType());
  Type* f = proceduralType({{"a", integer, false}}, integer);
  EXPECT_EQ(proceduralType({{"other", integer, false}}, integer), f);
  EXPECT_NE(proceduralType({{"a", integer, true}}, integer), f);
  EXPECT_NE(proceduralType({{"a", integer, false}}, nullptr), f);
  EXPECT_TRUE(sameSignature(f, f));
  EXPECT_FALSE(sameSignature(f, notifyEventType()));
}

}  // namespace
}  // namespace zorva::scripting
