// Arrays of ordinals and floating point numbers keep their elements compactly: each case
// runs one behaviour of such arrays (reads, writes, copies, resizing, references to an
// element, the routines that fill and move memory) and checks what the script printed.
#include "run_script.h"

#include <gtest/gtest.h>

namespace zorva::scripting {
namespace {

// Each case is one whole program, compiled and run on its own. Its name also names the generated
// test, through the generator at the suite's instantiation, so names stay to letters, digits and
// underscores.
struct ArrayCase {
  const char* name;
  // In the wrapping case, 300 stored in a Byte keeps 300 - 256 = 44, and 200 stored in a ShortInt
  // reads as 200 - 256 = -56. In the case that stores each type, 9000000000 only fits because the
  // elements are Int64.
  const char* script;
  // In the SetLength case, growing [10, 11, 12] to five elements keeps a[2] = 12 and adds zeros,
  // giving "12 0 5". Shrinking to one element leaves a[0] = 10 and High 0, giving "10 0".
  const char* printed;  // the lines printed, joined with '|'
};

// In fill_char_and_move, Move copies i[0..2] = 1, 2, 3 into j[1..3], so j is 0, 1, 2, 3 and prints
// "013". The overlapping Move of i[1..3] onto i[0..2] leaves i as 2, 3, 4, 4, which prints "244".
// In the recursion case, Fill(a[4], 4) first runs down to a[0] := 0 and then writes 10, 20, 30 and
// 40 on the way back.
const ArrayCase kArrayCases[] = {
    {"elements_start_at_zero_for_every_element_type",
     "type TColor = (Red, Green, Blue);\n"
     "var b: array of Boolean; i: array[1..3] of Integer; ch: array of Char; e: array[0..1] of TColor;\n"
     "    d: array of Double;\n"
     "begin\n  SetLength(b, 2); SetLength(ch, 1); SetLength(d, 2);\n"
     "  WriteLn(BoolToStr(b[1], True) + ' ' + IntToStr(i[3]) + ' ' + IntToStr(Ord(ch[0])) + ' ' +\n"
     "    IntToStr(Ord(e[1])) + ' ' + FloatToStr(d[1]));\nend.\n",
     "False 0 0 0 0"},
    {"stores_and_reads_each_element_type",
     "type TColor = (Red, Green, Blue);\n"
     "var b: array of Boolean; i: array of Int64; ch: array[0..1] of Char; e: array of TColor;\n"
     "    d: array of Double; s: array[0..0] of Single;\n"
     "begin\n  SetLength(b, 3); SetLength(i, 2); SetLength(e, 2); SetLength(d, 2);\n"
     "  b[2] := True; i[1] := 9000000000; ch[1] := 'z'; e[0] := Blue; d[1] := 2.5; s[0] := 0.5;\n"
     "  WriteLn(BoolToStr(b[2], True) + BoolToStr(b[1], True) + ' ' + IntToStr(i[1]) + ' ' + ch[1] + ' ' +\n"
     "    IntToStr(Ord(e[0])) + ' ' + FloatToStr(d[1] * 2) + ' ' + FloatToStr(s[0] + d[1]));\nend.\n",
     "TrueFalse 9000000000 z 2 5 3"},
    {"small_integer_elements_wrap",
     "var a: array of Byte; w: array[0..0] of ShortInt;\n"
     "begin\n  SetLength(a, 1);\n  a[0] := 300; w[0] := 200;\n"
     "  WriteLn(IntToStr(a[0]) + ' ' + IntToStr(w[0]));\nend.\n",
     "44 -56"},
    {"set_length_keeps_the_elements_that_remain",
     "var a: array of Integer; k: Integer;\n"
     "begin\n  SetLength(a, 3);\n  for k := 0 to 2 do a[k] := k + 10;\n"
     "  SetLength(a, 5);\n  WriteLn(IntToStr(a[2]) + ' ' + IntToStr(a[4]) + ' ' + IntToStr(Length(a)));\n"
     "  SetLength(a, 1);\n  WriteLn(IntToStr(a[0]) + ' ' + IntToStr(High(a)));\nend.\n",
     "12 0 5|10 0"},
    {"literal_arrays_resize_and_index",
     "var a: array of Double;\n"
     "begin\n  a := [1.5, 2, 3.25];\n  SetLength(a, 4);\n  a[3] := a[0] + a[2];\n"
     "  WriteLn(FloatToStr(a[1]) + ' ' + FloatToStr(a[3]));\nend.\n",
     "2 4.75"},
    {"static_arrays_copy_dynamic_arrays_share",
     "var s1, s2: array[0..2] of Integer; d1, d2: array of Boolean;\n"
     "begin\n  s1[0] := 1; s2 := s1; s2[0] := 2;\n"
     "  SetLength(d1, 2); d2 := d1; d2[1] := True;\n"
     "  WriteLn(IntToStr(s1[0]) + IntToStr(s2[0]) + ' ' + BoolToStr(d1[1], True));\nend.\n",
     "12 True"},
    {"typed_constant_arrays",
     "const Primes: array[0..3] of Integer = (2, 3, 5, 7);\n"
     "  Flags: array[1..2] of Boolean = (True, False);\n"
     "  Halves: array[0..1] of Double = (0.5, 1.5);\n"
     "begin\n  WriteLn(IntToStr(Primes[2] + Primes[3]) + ' ' + BoolToStr(Flags[1], True) + ' ' +\n"
     "    FloatToStr(Halves[0] + Halves[1]));\nend.\n",
     "12 True 2"},
    {"element_as_var_argument_is_the_element_itself",
     "var a: array of Integer;\n"
     "procedure SetAndShow(var x: Integer);\nbegin\n  x := 5;\n  WriteLn(IntToStr(a[1]));\n  x := x + 1;\nend;\n"
     "procedure Swap(var x, y: Integer);\nvar t: Integer;\nbegin\n  t := x; x := y; y := t;\nend;\n"
     "begin\n  SetLength(a, 3);\n  a[0] := 7;\n  SetAndShow(a[1]);\n  Swap(a[0], a[1]);\n"
     "  WriteLn(IntToStr(a[0]) + ' ' + IntToStr(a[1]));\nend.\n",
     "5|6 7"},
    {"element_as_var_argument_in_recursion",
     "var a: array[0..4] of Integer;\n"
     "procedure Fill(var x: Integer; n: Integer);\nbegin\n  if n > 0 then Fill(a[n - 1], n - 1);\n  x := n * 10;\nend;\n"
     "begin\n  Fill(a[4], 4);\n"
     "  WriteLn(IntToStr(a[0]) + ' ' + IntToStr(a[1]) + ' ' + IntToStr(a[3]) + ' ' + IntToStr(a[4]));\nend.\n",
     "0 10 30 40"},
    {"in_place_routines_on_elements",
     "var a: array of Integer; c: array of Char; f: array of Double; code: Integer;\n"
     "begin\n  SetLength(a, 2); SetLength(c, 1); SetLength(f, 1);\n"
     "  Inc(a[0]); Inc(a[0], 4); Dec(a[1], 2); c[0] := 'a'; Inc(c[0]);\n"
     "  Val('42', a[1], code); Val('2.5', f[0], code);\n"
     "  WriteLn(IntToStr(a[0]) + ' ' + IntToStr(a[1]) + ' ' + c[0] + ' ' + FloatToStr(f[0]) + ' ' + IntToStr(code));\n"
     "end.\n",
     "5 42 b 2.5 0"},
    {"for_in_reads_every_element",
     "var a: array of Integer; x, sum: Integer;\n"
     "begin\n  SetLength(a, 4);\n  a[0] := 1; a[1] := 2; a[2] := 3; a[3] := 4;\n  sum := 0;\n"
     "  for x in a do sum := sum * 10 + x;\n  WriteLn(IntToStr(sum));\nend.\n",
     "1234"},
    {"fill_char_and_move",
     "var b: array[0..3] of Boolean; i, j: array[0..3] of Integer; k: Integer;\n"
     "begin\n  FillChar(b, SizeOf(b), 1);\n  FillChar(b[2], 2, 0);\n"
     "  for k := 0 to 3 do i[k] := k + 1;\n  Move(i[0], j[1], 3 * SizeOf(Integer));\n"
     "  Move(i[1], i[0], 3 * SizeOf(Integer));\n"
     "  WriteLn(BoolToStr(b[1], True) + BoolToStr(b[2], True) + ' ' + IntToStr(j[0]) + IntToStr(j[1]) +\n"
     "    IntToStr(j[3]) + ' ' + IntToStr(i[0]) + IntToStr(i[2]) + IntToStr(i[3]));\nend.\n",
     "TrueFalse 013 244"},
    {"arrays_of_arrays_of_booleans",
     "var g: array of array of Boolean; r: Integer;\n"
     "begin\n  SetLength(g, 3, 4);\n  g[2][3] := True;\n  r := 0;\n  if g[2][3] and not g[1][3] then r := Length(g[2]);\n"
     "  WriteLn(IntToStr(r));\nend.\n",
     "4"},
};

class ArrayStorageTest : public ::testing::TestWithParam<ArrayCase> {};

TEST_P(ArrayStorageTest, PrintsWhatTheProgramComputes) {
  const ArrayCase& c = GetParam();
  // runScript compiles and runs the source and gathers the printed lines along with the compile
  // and run outcome.
  auto out = testing::runScript(QString::fromUtf8(c.script));
  ASSERT_TRUE(out.compiled) << out.compileError.message.toStdString();
  // logLine gives the run error with its position. That makes a failing case easier to place than
  // the text alone.
  ASSERT_TRUE(out.ran) << out.runError.logLine().toStdString();
  EXPECT_EQ(out.lines.join('|'), QString::fromUtf8(c.printed));
}

// The case's name is returned as the test's name, so each case shows up separately in test output.
INSTANTIATE_TEST_SUITE_P(Arrays, ArrayStorageTest, ::testing::ValuesIn(kArrayCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Indexes outside the array stop the run, for reads, writes and references alike.
TEST(ArrayStorage, IndexesOutsideTheArrayAreRangeErrors) {
  // One read one past the end, a write at -1, index 0 into an array whose low bound is 1, and an
  // Inc on a[1] of a one-element array, which takes a reference to the element.
  const char* const scripts[] = {
      "var a: array of Boolean; b: Boolean;\nbegin\n  SetLength(a, 2);\n  b := a[2];\nend.\n",
      "var a: array of Integer;\nbegin\n  SetLength(a, 2);\n  a[-1] := 1;\nend.\n",
      "var a: array[1..2] of Double;\nbegin\n  a[0] := 1.5;\nend.\n",
      "var a: array of Integer;\nbegin\n  SetLength(a, 1);\n  Inc(a[1]);\nend.\n",
  };
  for (const char* script : scripts) {
    auto out = testing::runScript(QString::fromUtf8(script));
    // All four compile, including the constant index 0 into array[1..2], so each range check
    // happens while the program runs.
    ASSERT_TRUE(out.compiled) << script;
    EXPECT_FALSE(out.ran) << script;
    EXPECT_TRUE(out.runError.text.contains("Index out of range")) << out.runError.text.toStdString();
  }
}

}  // namespace
}  // namespace zorva::scripting
