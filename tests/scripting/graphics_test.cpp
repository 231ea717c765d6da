// Drawing from scripts: a bitmap's pixels after each kind of shape, colour constants on
// real pixels, files by extension, text (this program runs a QApplication, as TextOut
// needs one) and the memory budget for pixel buffers.
#include "scripting/class_builder.h"
#include "scripting/class_library.h"
#include "scripting/run_script.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zorva::scripting {
namespace {

using testing::runScript;

// A class library from outside the engine, added before any script compiles (as the
// program's start adds the forms library).
Value probeColour(RunContext&, ScriptObject*, Value*) { return Value::ofInt(0x123456); }
// Runs during static initialisation, before any test compiles a script; the result is kept so the
// first test can check that the library was accepted. The callback adds TLibraryProbe under
// TComponent, with a Colour method that returns 0x123456 as a TColor.
const bool probeAdded = registerClassLibrary([](BuiltinClasses& classes) {
  ClassBuilder b(classes);
  ClassInfo* probe = b.cls("TLibraryProbe", b.find("TComponent"));
  b.method(probe, "Colour", probeColour, {}, b.findType("TColor"));
});

TEST(ClassLibraries, OneAddedAtStartIsThereForScripts) {
  ASSERT_TRUE(probeAdded);
  // Name comes from the TComponent base, and IntToHex(p.Colour, 6) turns 0x123456 into "123456".
  // Once this script has compiled, a further registerClassLibrary returns false.
  auto out = runScript("var p: TLibraryProbe; begin p := TLibraryProbe.Create(nil); p.Name := 'Probe1'; "
                       "WriteLn(p.Name + ' ' + IntToHex(p.Colour, 6)); end.");
  ASSERT_TRUE(out.ran) << out.compileError.message.toStdString() << out.runError.text.toStdString();
  EXPECT_EQ(out.lines, QStringList({"Probe1 123456"}));
  EXPECT_FALSE(registerClassLibrary([](BuiltinClasses&) {}));  // too late now
}

// Runs `body` with a 40 x 20 bitmap `b` whose canvas is `cv`; each WriteLn'd pixel comes
// back as six hex digits ($BBGGRR).
testing::ScriptOutcome draw(const QString& body, ScriptEngine* engine = nullptr) {
  // The body is pasted at %1 after the canvas is fetched, so it may set pen, brush or pixels
  // through cv and call Px for any point. The engine argument, null or not, is passed on to
  // runScript unchanged.
  return runScript(QString(R"(
    var b: TBitmap; cv: TCanvas;
    procedure Px(x, y: Integer); begin WriteLn(IntToHex(cv.Pixels[x, y], 6)); end;
    begin
      b := TBitmap.Create;
      b.Width := 40;
      b.Height := 20;
      cv := b.Canvas;
      %1
    end.)")
                       .arg(body),
                   engine);
}

// Each case runs in its own program. The expected pixels trace the edge rule: FillRect(Rect(2, 2,
// 6, 6)) colours (2, 2) to (5, 5) but not (6, 6). Rectangle(10, 0, 20, 10) puts the pen on (10, 0)
// and (19, 9), the brush on (15, 5), and nothing on (20, 10). Columns run 0 to 39, so x = 40 is
// already outside and reads -1. The default pen shows as black 000000, and a 5-wide pen along y =
// 10 reaches y = 12 but not y = 14.
TEST(Graphics, ShapesCoverTheirRectangleWithoutItsRightAndBottomEdges) {
  const struct {
    const char* name;
    const char* body;
    QStringList pixels;
  } cases[] = {
      {"new bitmap is white", "Px(0, 0); Px(39, 19);", {"FFFFFF", "FFFFFF"}},
      {"pixel set and read", "cv.Pixels[3, 4] := clRed; Px(3, 4); Px(4, 4);", {"0000FF", "FFFFFF"}},
      {"outside reads as -1, writes nothing",
       "cv.Pixels[40, 0] := clRed; WriteLn(IntToStr(cv.Pixels[40, 0])); WriteLn(IntToStr(cv.Pixels[-1, 2]));",
       {"-1", "-1"}},
      {"fill rect uses the brush",
       "cv.Brush.Color := clBlue; cv.FillRect(Rect(2, 2, 6, 6)); Px(2, 2); Px(5, 5); Px(6, 6); Px(1, 1);",
       {"FF0000", "FF0000", "FFFFFF", "FFFFFF"}},
      {"rectangle: pen outline, brush inside",
       "cv.Pen.Color := clLime; cv.Brush.Color := clYellow; cv.Rectangle(10, 0, 20, 10); "
       "Px(10, 0); Px(19, 9); Px(15, 5); Px(20, 10);",
       {"00FF00", "00FF00", "00FFFF", "FFFFFF"}},
      {"clear brush leaves the inside",
       "cv.Brush.Style := bsClear; cv.Rectangle(0, 0, 10, 10); Px(0, 0); Px(5, 5);", {"000000", "FFFFFF"}},
      {"line from the pen position",
       "cv.Pen.Color := clNavy; cv.MoveTo(0, 8); cv.LineTo(9, 8); Px(0, 8); Px(5, 8); Px(5, 9);",
       {"800000", "800000", "FFFFFF"}},
      {"ellipse filled in its middle, not its corners",
       "cv.Brush.Color := clPurple; cv.Ellipse(0, 0, 20, 20); Px(10, 10); Px(0, 0);", {"800080", "FFFFFF"}},
      {"wide pen", "cv.Pen.Width := 5; cv.MoveTo(0, 10); cv.LineTo(30, 10); Px(15, 12); Px(15, 14);",
       {"000000", "FFFFFF"}},
  };
  // ASSERT stops the loop at a program that fails to compile or run, while each pixel mismatch is
  // reported with the case name and the loop goes on.
  for (const auto& c : cases) {
    auto out = draw(c.body);
    ASSERT_TRUE(out.ran) << c.name << ": " << out.compileError.message.toStdString()
                         << out.runError.text.toStdString();
    EXPECT_EQ(out.lines, c.pixels) << c.name;
  }
}

TEST(Graphics, DrawCopiesABitmapAndAssignCopiesItsPixels) {
  // Draw puts small's top-left at (30, 10), so small's maroon (1, 1) lands on (31, 11) and its
  // white (0, 0) leaves (30, 10) white. Writing white into b afterwards leaves copy at 000080, so
  // Assign gave copy pixels of its own. Assigning from a TPen raises EConvertError.
  auto out = runScript(R"(
    var b, small, copy: TBitmap;
    begin
      b := TBitmap.Create; b.Width := 40; b.Height := 20;
      small := TBitmap.Create;
      small.Width := 2;
      small.Height := 2;
      small.Canvas.Pixels[1, 1] := clMaroon;
      b.Canvas.Draw(30, 10, small);
      WriteLn(IntToHex(b.Canvas.Pixels[31, 11], 6) + ' ' + IntToHex(b.Canvas.Pixels[30, 10], 6));
      copy := TBitmap.Create;
      copy.Assign(b);
      b.Canvas.Pixels[31, 11] := clWhite;
      WriteLn(IntToStr(copy.Width) + ' ' + IntToHex(copy.Canvas.Pixels[31, 11], 6));
      try copy.Assign(TPen.Create); except on E: EConvertError do WriteLn(E.Message); end;
    end.)");
  ASSERT_TRUE(out.ran) << out.compileError.message.toStdString() << out.runError.text.toStdString();
  EXPECT_EQ(out.lines, QStringList({"000080 FFFFFF", "40 000080", "Cannot assign a TPen to a TBitmap."}));
}

TEST(Graphics, FilesByExtension) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString base = dir.filePath("pic");
  // %1 is the temporary path, so every file goes away with dir. BMP and PNG both keep the teal (7,
  // 5) pixel through a save and load. Each Attempt catches its own error and prints the class and
  // message, so all four failures are seen: an unknown extension, a missing file with the system's
  // message, a text file named .png, and a 0 x 0 bitmap.
  auto out = runScript(QString(R"(
    var b, c: TBitmap; p: TPicture;
    procedure Attempt(what: Integer);
    begin
      try
        case what of
          0: b.SaveToFile('%1.gif');
          1: c.LoadFromFile('%1.missing.png');
          2: c.LoadFromFile('%1.txt.png');
          3: TBitmap.Create.SaveToFile('%1.empty.png');
        end;
      except
        on E: Exception do WriteLn(E.ClassName + ': ' + E.Message);
      end;
    end;
    begin
      b := TBitmap.Create; b.Width := 8; b.Height := 6;
      b.Canvas.Pixels[7, 5] := clTeal;
      b.SaveToFile('%1.bmp');
      b.SaveToFile('%1.png');
      c := TBitmap.Create;
      c.LoadFromFile('%1.bmp');
      WriteLn(IntToStr(c.Width) + 'x' + IntToStr(c.Height) + ' ' + IntToHex(c.Canvas.Pixels[7, 5], 6));
      p := TPicture.Create;
      p.LoadFromFile('%1.png');
      WriteLn(IntToStr(p.Width) + ' ' + IntToHex(p.Bitmap.Canvas.Pixels[7, 5], 6));
      p.Bitmap.Canvas.Pixels[0, 0] := clRed;
      p.SaveToFile('%1.2.png');
      with TStringList.Create do begin Add('not an image'); SaveToFile('%1.txt.png'); end;
      Attempt(0); Attempt(1); Attempt(2); Attempt(3);
    end.)")
                           .arg(base));
  ASSERT_TRUE(out.compiled) << out.compileError.message.toStdString();
  ASSERT_TRUE(out.ran) << out.runError.text.toStdString();
  EXPECT_EQ(out.lines, QStringList({"8x6 808000", "8 808000", "EInvalidGraphic: Unknown picture file extension (.gif)",
                                    QString("EFOpenError: Unable to open file \"%1.missing.png\": No such file or "
                                            "directory")
                                        .arg(base),
                                    "EInvalidGraphic: PNG image is not valid",
                                    "EInvalidGraphic: Cannot save an empty bitmap"}));
  // What a script saved is an ordinary image file.
  QImage saved(base + ".2.png");
  // The file is read by QImage outside the engine. The script's clRed at (0, 0) and teal 808000 at
  // (7, 5), in $BBGGRR order, appear as RGB (255, 0, 0) and (0, 0x80, 0x80).
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved.pixelColor(0, 0), QColor(255, 0, 0));
  EXPECT_EQ(saved.pixelColor(7, 5), QColor(0, 0x80, 0x80));
}

