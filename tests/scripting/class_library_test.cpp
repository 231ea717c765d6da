// The class libraries scripts use: components, colours and fonts.
#include "fpc_program.h"
#include "scripting/graphics_types.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace zorva::scripting {
namespace {

using testing::runScript;

class ClassProgramTest : public ::testing::TestWithParam<const char*> {};

// Each named program is handed to expectFreePascalOutput, which makes all the checks for that
// program.
TEST_P(ClassProgramTest, PrintsWhatFreePascalPrints) { testing::expectFreePascalOutput(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Programs, ClassProgramTest,
                         ::testing::Values("components", "lists", "streams", "bits_collections", "parser"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// Returns an empty string when nothing was printed, so the colour checks compare instead of
// indexing an empty list.
QString lastLine(const testing::ScriptOutcome& out) { return out.lines.isEmpty() ? QString() : out.lines.last(); }

// Freeing form frees panel, and through panel it frees button. Using either one afterwards raises
// EAccessViolation, which the script catches, and freeing button a second time also raises rather
// than ending the run.
TEST(Components, OwnerFreesItsComponentsAndNothingDangles) {
  auto out = runScript(R"(
    var form, panel, button: TComponent;
    begin
      form := TComponent.Create(nil);
      panel := TComponent.Create(form);
      button := TComponent.Create(panel);
      button.Name := 'OK';
      form.Free;
      try
        WriteLn(button.Name);
      except
        on E: EAccessViolation do WriteLn('button freed');
      end;
      try
        WriteLn(IntToStr(panel.ComponentCount));
      except
        on E: EAccessViolation do WriteLn('panel freed');
      end;
      try
        button.Free;  // already freed with its owner
      except
        on E: EAccessViolation do WriteLn('freed twice');
      end;
      WriteLn('end');
    end.)");
  ASSERT_TRUE(out.ran) << out.runError.text.toStdString();
  EXPECT_EQ(out.lines, QStringList({"button freed", "panel freed", "freed twice", "end"}));
}

// Freeing a first takes it out of its owner's list. That leaves a count of 1 with b at index 0. b
// is then freed with form, and setting its Name raises an exception whose class is
// EAccessViolation.
TEST(Components, ComponentFreedFirstLeavesItsOwner) {
  auto out = runScript(R"(
    var form, a, b: TComponent;
    begin
      form := TComponent.Create(nil);
      a := TComponent.Create(form);
      b := TComponent.Create(form);
      a.Free;
      WriteLn(IntToStr(form.ComponentCount) + ' ' + BoolToStr(form.Components[0] = b, True));
      form.Free;
      try b.Name := 'x'; except on E: Exception do WriteLn(E.ClassName); end;
    end.)");
  ASSERT_TRUE(out.ran) << out.runError.text.toStdString();
  EXPECT_EQ(out.lines, QStringList({"1 True", "EAccessViolation"}));
}

// The hard cast compiles, and the check that the owner is a component fails only when the code
// runs. In the second case, a owns b, so b taking a would make a its own owner through b, and
// InsertComponent refuses with EComponentError.
TEST(Components, OwnerMustBeAComponentAndCannotOwnItself) {
  auto notComponent = runScript(
      "var s: TStringList; c: TComponent; begin s := TStringList.Create; "
      "c := TComponent.Create(TComponent(s)); end.");
  ASSERT_TRUE(notComponent.compiled) << notComponent.compileError.message.toStdString();
  EXPECT_FALSE(notComponent.ran);
  EXPECT_TRUE(notComponent.runError.text.startsWith("EInvalidCast")) << notComponent.runError.text.toStdString();

  auto cycle = runScript(
      "var a, b: TComponent; begin a := TComponent.Create(nil); b := TComponent.Create(a); "
      "b.InsertComponent(a); end.");
  EXPECT_FALSE(cycle.ran);
  EXPECT_TRUE(cycle.runError.text.startsWith("EComponentError")) << cycle.runError.text.toStdString();
}

// Delete(0) frees a. owned[0] := a replaces b, which is then freed. Remove(c) frees c. After the
// plain TList is cast and set to own its objects, Clear frees the string list and steps over the
// integer stored as a pointer.
TEST(Lists, ObjectListFreesWhatItOwnsAndOnlyThat) {
  auto out = runScript(R"(
    var owned: TObjectList; a, b, c: TStringList; plain: TList;
    procedure Probe(s: TStringList; const name: string);
    begin
      try s.Add('x'); WriteLn(name + ' alive'); except on E: EAccessViolation do WriteLn(name + ' freed'); end;
    end;
    begin
      owned := TObjectList.Create;
      a := TStringList.Create; b := TStringList.Create; c := TStringList.Create;
      owned.Add(a); owned.Add(b); owned.Add(c);
      owned.Delete(0);
      Probe(a, 'a');
      owned[0] := a;  // replacing an item frees the old one
      Probe(b, 'b');
      owned.Remove(c);
      Probe(c, 'c');
      owned.Free;
      Probe(a, 'a');
      // A plain list made to own its items frees the objects and passes over integers made
      // into pointers.
      plain := TList.Create;
      plain.Add(Pointer(12345));
      a := TStringList.Create;
      plain.Add(a);
      TObjectList(plain).OwnsObjects := True;
      plain.Clear;
      Probe(a, 'a2');
    end.)");
  ASSERT_TRUE(out.ran) << out.compileError.message.toStdString() << out.runError.text.toStdString();
  EXPECT_EQ(out.lines, QStringList({"a freed", "b freed", "c freed", "a freed", "a2 freed"}));
}

// The pointer holds an integer that is not an object, so the cast back to TStringList raises
// EInvalidCast instead of calling Add.
TEST(Lists, PointerCastBackToAnObjectIsChecked) {
  auto out = runScript(R"(
    var l: TList;
    begin
      l := TList.Create;
      l.Add(Pointer(4096));
      TStringList(l[0]).Add('boom');
    end.)");
  ASSERT_TRUE(out.compiled) << out.compileError.message.toStdString();
  EXPECT_FALSE(out.ran);
  EXPECT_EQ(out.runError.text, "EInvalidCast: Invalid type cast");
}

// A compare function that raises leaves the list as it was; a nil one is refused; one that
// answers inconsistently still gives back every item once.
TEST(Lists, SortByTheScriptsCompareFunction) {
  // The nine lists hold "9" down to "1". Boom raises on the first comparison and the order stays
  // 9..1. Liar answers at random and the count is still 9. Sort(nil) raises EAccessViolation.
  auto out = runScript(R"(
    var l: TList; k: Integer; s: string;
    function Boom(Item1, Item2: Pointer): Integer;
    begin
      raise Exception.Create('no order');
    end;
    function Liar(Item1, Item2: Pointer): Integer;
    begin
      Result := Random(3) - 1;
    end;
    procedure Show;
    begin
      s := '';
      for k := 0 to l.Count - 1 do s := s + TStringList(l[k]).Text;
      WriteLn(Trim(s));
    end;
    begin
      l := TList.Create;
      for k := 1 to 9 do
      begin
        l.Add(TStringList.Create);
        TStringList(l[k - 1]).Add(IntToStr(10 - k));
      end;
      try l.Sort(@Boom); except on E: Exception do WriteLn(E.Message); end;
      Show;
      l.Sort(@Liar);
      WriteLn(IntToStr(l.Count));
      try l.Sort(nil); except on E: Exception do WriteLn(E.ClassName); end;
    end.)");
  ASSERT_TRUE(out.ran) << out.compileError.message.toStdString() << out.runError.text.toStdString();
  ASSERT_EQ(out.lines.size(), 4);
  EXPECT_EQ(out.lines[0], "no order");
  // Each list's Text ends with a line break, so the joined string has breaks between the numbers.
  // Splitting on any whitespace compares only the numbers and their order.
  EXPECT_EQ(out.lines[1].split(QRegularExpression("\\s+")), QString("9 8 7 6 5 4 3 2 1").split(' '));
  EXPECT_EQ(out.lines[2], "9");
  EXPECT_EQ(out.lines[3], "EAccessViolation");
}

TEST(Bits, GrowingIsChargedAndNewBitsAreClear) {
  ScriptEngine engine;
  // The limit is 16 << 20 = 16,777,216 bytes. Reaching bit 2,000,000,000 needs over 250 million
  // bytes even at one bit per bit, so the write fails with "Out of memory".
  engine.setMemoryLimit(16 << 20);
  auto huge = runScript("var b: TBits; begin b := TBits.Create; b[2000000000] := True; end.", &engine);
  EXPECT_EQ(huge.runError.text, "Out of memory");
  // A bit that was set, cut off by Size and grown back, reads clear.
  auto out = runScript(R"(
    var b: TBits;
    begin
      b := TBits.Create;
      b[4] := True;
      b.Size := 2;
      b.Size := 8;
      WriteLn(BoolToStr(b[4], True) + ' ' + IntToStr(b.OpenBit));
    end.)");
  ASSERT_TRUE(out.ran) << out.runError.text.toStdString();
  // Size 2 drops bit 4 and Size 8 grows the bits back cleared. So b[4] reads False, and OpenBit,
  // the first clear bit, is 0.
  EXPECT_EQ(out.lines, QStringList({"False 0"}));
}

TEST(Collections, FreedWithTheCollectionAndOnlyTheirOwnItemClass) {
  auto out = runScript(R"(
    var c: TCollection; a: TCollectionItem;
    begin
      c := TCollection.Create(TCollectionItem);
      a := c.Add;
      c.Free;
      try WriteLn(IntToStr(a.ID)); except on E: EAccessViolation do WriteLn('item freed'); end;
    end.)");
  ASSERT_TRUE(out.ran) << out.compileError.message.toStdString() << out.runError.text.toStdString();
  EXPECT_EQ(out.lines, QStringList({"item freed"}));
  // The class passed to TCollection.Create is checked when compiling. A class that is not a
  // TCollectionItem fails with the message below and nothing runs.
  auto wrong = runScript("var c: TCollection; begin c := TCollection.Create(TStringList); end.");
  EXPECT_FALSE(wrong.compiled);
  EXPECT_EQ(wrong.compileError.message, "Class TCollectionItem expected but TStringList found");
}

TEST(Parser, ErrorsTellTheTokenAndWhereItIs) {
  const struct {
    const char* source;
    const char* call;
    const char* message;
  } cases[] = {
      {"'a'#10'  b = 1'", "p.NextToken; p.CheckToken(toInteger)",
       "EParserError: Wrong token type: Integer expected but Symbol found at line 2, column 3"},
      {"'x ''open'", "p.NextToken", "EParserError: Unterminated string at line 1, column 3"},
      {"'#99999'", "p.NextToken", "EParserError: Invalid character code at line 1, column 1"},
      {"'name'", "p.TokenInt", "EParserError: Invalid integer \"name\" at line 1, column 1"},
      {"'w'", "p.CheckTokenSymbol('v')",
       "EParserError: Wrong token symbol: v expected but w found at line 1, column 1"},
  };
  for (const auto& c : cases) {
    // The case's source goes into Create(%1) unquoted, so each source is itself a Pascal string
    // expression, and a # code inside it becomes a character.
    const QString source = QString(R"(
      var p: TParser; s: TStringStream;
      begin
        s := TStringStream.Create(%1);
        p := TParser.Create(s);
        %2;
      end.)")
                               .arg(c.source, c.call);
    auto out = runScript(source);
    ASSERT_TRUE(out.compiled) << c.call << ": " << out.compileError.message.toStdString();
    // The full text is compared, class name and position included, so a change to the wording or
    // to the way positions count breaks these cases.
    EXPECT_EQ(out.runError.text, c.message) << c.call;
  }
}

TEST(Graphics, TextNeedsAGraphicalApplication) {
  // This program runs a QCoreApplication only; shapes still draw, text reports why it cannot.
  auto out = runScript(R"(
    var b: TBitmap;
    begin
      b := TBitmap.Create; b.Width := 4; b.Height := 4;
      b.Canvas.Rectangle(0, 0, 4, 4);
      WriteLn(IntToHex(b.Canvas.Pixels[0, 0], 6));
      b.Canvas.TextOut(0, 0, 'x');
    end.)");
  // The corner pixel lies on the rectangle's outline and reads 000000. Only one line is printed,
  // because TextOut raises before the program ends.
  EXPECT_EQ(out.lines, QStringList({"000000"}));
  EXPECT_EQ(out.runError.text, "EInvalidOperation: Text on a canvas needs a graphical application");
}

// TColor keeps blue in the high byte, so clRed is 0x0000FF and clBlue is 0xFF0000. System colours
// are negative values, and they are compared the way IntToStr prints them.
TEST(Colours, ConstantsHaveDelphisValues) {
  const struct {
    const char* name;
    qint64 value;
  } cases[] = {
      {"clBlack", 0x000000},       {"clMaroon", 0x000080},     {"clGreen", 0x008000},      {"clOlive", 0x008080},
      {"clNavy", 0x800000},        {"clPurple", 0x800080},     {"clTeal", 0x808000},       {"clGray", 0x808080},
      {"clSilver", 0xC0C0C0},      {"clRed", 0x0000FF},        {"clLime", 0x00FF00},       {"clYellow", 0x00FFFF},
      {"clBlue", 0xFF0000},        {"clFuchsia", 0xFF00FF},    {"clAqua", 0xFFFF00},       {"clWhite", 0xFFFFFF},
      {"clNone", 0x1FFFFFFF},      {"clDefault", 0x20000000},  {"clScrollBar", -16777216}, {"clWindow", -16777211},
      {"clWindowText", -16777208}, {"clHighlight", -16777203}, {"clBtnFace", -16777201},   {"clInfoBk", -16777192},
      {"clMenuBar", -16777186},
  };
  for (const auto& c : cases) {
    // Each constant is run as its own program, and its last printed line is compared with the
    // expected decimal value.
    auto out = runScript(QString("var c: TColor; begin c := %1; WriteLn(IntToStr(c)); end.").arg(c.name));
    ASSERT_TRUE(out.ran) << c.name << ": " << out.compileError.message.toStdString();
    EXPECT_EQ(lastLine(out), QString::number(c.value)) << c.name;
  }
}

// RGB(1, 2, 3) puts red in the low byte, so it prints as 030201. Each Get*Value reads its own byte
// of the matching pure colour, giving 255 for all three.
TEST(Colours, RoutinesSplitAndResolveColours) {
  auto out = runScript(R"(
    begin
      WriteLn(IntToHex(RGB(1, 2, 3), 6));
      WriteLn(IntToStr(GetRValue(clRed)) + ' ' + IntToStr(GetGValue(clLime)) + ' ' + IntToStr(GetBValue(clBlue)));
      WriteLn(IntToHex(ColorToRGB(clNavy), 6));
      WriteLn(IntToHex(ColorToRGB(clWindow), 6));
    end.)");
  ASSERT_TRUE(out.ran) << out.compileError.message.toStdString() << out.runError.text.toStdString();
  ASSERT_EQ(out.lines.size(), 4);
  EXPECT_EQ(out.lines[0], "030201");
  EXPECT_EQ(out.lines[1], "255 255 255");
  // An ordinary colour passes through ColorToRGB unchanged.
  EXPECT_EQ(out.lines[2], "800000");
  // No GUI application runs here, so system colours take Windows' classic values.
  EXPECT_EQ(out.lines[3], "FFFFFF");
}

// The host RGB with its string signature is used in place of the library's RGB. Rect, from the
// same library, still works, and its Bottom of 4 prints as "04".
TEST(Colours, AHostRoutineOfTheSameNameTakesThePlaceOfTheLibrarys) {
  ScriptEngine engine;
  ASSERT_TRUE(engine.addHostRoutine("function RGB(s: string): string;",
                                    [](const QVariantList& a) { return QVariant("host " + a[0].toString()); }));
  auto out = runScript("begin WriteLn(RGB('x')); WriteLn(IntToHex(Rect(1, 2, 3, 4).Bottom, 2)); end.", &engine);
  ASSERT_TRUE(out.ran) << out.compileError.message.toStdString() << out.runError.text.toStdString();
  EXPECT_EQ(out.lines, QStringList({"host x", "04"}));
}

TEST(Colours, ToQColorReadsBgrAndSpecialValues) {
  // toQColor swaps the byte order: 0x123456 becomes red 0x56, green 0x34 and blue 0x12, and
  // fromQColor turns that colour back into 0x123456.
  EXPECT_EQ(toQColor(0x0000FF), QColor(255, 0, 0));
  EXPECT_EQ(toQColor(0xFF0000), QColor(0, 0, 255));
  EXPECT_EQ(toQColor(0x123456), QColor(0x56, 0x34, 0x12));
  // clNone maps to a fully transparent colour and clDefault to an invalid QColor, so code on the
  // Qt side can tell them apart from real colours.
  EXPECT_EQ(toQColor(kColorNone).alpha(), 0);
  EXPECT_FALSE(toQColor(kColorDefault).isValid());
  EXPECT_EQ(toQColor(kColorBtnFace), QColor(0xF0, 0xF0, 0xF0));
  EXPECT_EQ(fromQColor(QColor(0x56, 0x34, 0x12)), 0x123456);
}

// A new font is Tahoma at size 8 in clWindowText. With Size 12, Height reads -16, which is 12 × 96
// / 72 as a negative pixel height. [fsBold, fsUnderline] - [fsBold] + [fsStrikeOut] leaves
// Underline and StrikeOut, and Assign copies that along with the name, size and colour.
TEST(Fonts, PropertiesStylesAndAssign) {
  auto out = runScript(R"(
    var f, g: TFont;
    begin
      f := TFont.Create;
      WriteLn(f.Name + ' ' + IntToStr(f.Size) + ' ' + BoolToStr(f.Color = clWindowText, True));
      f.Name := 'Arial';
      f.Size := 12;
      f.Color := clRed;
      f.Style := [fsBold, fsUnderline];
      WriteLn(BoolToStr(fsBold in f.Style, True) + ' ' + BoolToStr(fsItalic in f.Style, True) + ' '
        + IntToStr(f.Height));
      f.Style := f.Style - [fsBold] + [fsStrikeOut];
      g := TFont.Create;
      g.Assign(f);
      WriteLn(g.Name + ' ' + IntToStr(g.Size) + ' ' + IntToHex(g.Color, 6) + ' '
        + BoolToStr(g.Style = [fsUnderline, fsStrikeOut], True));
      try g.Assign(TStringList.Create); except on E: EConvertError do WriteLn(E.Message); end;
      f.Free;
      g.Free;
    end.)");
  ASSERT_TRUE(out.ran) << out.compileError.message.toStdString() << out.runError.text.toStdString();
  EXPECT_EQ(out.lines, QStringList({"Tahoma 8 True", "True False -16", "Arial 12 0000FF True",
                                    "Cannot assign a TStringList to a TFont."}));
}

TEST(Fonts, ToQFontCarriesNameSizeAndStyles) {
  FontObject f;
  f.name = "Courier";
  f.size = 14;
  // The styles are a bit mask with one bit for each FontObject style. Here that is the Bold and
  // StrikeOut bits.
  f.styles = (1u << FontObject::Bold) | (1u << FontObject::StrikeOut);
  int changes = 0;
  f.onChange = [&changes] { ++changes; };
  const QFont q = f.toQFont();
  EXPECT_EQ(q.family(), "Courier");
  EXPECT_EQ(q.pointSize(), 14);
  EXPECT_TRUE(q.bold());
  EXPECT_FALSE(q.italic());
  EXPECT_TRUE(q.strikeOut());
  // changed calls onChange. Building the QFont above did not call it, so the count is exactly 1.
  f.changed();
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace zorva::scripting
