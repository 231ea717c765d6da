// The class libraries scripts use: components, colours and fonts.
#include "fpc_program.h"
#include "scripting/graphics_types.h"

#include <gtest/gtest.h>

namespace zorva::scripting {
namespace {

using testing::runScript;

class ClassProgramTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ClassProgramTest, PrintsWhatFreePascalPrints) { testing::expectFreePascalOutput(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Programs, ClassProgramTest, ::testing::Values("components"));

QString lastLine(const testing::ScriptOutcome& out) { return out.lines.isEmpty() ? QString() : out.lines.last(); }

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

TEST(Components, OwnerMustBeAComponentAndCannotOwnItself) {
  auto notComponent = runScript("var s: TStringList; c: TComponent; begin s := TStringList.Create; "
                                "c := TComponent.Create(TComponent(s)); end.");
  ASSERT_TRUE(notComponent.compiled) << notComponent.compileError.message.toStdString();
  EXPECT_FALSE(notComponent.ran);
  EXPECT_TRUE(notComponent.runError.text.startsWith("EInvalidCast")) << notComponent.runError.text.toStdString();

  auto cycle = runScript("var a, b: TComponent; begin a := TComponent.Create(nil); b := TComponent.Create(a); "
                         "b.InsertComponent(a); end.");
  EXPECT_FALSE(cycle.ran);
  EXPECT_TRUE(cycle.runError.text.startsWith("EComponentError")) << cycle.runError.text.toStdString();
}

TEST(Colours, ConstantsHaveDelphisValues) {
  const struct {
    const char* name;
    qint64 value;
  } cases[] = {
      {"clBlack", 0x000000},   {"clMaroon", 0x000080},   {"clGreen", 0x008000},  {"clOlive", 0x008080},
      {"clNavy", 0x800000},    {"clPurple", 0x800080},   {"clTeal", 0x808000},   {"clGray", 0x808080},
      {"clSilver", 0xC0C0C0},  {"clRed", 0x0000FF},      {"clLime", 0x00FF00},   {"clYellow", 0x00FFFF},
      {"clBlue", 0xFF0000},    {"clFuchsia", 0xFF00FF},  {"clAqua", 0xFFFF00},   {"clWhite", 0xFFFFFF},
      {"clNone", 0x1FFFFFFF},  {"clDefault", 0x20000000}, {"clScrollBar", -16777216},
      {"clWindow", -16777211}, {"clWindowText", -16777208}, {"clHighlight", -16777203},
      {"clBtnFace", -16777201}, {"clInfoBk", -16777192},  {"clMenuBar", -16777186},
  };
  for (const auto& c : cases) {
    auto out = runScript(QString("var c: TColor; begin c := %1; WriteLn(IntToStr(c)); end.").arg(c.name));
    ASSERT_TRUE(out.ran) << c.name << ": " << out.compileError.message.toStdString();
    EXPECT_EQ(lastLine(out), QString::number(c.value)) << c.name;
  }
}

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
  EXPECT_EQ(out.lines[2], "800000");
  // No GUI application runs here, so system colours take Windows' classic values.
  EXPECT_EQ(out.lines[3], "FFFFFF");
}

TEST(Colours, ToQColorReadsBgrAndSpecialValues) {
  EXPECT_EQ(toQColor(0x0000FF), QColor(255, 0, 0));
  EXPECT_EQ(toQColor(0xFF0000), QColor(0, 0, 255));
  EXPECT_EQ(toQColor(0x123456), QColor(0x56, 0x34, 0x12));
  EXPECT_EQ(toQColor(kColorNone).alpha(), 0);
  EXPECT_FALSE(toQColor(kColorDefault).isValid());
  EXPECT_EQ(toQColor(kColorBtnFace), QColor(0xF0, 0xF0, 0xF0));
  EXPECT_EQ(fromQColor(QColor(0x56, 0x34, 0x12)), 0x123456);
}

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
  f.styles = (1u << FontObject::Bold) | (1u << FontObject::StrikeOut);
  int changes = 0;
  f.onChange = [&changes] { ++changes; };
  const QFont q = f.toQFont();
  EXPECT_EQ(q.family(), "Courier");
  EXPECT_EQ(q.pointSize(), 14);
  EXPECT_TRUE(q.bold());
  EXPECT_FALSE(q.italic());
  EXPECT_TRUE(q.strikeOut());
  f.changed();
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace zorva::scripting