TEST(Graphics, TextUsesTheCanvasFontAndBrush) {
  // Text sizes are only compared, wide glyphs against narrow and height against 4, rather than
  // pinned to exact values.
  auto out = draw(R"(
      cv.Font.Size := 10;
      WriteLn(BoolToStr(cv.TextWidth('WWWW') > cv.TextWidth('ii'), True));
      WriteLn(BoolToStr(cv.TextHeight('x') > 4, True));
      cv.Brush.Color := clYellow;
      cv.Font.Color := clBlue;
      cv.TextOut(0, 0, 'MMMM');)");
  ASSERT_TRUE(out.ran) << out.compileError.message.toStdString() << out.runError.text.toStdString();
  EXPECT_EQ(out.lines, QStringList({"True", "True"}));
  // The text's box took the brush colour, and some of its pixels the font colour.
  auto pixels = runScript(R"(
    var b: TBitmap; x, y, blue, yellow: Integer;
    begin
      b := TBitmap.Create; b.Width := 60; b.Height := 30;
      b.Canvas.Brush.Color := clYellow;
      b.Canvas.Font.Color := clBlue;
      b.Canvas.Font.Size := 12;
      b.Canvas.TextOut(0, 0, 'MMMM');
      blue := 0; yellow := 0;
      for x := 0 to 59 do
        for y := 0 to 29 do
          if b.Canvas.Pixels[x, y] = clBlue then blue := blue + 1
          else if b.Canvas.Pixels[x, y] = clYellow then yellow := yellow + 1;
      WriteLn(BoolToStr(blue > 5, True) + ' ' + BoolToStr(yellow > 5, True));
    end.)");
  // Counting over all 60 x 30 pixels, more than 5 of each colour is enough to show both the
  // brush-filled box and the blue glyph strokes.
  ASSERT_TRUE(pixels.ran) << pixels.compileError.message.toStdString() << pixels.runError.text.toStdString();
  EXPECT_EQ(pixels.lines, QStringList({"True True"}));
}

