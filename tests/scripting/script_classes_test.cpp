// Classes a script declares: what goes wrong with them stops the run with the error a Delphi
// programmer expects (an access violation for a freed object, EAbstractError), never a
// crash; their objects' fields count against the memory budget; classes the engine cannot
// derive from are compile errors that say why.
#include "run_script.h"

#include <gtest/gtest.h>

namespace zorva::scripting {
namespace {

using testing::runScript;

// A shared prefix of types and method bodies with no program block, so each case's body adds its
// own var section and main block; Sum is virtual so the freed-object cases also cover virtual
// dispatch.
const char* const kPoint =
    "type\n"
    "  TPoint3 = class\n"
    "    X, Y: Integer;\n"
    "    Tag: string;\n"
    "    procedure Move(dx: Integer);\n"
    "    function Sum: Integer; virtual;\n"
    "  end;\n"
    "procedure TPoint3.Move(dx: Integer); begin X := X + dx; end;\n"
    "function TPoint3.Sum: Integer; begin Result := X + Y; end;\n";

// One script that must compile and then stop; text is compared whole with runError.text, not as a
// substring.
struct RunCase {
  const char* name;
  const char* body;  // after kPoint; declares its own variables
  const char* text;  // the whole error text
};

// Lets googletest print a failing case by its name alone.
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class ScriptClassRunErrorTest : public ::testing::TestWithParam<RunCase> {};

// Every body prints 'before' ahead of the failing statement; finding it as the first line shows
// the run got that far before it stopped. value(0) gives an empty string when nothing was printed.
TEST_P(ScriptClassRunErrorTest, StopsTheRunWithTheError) {
  const RunCase& c = GetParam();
  auto out = runScript(QString(kPoint) + c.body);
  ASSERT_TRUE(out.compiled) << out.compileError.line << ": " << out.compileError.message.toStdString();
  ASSERT_FALSE(out.ran);
  EXPECT_EQ(out.runError.text.toStdString(), c.text);
  EXPECT_EQ(out.lines.value(0).toStdString(), "before");
}

// In destructor_raises_and_frees the first Free raises inside Destroy and the except swallows it,
// yet the object counts as freed, so the second Free stops the run. The hard-cast case compiles
// and ends at run time with EInvalidCast.
INSTANTIATE_TEST_SUITE_P(
    Sources, ScriptClassRunErrorTest,
    ::testing::Values(
        RunCase{"field_after_free",
                "var p: TPoint3;\nbegin\n  p := TPoint3.Create;\n  WriteLn('before');\n  p.Free;\n  p.X := 3;\nend.",
                "EAccessViolation: Access violation: object was freed"},
        RunCase{"method_after_free",
                "var p: TPoint3;\nbegin\n  p := TPoint3.Create;\n  WriteLn('before');\n  p.Free;\n  p.Move(1);\nend.",
                "EAccessViolation: Access violation: object was freed"},
        RunCase{"virtual_after_free",
                "var p: TPoint3; n: Integer;\nbegin\n  p := TPoint3.Create;\n  WriteLn('before');\n  p.Free;\n"
                "  n := p.Sum;\nend.",
                "EAccessViolation: Access violation: object was freed"},
        RunCase{"free_twice",
                "var p: TPoint3;\nbegin\n  p := TPoint3.Create;\n  WriteLn('before');\n  p.Free;\n  p.Free;\nend.",
                "EAccessViolation: Access violation: object was freed"},
        RunCase{"nil_field", "var p: TPoint3;\nbegin\n  WriteLn('before');\n  p := nil;\n  p.Y := 1;\nend.",
                "EAccessViolation: Access violation: nil object"},
        RunCase{"field_of_another_class_through_a_hard_cast",
                "var p: TPoint3; l: TStringList;\nbegin\n  WriteLn('before');\n  l := TStringList.Create;\n"
                "  p := TPoint3(l);\n  p.Move(1);\nend.",
                "EInvalidCast: Invalid type cast"},
        RunCase{"abstract_call_uncaught",
                "type TA = class procedure Run; virtual; abstract; end;\nvar a: TA;\nbegin\n  WriteLn('before');\n"
                "  a := TA.Create;\n  a.Run;\nend.",
                "EAbstractError: Abstract method called"},
        RunCase{"destructor_raises_and_frees",
                "type TD = class destructor Destroy; override; end;\n"
                "destructor TD.Destroy; begin raise Exception.Create('in destroy'); end;\n"
                "var d: TD;\nbegin\n  WriteLn('before');\n  d := TD.Create;\n  try d.Free; except end;\n"
                "  d.Free;\nend.",
                "EAccessViolation: Access violation: object was freed"}),
    [](const auto& info) { return std::string(info.param.name); });

// One source that must be refused; message is a part of the compile error, matched with contains.
struct CompileCase {
  const char* name;
  const char* source;
  const char* message;  // a part of the message
};

void PrintTo(const CompileCase& c, std::ostream* os) { *os << c.name; }

class ScriptClassCompileErrorTest : public ::testing::TestWithParam<CompileCase> {};

// A positive line shows the error points into the source rather than at no position.
TEST_P(ScriptClassCompileErrorTest, IsRefusedWithItsReason) {
  const CompileCase& c = GetParam();
  auto out = runScript(c.source);
  ASSERT_FALSE(out.compiled);
  EXPECT_TRUE(out.compileError.message.contains(c.message)) << out.compileError.message.toStdString();
  EXPECT_GT(out.compileError.line, 0);
}

// The first two cases refuse engine classes as bases: TStream outright, and TFileStream when the
// derived constructor does not supply its constructor's arguments. The remaining cases cover
// declarations and bodies that do not match, members used where they are not allowed, and a record
// that contains itself.
INSTANTIATE_TEST_SUITE_P(
    Sources, ScriptClassCompileErrorTest,
    ::testing::Values(
        CompileCase{"abstract_engine_class", "type TMine = class(TStream) end;\nbegin end.",
                    "cannot derive from TStream"},
        CompileCase{"engine_constructor_needs_arguments",
                    "type TMine = class(TFileStream) constructor Create; end;\nconstructor TMine.Create; begin end;\n"
                    "begin end.",
                    "needs its constructor's arguments"},
        CompileCase{"method_not_implemented", "type TA = class procedure Run; end;\nbegin end.",
                    "Unsatisfied forward declaration 'TA.Run'"},
        CompileCase{"method_not_declared", "type TA = class end;\nprocedure TA.Run; begin end;\nbegin end.",
                    "not declared in class TA"},
        CompileCase{"class_reference_type", "type TA = class end;\n  TAClass = class of TA;\nbegin end.",
                    "'class of'"},
        CompileCase{"abstract_not_virtual", "type TA = class procedure Run; abstract; end;\nbegin end.",
                    "must be virtual"},
        CompileCase{"read_only_property",
                    "type TA = class FX: Integer; property X: Integer read FX; end;\nvar a: TA;\n"
                    "begin a := TA.Create; a.X := 1; end.",
                    "read-only"},
        CompileCase{"unknown_property_reader", "type TA = class property X: Integer read FX; end;\nbegin end.",
                    "Unknown field or method 'FX'"},
        CompileCase{"forward_class_never_defined", "type TA = class;\nbegin end.", "Forward class 'TA'"},
        CompileCase{"inherited_outside_method", "begin\n  inherited;\nend.", "only allowed in a method"},
        CompileCase{"field_in_class_method",
                    "type TA = class FX: Integer; class function Get: Integer; end;\n"
                    "class function TA.Get: Integer; begin Result := FX; end;\nbegin end.",
                    "class method"},
        CompileCase{"unknown_member", "type TA = class end;\nvar a: TA;\nbegin a := TA.Create; a.Nope; end.",
                    "Unknown member 'Nope'"},
        CompileCase{"record_holding_itself", "type TR = record A: Integer; Again: TR; end;\nbegin end.",
                    "cannot contain itself"},
        CompileCase{"record_method_not_declared",
                    "type TR = record A: Integer; end;\nprocedure TR.Run; begin end;\nbegin end.",
                    "not declared in record TR"},
        CompileCase{"record_method_not_implemented", "type TR = record procedure Run; end;\nbegin end.",
                    "Unsatisfied forward declaration"}),
    [](const auto& info) { return std::string(info.param.name); });

// An object's fields are charged when it is made: objects with a large array field stop
// the run at its budget, while the same number of small objects fits.
TEST(ScriptClassMemory, FieldsOfObjectsCountAgainstTheBudget) {
  // %1 is the number of objects made, each kept referenced through the Next chain from head. Each
  // object holds 100 000 Integers, about 800 KB at 8 bytes each: 100 objects need about 80 MB, and
  // 10 need about 8 MB.
  const QString source =
      "type TBig = class Data: array[0..99999] of Integer; Next: TBig; end;\n"
      "var head, b: TBig; i: Integer;\n"
      "begin\n"
      "  head := nil;\n"
      "  for i := 1 to %1 do begin b := TBig.Create; b.Next := head; head := b; end;\n"
      "  WriteLn('made');\n"
      "end.";
  ScriptEngine engine;
  // 16 << 20 is 16 MiB, or 16 777 216 bytes: room for about 20 such objects, so 100 must stop and
  // 10 must fit.
  engine.setMemoryLimit(int64_t{16} << 20);
  auto big = runScript(source.arg(100), &engine);
  ASSERT_TRUE(big.compiled) << big.compileError.message.toStdString();
  EXPECT_FALSE(big.ran);
  EXPECT_EQ(big.runError.text.toStdString(), "Out of memory");

  // A separate engine with the same budget runs the small case, so nothing from the stopped run is
  // involved.
  ScriptEngine again;
  again.setMemoryLimit(int64_t{16} << 20);
  auto fits = runScript(source.arg(10), &again);
  EXPECT_TRUE(fits.ran) << fits.runError.logLine().toStdString();
  EXPECT_EQ(fits.lines.value(0).toStdString(), "made");
}

// Freeing objects as it goes, a script may make far more of them over a run than its
// budget would hold at once: what Free releases is measured as gone.
TEST(ScriptClassMemory, FreedObjectsLetTheirFieldsGo) {
  // 200 objects of about 800 KB each make some 160 MB over the run, but only one is alive at a
  // time, well under the 16 MiB budget.
  ScriptEngine engine;
  engine.setMemoryLimit(int64_t{16} << 20);
  auto out = runScript(
      "type TBig = class Data: array[0..99999] of Integer; end;\n"
      "var b: TBig; i: Integer;\n"
      "begin\n"
      "  for i := 1 to 200 do begin b := TBig.Create; b.Data[5] := i; b.Free; end;\n"
      "  WriteLn('done');\n"
      "end.",
      &engine);
  // A failure here would mean that the fields of freed objects stayed charged.
  EXPECT_TRUE(out.ran) << out.runError.logLine().toStdString();
  EXPECT_EQ(out.lines.value(0).toStdString(), "done");
}

// Free called through a TObject reference runs the destructor of the object's own class;
// objects a script leaks go with the run, and the engine runs again.
TEST(ScriptClassLifetime, FreeRunsTheMostDerivedDestructor) {
  // The source is compiled once and run twice. The output is the same both times and holds only
  // the B and A of the freed object, so the leaked TB's destructor is not run when the run ends.
  ScriptEngine engine;
  const QString source =
      "type TA = class destructor Destroy; override; end;\n"
      "  TB = class(TA) destructor Destroy; override; end;\n"
      "destructor TA.Destroy; begin WriteLn('A'); inherited; end;\n"
      "destructor TB.Destroy; begin WriteLn('B'); inherited Destroy; end;\n"
      "var o: TObject; leak: TA;\n"
      "begin\n"
      "  o := TB.Create;\n"
      "  o.Free;\n"
      "  leak := TB.Create;\n"
      "end.";
  QStringList lines;
  engine.addHostRoutine("procedure WriteLn(s: string);", [&lines](const QVariantList& a) {
    lines << a[0].toString();
    return QVariant();
  });
  ASSERT_TRUE(engine.compile(source)) << engine.compileError().message.toStdString();
  for (int run = 0; run < 2; ++run) {
    lines.clear();
    ASSERT_TRUE(engine.run()) << engine.runError().logLine().toStdString();
    // B comes before A because TB.Destroy writes first and then calls inherited; Free through o,
    // declared as TObject, still reached TB.Destroy.
    EXPECT_EQ(lines, QStringList({"B", "A"}));
  }
}

// A constructor that raises leaves no usable object: the exception reaches the caller.
TEST(ScriptClassLifetime, ConstructorThatRaisesPassesTheException) {
  // The constructor raises for -1, so the assignment to a never happens: the except prints the
  // message, and a is still the nil it was set to, so the script prints True.
  auto out = runScript(
      "type TA = class constructor Create(n: Integer); end;\n"
      "constructor TA.Create(n: Integer); begin if n < 0 then raise Exception.Create('negative'); end;\n"
      "var a: TA;\n"
      "begin\n"
      "  a := nil;\n"
      "  try a := TA.Create(-1); except on E: Exception do WriteLn(E.Message); end;\n"
      "  WriteLn(BoolToStr(a = nil, True));\n"
      "end.");
  ASSERT_TRUE(out.ran) << out.compileError.message.toStdString() << out.runError.logLine().toStdString();
  EXPECT_EQ(out.lines, QStringList({"negative", "True"}));
}

}  // namespace
}  // namespace zorva::scripting
