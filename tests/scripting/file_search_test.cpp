// FindFirst / FindNext / FindClose: what a search lists inside the folders the host allows,
// the attributes it asks for, and that every path outside those folders lists nothing.
#include "run_script.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zorva::scripting {
namespace {

using testing::runScript;

class FileSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root.isValid());
    QDir r(root.path());
    ASSERT_TRUE(r.mkpath("allowed/sub"));
    ASSERT_TRUE(r.mkpath("outside"));
    write("allowed/a.txt", "abc");
    write("allowed/b.log", "12345");
    write("allowed/.hidden", "");
    write("allowed/sub/inner.txt", "x");
    write("outside/secret.txt", "secret");
    // A link inside the allowed folder that leads out of it (on Windows QFile::link makes a
    // shortcut file, not a link, so none is made there).
#ifndef Q_OS_WIN
    linked = QFile::link(root.filePath("outside"), root.filePath("allowed/out"));
    ASSERT_TRUE(linked);
#endif
    folders = {root.filePath("allowed")};
  }
  void write(const QString& name, const QByteArray& data) {
    QFile f(root.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
  }
  // The result of FindFirst, then "name size dir" for each entry found.
  QStringList list(const QString& path, const char* attr) {
    const QString script = QString(R"(
var R: TSearchRec; n: Integer; kind: string;
begin
  n := FindFirst('%1', %2, R);
  WriteLn(IntToStr(n));
  if n = 0 then begin
    repeat
      if R.Attr and faDirectory <> 0 then kind := ' dir' else kind := '';
      WriteLn(R.Name + ' ' + IntToStr(R.Size) + kind);
    until FindNext(R) <> 0;
    FindClose(R);
  end;
end.
)")
                               .arg(path, QString::fromLatin1(attr));
    ScriptEngine engine;
    engine.setSearchFolders(folders);
    auto out = runScript(script, &engine);
    EXPECT_TRUE(out.compiled) << out.compileError.message.toStdString();
    EXPECT_TRUE(out.ran) << out.runError.text.toStdString();
    return out.lines;
  }

  QTemporaryDir root;
  QStringList folders;  // what the host allows
  bool linked = false;
};

TEST_F(FileSearch, ListsTheAllowedFolderByPatternAndAttributes) {
  const QString in = root.filePath("allowed");
  struct Case {
    QString path;
    const char* attr;
    QStringList lines;
  };
  const Case cases[] = {
      {in + "/*.txt", "faAnyFile", {"0", "a.txt 3"}},
      {in + "/?.*", "0", {"0", "a.txt 3", "b.log 5"}},
      // Folders and hidden entries only when asked for.
      {in + "/*", "0", {"0", "a.txt 3", "b.log 5"}},
      {in + "/*", "faDirectory", {"0", ". 0 dir", ".. 0 dir", "a.txt 3", "b.log 5", "out 0 dir", "sub 0 dir"}},
      {in + "/*",
       "faAnyFile",
       {"0", ". 0 dir", ".. 0 dir", ".hidden 0", "a.txt 3", "b.log 5", "out 0 dir", "sub 0 dir"}},
      {in + "/*.*", "0", {"0", "a.txt 3", "b.log 5"}},
      // A folder inside the allowed one.
      {in + "/sub/*.txt", "0", {"0", "inner.txt 1"}},
      {in + "/*.none", "faAnyFile", {"18"}},
  };
  for (const Case& c : cases) {
    QStringList expected = c.lines;
    if (!linked) expected.removeAll("out 0 dir");
    EXPECT_EQ(list(c.path, c.attr), expected) << c.path.toStdString() << " " << c.attr;
  }
}

TEST_F(FileSearch, PathsOutsideTheAllowedFoldersListNothing) {
  for (const QString& path : {root.filePath("outside/*"), root.filePath("allowed/../outside/*"),
                              root.filePath("allowed/out/*"), root.filePath("*"), QString("/etc/*"),
                              QString("*"), QString("/*")}) {
    const QStringList lines = list(path, "faAnyFile");
    ASSERT_EQ(lines.size(), 1) << path.toStdString();
    EXPECT_NE(lines[0], "0") << path.toStdString();
  }
}

TEST_F(FileSearch, NoFoldersAllowedListsNothing) {
  folders.clear();
  const QStringList lines = list(root.filePath("allowed/*"), "faAnyFile");
  ASSERT_EQ(lines.size(), 1);
  EXPECT_NE(lines[0], "0");
}

TEST_F(FileSearch, AClosedSearchFindsNoMoreAndTheTimeIsTheFilesDate) {
  const QString script = QString(R"(
var R: TSearchRec; Y, M, D: Word;
begin
  if FindFirst('%1/*.txt', 0, R) = 0 then begin
    DecodeDate(FileDateToDateTime(R.Time), Y, M, D);
    WriteLn(IntToStr(Ord(Y >= 2020)));
    FindClose(R);
    WriteLn(IntToStr(FindNext(R)));
  end;
end.
)")
                             .arg(root.filePath("allowed"));
  ScriptEngine engine;
  engine.setSearchFolders(folders);
  auto out = runScript(script, &engine);
  ASSERT_TRUE(out.ran) << out.runError.text.toStdString() << out.compileError.message.toStdString();
  EXPECT_EQ(out.lines, (QStringList{"1", "18"}));
}

}  // namespace
}  // namespace zorva::scripting