TEST(Graphics, PixelBuffersAreChargedToTheBudget) {
  // Neither body fits in 32 MiB. 30000 x 30000 is 900 million pixels. The loop makes a hundred
  // 1000 x 1000 bitmaps, none of them freed, so the charge adds up across objects to 100 million
  // pixels.
  for (const char* body : {"b.Width := 30000; b.Height := 30000;",
                           "for k := 1 to 100 do with TBitmap.Create do begin Width := 1000; Height := 1000; end;"}) {
    ScriptEngine engine;
    // 32 << 20 is 33554432 bytes; a fresh engine for each body keeps one body's charge away from
    // the other.
    engine.setMemoryLimit(32 << 20);
    auto out = runScript(QString("var b: TBitmap; k: Integer; begin b := TBitmap.Create; %1 end.").arg(body), &engine);
    ASSERT_TRUE(out.compiled) << body << ": " << out.compileError.message.toStdString();
    EXPECT_EQ(out.runError.text, "Out of memory") << body;
  }
  // With no limit set here, width 40000 alone is refused while the height is still 0, so the
  // message reads 40000 x 0.
  auto tooWide = runScript("var b: TBitmap; begin b := TBitmap.Create; b.Width := 40000; end.");
  EXPECT_EQ(tooWide.runError.text, "EInvalidGraphic: Bitmap too large: 40000 x 0");
}

}  // namespace
}  // namespace zorva::scripting
