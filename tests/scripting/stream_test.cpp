// Streams beyond what the Free Pascal program covers: the memory budget, handles,
// resources, open modes and untyped buffers the compiler refuses.
#include "scripting/run_script.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zorva::scripting {
namespace {

using testing::runScript;

TEST(Streams, MemoryStreamsAreChargedToTheBudget) {
  const struct {
    const char* name;
    const char* body;
  } cases[] = {
      {"growing by writes", "s := StringOfChar('x', 1000000); while True do m.WriteBuffer(s[1], Length(s));"},
      {"setting the size", "m.Size := 64000000;"},
      {"copying", "src := TMemoryStream.Create; src.Size := 1000000; for k := 1 to 100 do m.CopyFrom(src, 0);"},
  };
  for (const auto& c : cases) {
    ScriptEngine engine;
    engine.setMemoryLimit(16 << 20);
    auto out = runScript(QString("var m, src: TMemoryStream; s: string; k: Integer; begin m := TMemoryStream.Create; %1 end.")
                             .arg(c.body),
                         &engine);
    ASSERT_TRUE(out.compiled) << c.name << ": " << out.compileError.message.toStdString();
    EXPECT_FALSE(out.ran) << c.name;
    EXPECT_EQ(out.runError.text, "Out of memory") << c.name;
  }
  // A stream that fits runs, and its buffer is released with the run.
  ScriptEngine engine;
  engine.setMemoryLimit(16 << 20);
  auto fits = runScript("var m: TMemoryStream; begin m := TMemoryStream.Create; m.Size := 4000000; "
                        "WriteLn(IntToStr(m.Size)); end.",
                        &engine);
  ASSERT_TRUE(fits.ran) << fits.runError.text.toStdString();
  EXPECT_EQ(fits.lines, QStringList({"4000000"}));
}

TEST(Streams, FileModesHandlesAndResources) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("data.bin");
  auto out = runScript(QString(R"(
    var f: TFileStream; h: THandleStream; n: Integer;
    procedure Attempt(step: Integer);
    begin
      try
        case step of
          0: f := TFileStream.Create('%1', fmOpenWrite);
          1: h := THandleStream.Create(12345);
          2: TResourceStream.Create(HInstance, 'LOGO', RT_RCDATA);
          3: TResourceStream.CreateFromID(HInstance, 7, RT_RCDATA);
        end;
        WriteLn('opened');
      except
        on E: Exception do WriteLn(E.ClassName + ': ' + E.Message);
      end;
    end;
    begin
      Attempt(0);
      WriteLn(BoolToStr(FileExists('%1'), True));
      Attempt(1);
      Attempt(2);
      Attempt(3);
      f := TFileStream.Create('%1', fmCreate);
      h := THandleStream.Create(f.Handle);
      n := 7;
      h.WriteBuffer(n, 4);
      WriteLn(IntToStr(f.Size) + ' ' + IntToStr(f.Position));
      f.Free;
      f := TFileStream.Create('%1', fmOpenReadWrite);
      f.Seek(0, soFromEnd);
      f.WriteBuffer(n, 2);
      f.Position := 0;
      n := 0;
      f.ReadBuffer(n, 4);
      WriteLn(IntToStr(n) + ' ' + IntToStr(f.Size));
      f.Free;
      try
        h.WriteBuffer(n, 4);  // at its own position 4, though the file stream it came from is freed
        WriteLn('written');
      except
        on E: Exception do WriteLn(E.ClassName);
      end;
    end.)")
                           .arg(path));
  ASSERT_TRUE(out.ran) << out.compileError.message.toStdString() << out.runError.text.toStdString();
  EXPECT_EQ(out.lines,
            QStringList({QString("EFOpenError: Unable to open file \"%1\": No such file or directory").arg(path),
                         "False", "EStreamError: Invalid stream handle 12345",
                         "EResNotFound: Resource \"LOGO\" not found", "EResNotFound: Resource \"7\" not found", "4 4",
                         "7 6", "written"}));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.size(), 8);
}

TEST(Streams, UntypedBufferMustBeAVariable) {
  for (const char* call : {"m.Write(5, 4)", "m.Read(IntToStr(3), 1)", "m.WriteBuffer(m, 8)"}) {
    auto out = runScript(QString("var m: TMemoryStream; begin m := TMemoryStream.Create; %1; end.").arg(call));
    EXPECT_FALSE(out.compiled) << call;
    EXPECT_TRUE(out.compileError.message.startsWith("Untyped buffer")) << call << ": "
                                                                        << out.compileError.message.toStdString();
  }
}

TEST(Streams, ReadIntoStringCharactersStaysWithinTheText) {
  auto out = runScript(R"(
    var m: TStringStream; s: string; n: Integer;
    begin
      m := TStringStream.Create('abcdefgh');
      s := '123';
      n := m.Read(s[2], 100);
      WriteLn(s + ' ' + IntToStr(n) + ' ' + IntToStr(m.Position));
      try
        m.Read(s[9], 1);
      except
        on E: ERangeError do WriteLn('range');
      end;
    end.)");
  ASSERT_TRUE(out.ran) << out.compileError.message.toStdString() << out.runError.text.toStdString();
  EXPECT_EQ(out.lines, QStringList({"1ab 2 2", "range"}));
}

}  // namespace
}  // namespace zorva::scripting
