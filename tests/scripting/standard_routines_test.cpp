// Standard routines whose results Free Pascal cannot supply as fixed values: the clock,
// random numbers, files, and text outside ASCII (the engine's strings are UTF-16).
#include "run_script.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zorva::scripting {
namespace {

using testing::runScript;

TEST(StandardRoutines, ClockRoutinesAgreeWithTheSystemClock) {
  const QDate before = QDate::currentDate();
  auto out = runScript(R"(
    var n: TDateTime;
    begin
      n := Now;
      WriteLn(FormatDateTime('yyyy-mm-dd', n));
      WriteLn(FormatDateTime('yyyy-mm-dd', Date));
      if (Time >= 0) and (Time < 1) and (Now - Date < 1) then WriteLn('time of day');
      WriteLn(DateToStr(EncodeDate(1999, 12, 31)));
    end.)");
  ASSERT_TRUE(out.ran) << out.runError.logLine().toStdString();
  const QDate after = QDate::currentDate();
  ASSERT_EQ(out.lines.size(), 4);
  EXPECT_TRUE(out.lines[0] == before.toString("yyyy-MM-dd") || out.lines[0] == after.toString("yyyy-MM-dd"));
  EXPECT_EQ(out.lines[1], out.lines[0]);
  EXPECT_EQ(out.lines[2], "time of day");
  EXPECT_EQ(out.lines[3], "31-12-99");
}

TEST(StandardRoutines, RandomStaysInRange) {
  auto out = runScript(R"(
    var i, r, lowSeen, highSeen: Integer; f: Double; bad: Boolean;
    begin
      Randomize;
      bad := False;
      for i := 1 to 2000 do
      begin
        r := Random(10);
        if (r < 0) or (r > 9) then bad := True;
        if r = 0 then lowSeen := 1;
        if r = 9 then highSeen := 1;
        f := Random;
        if (f < 0) or (f >= 1) then bad := True;
      end;
      if not bad and (lowSeen = 1) and (highSeen = 1) then WriteLn('in range');
    end.)");
  ASSERT_TRUE(out.ran) << out.runError.logLine().toStdString();
  EXPECT_EQ(out.lines, QStringList{"in range"});
}

TEST(StandardRoutines, StringListFilesRoundTripInTheLocalCodePage) {
  QTemporaryDir dir;
  const QString path = dir.filePath("names.txt");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QString("alice\nbob\r\ncarol\n").toLocal8Bit());
  }
  const QString script = QString(R"(
    var l: TStringList;
    begin
      if FileExists('%1') and not FileExists('%2') then WriteLn('exists');
      l := TStringList.Create;
      l.LoadFromFile('%1');
      WriteLn(IntToStr(l.Count) + ' ' + l[1]);
      l.Add('dave');
      l.SaveToFile('%2');
      l.Free;
    end.)")
                             .arg(path, dir.filePath("out.txt"));
  auto out = runScript(script);
  ASSERT_TRUE(out.ran) << out.runError.logLine().toStdString();
  EXPECT_EQ(out.lines, (QStringList{"exists", "3 bob"}));
  QFile saved(dir.filePath("out.txt"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // Lines end as the system's text files do.
#ifdef Q_OS_WIN
  EXPECT_EQ(QString::fromLocal8Bit(saved.readAll()), "alice\r\nbob\r\ncarol\r\ndave\r\n");
#else
  EXPECT_EQ(QString::fromLocal8Bit(saved.readAll()), "alice\nbob\ncarol\ndave\n");
#endif
}

TEST(StandardRoutines, LoadingAMissingFileRaisesACatchableError) {
  auto out = runScript(R"(
    var l: TStringList;
    begin
      l := TStringList.Create;
      try
        l.LoadFromFile('/nonexistent/zorva.txt');
      except
        on E: EFOpenError do WriteLn(E.Message);
      end;
    end.)");
  ASSERT_TRUE(out.ran) << out.runError.logLine().toStdString();
  EXPECT_EQ(out.lines, QStringList{"Unable to open file \"/nonexistent/zorva.txt\""});
}

TEST(StandardRoutines, TextIsUnicode) {
  auto out = runScript(QString::fromUtf8(R"(
    var s: string;
    begin
      s := 'Grüße, Zoë';
      WriteLn(IntToStr(Length(s)) + ' ' + s[3] + ' ' + Copy(s, 8, 3));
      WriteLn(UpperCase(s) + ' ' + AnsiUpperCase(s));
      WriteLn(IntToStr(Ord(s[3])) + ' ' + Chr(8364));
    end.)"));
  ASSERT_TRUE(out.ran) << out.runError.logLine().toStdString();
  EXPECT_EQ(out.lines, (QStringList{QString::fromUtf8("10 ü Zoë"), QString::fromUtf8("GRüßE, ZOë GRÜSSE, ZOË"),
                                    QString::fromUtf8("252 €")}));
}

}  // namespace
}  // namespace zorva::scripting
