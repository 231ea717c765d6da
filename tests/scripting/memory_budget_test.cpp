// A run's memory budget: scripts that would take all the machine's memory stop with
// "Out of memory" (or "Stack overflow" for deep recursion with large frames) while the
// process stays small, scripts that fit still run, and the engine goes on afterwards.
#include "scripting/run_script.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>

// The runs of zorva-script as a child measure its peak memory through wait4:
// they are for Linux.
#ifndef Q_OS_WIN
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;
#endif

namespace zorva::scripting {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

namespace {

using testing::runScript;

#ifndef Q_OS_WIN
// ---- zorva-script as a child process, with its peak resident memory -------------------

struct ChildRun {
  int exitCode = -1;
  long peakKb = 0;
  double seconds = 0;
  QString err;
};

ChildRun runTool(const QString& script, const QStringList& options, const QTemporaryDir& dir) {
  const QString path = dir.filePath("script.zvs");
  const QString errPath = dir.filePath("stderr.txt");
  {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(script.toUtf8());
  }
  QList<QByteArray> args{QByteArray(ZORVA_SCRIPT_TOOL)};
  for (const QString& o : options) args << o.toLocal8Bit();
  args << path.toLocal8Bit();
  std::vector<char*> argv;
  for (QByteArray& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const QByteArray errFile = errPath.toLocal8Bit();
  posix_spawn_file_actions_addopen(&actions, 2, errFile.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  ChildRun r;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(spawned, 0);
  if (spawned != 0) return r;
  int status = 0;
  rusage usage{};
  EXPECT_EQ(wait4(pid, &status, 0, &usage), pid);
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.peakKb = usage.ru_maxrss;
  QFile err(errPath);
  if (err.open(QIODevice::ReadOnly)) r.err = QString::fromLocal8Bit(err.readAll());
  return r;
}

struct RunawayCase {
  const char* name;
  const char* script;
  int megabytes;
  const char* error;  // the run-time error the run ends with
};

const RunawayCase kRunaway[] = {
    // Each frame holds 100 001 integers; 20 000 levels would need over 100 GB.
    {"deep_recursion_with_large_locals",
     "procedure Deep(n: Integer);\nvar a: array[0..100000] of Integer;\n"
     "begin\n  a[0] := n;\n  if n < 20000 then Deep(n + 1);\nend;\n"
     "begin\n  Deep(1);\nend.\n",
     256, "Stack overflow at 1.4"},
    {"huge_set_length", "var a: array of Integer;\nbegin\n  SetLength(a, 2000000000);\nend.\n", 64,
     "Out of memory at 0.2"},
    {"text_doubled_without_end", "var s: string;\nbegin\n  s := 'ab';\n  while True do s := s + s;\nend.\n", 64,
     "Out of memory at 0.4"},
    {"list_grown_without_end",
     "var l: TStringList;\nbegin\n  l := TStringList.Create;\n"
     "  while True do l.Add('item ' + IntToStr(l.Count));\nend.\n",
     64, "Out of memory at 0.4"},
    // 80 MB of Booleans at 8 bytes each.
    {"boolean_array_past_the_budget", "var a: array of Boolean;\nbegin\n  SetLength(a, 10000000);\nend.\n", 64,
     "Out of memory at 0.2"},
    // Each element is small to allocate, but its text is not.
    {"array_filled_with_long_texts",
     "var a: array of string; i: Integer;\nbegin\n  SetLength(a, 1000000);\n"
     "  for i := 0 to High(a) do a[i] := StringOfChar('x', 1000) + IntToStr(i);\nend.\n",
     64, "Out of memory at 0.4"},
    // Every level holds a 2 MB temporary while it recurses.
    {"recursion_holding_temporaries",
     "function F(n: Integer): string;\nbegin\n  Result := StringOfChar('x', 1000000) + F(n + 1);\nend;\n"
     "begin\n  F(0);\nend.\n",
     64, "Out of memory at 1.2"},
};

class RunawayScriptTest : public ::testing::TestWithParam<RunawayCase> {
 protected:
  static void SetUpTestSuite() {
    QTemporaryDir dir;
    baselineKb = runTool("begin end.", {}, dir).peakKb;
  }
  static long baselineKb;
  QTemporaryDir dir;
};
long RunawayScriptTest::baselineKb = 0;

TEST_P(RunawayScriptTest, StopsQuicklyWithinItsBudget) {
  const RunawayCase& c = GetParam();
  ASSERT_GT(baselineKb, 0);
  // The time limit is far off: the run must end by its memory, not by the clock.
  ChildRun r = runTool(c.script, {"--memory", QString::number(c.megabytes), "--timeout", "60"}, dir);
  EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
  EXPECT_TRUE(r.err.trimmed().endsWith(QString("run-time error: ") + c.error)) << r.err.toStdString();
  // Under AddressSanitizer its shadow memory and freed-block quarantine count
  // in the resident size, so the peak says nothing about the budget there.
  if (!kAddressSanitizer) {
    EXPECT_LT(r.peakKb, baselineKb + c.megabytes * 1024L) << "peak " << r.peakKb << " kB, baseline " << baselineKb;
  }
  EXPECT_LT(r.seconds, 15.0);
}

INSTANTIATE_TEST_SUITE_P(Scripts, RunawayScriptTest, ::testing::ValuesIn(kRunaway),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MemoryBudgetTool, ScriptJustUnderTheBudgetRuns) {
  QTemporaryDir dir;
  // About 58 MB of array (8 bytes an Integer) and 4 MB of text in a 64 MB budget.
  ChildRun r = runTool(
      "var a: array of Integer; s: string;\nbegin\n  SetLength(a, 7300000);\n"
      "  s := StringOfChar('x', 2000000);\n  a[High(a)] := Length(s);\n  SendRoom(IntToStr(a[High(a)]), True);\nend.\n",
      {"--memory", "64"}, dir);
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
}

// A sieve over 3 million Booleans fits the default budget.
TEST(MemoryBudgetTool, LargeBooleanArrayFitsTheDefaultBudget) {
  QTemporaryDir dir;
  ChildRun r = runTool(
      "var f: array of Boolean; i, j, n: Integer;\nbegin\n  SetLength(f, 3000001);\n"
      "  for i := 2 to High(f) do f[i] := True;\n  i := 2;\n"
      "  while i * i <= High(f) do begin\n    if f[i] then begin j := i * i;\n"
      "      while j <= High(f) do begin f[j] := False; j := j + i; end; end;\n    i := i + 1;\n  end;\n"
      "  n := 0;\n  for i := 2 to High(f) do if f[i] then n := n + 1;\n  SendRoom(IntToStr(n), True);\nend.\n",
      {}, dir);
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
}

TEST(MemoryBudgetTool, MemoryOptionMustBeAPositiveNumber) {
  QTemporaryDir dir;
  for (const char* bad : {"0", "-5", "lots"}) {
    ChildRun r = runTool("begin end.", {"--memory", bad}, dir);
    EXPECT_EQ(r.exitCode, 1) << bad;
    EXPECT_TRUE(r.err.contains("--memory")) << r.err.toStdString();
  }
}

#endif

// ---- in the engine ---------------------------------------------------------------------

TEST(MemoryBudget, OutOfMemoryIsNotCaughtAndFinallyDoesNotRun) {
  ScriptEngine engine;
  engine.setMemoryLimit(int64_t{8} << 20);
  auto out = runScript(
      "var a: array of Integer;\nbegin\n  try\n    try SetLength(a, 2000000); finally WriteLn('finally'); end;\n"
      "  except\n    WriteLn('caught');\n  end;\nend.",
      &engine);
  ASSERT_TRUE(out.compiled) << out.compileError.message.toStdString();
  EXPECT_FALSE(out.ran);
  EXPECT_EQ(out.runError.text.toStdString(), "Out of memory");
  EXPECT_TRUE(out.lines.isEmpty()) << out.lines.join('|').toStdString();
}

// What a stopped run held is released: the next run on the same engine has the whole
// budget again.
TEST(MemoryBudget, NextRunAfterAStoppedOneHasTheWholeBudget) {
  ScriptEngine engine;
  engine.setMemoryLimit(int64_t{16} << 20);
  auto out = runScript(
      "var a: array of Integer; s: string;\nbegin\n  SetLength(a, 200000);\n  s := 'ab';\n"
      "  while True do s := s + s;\nend.",
      &engine);
  EXPECT_EQ(out.runError.logLine().toStdString(), "Out of memory at 0.5");
  // WriteLn is declared already; the second script shows its result through a failing
  // range check instead.
  ASSERT_TRUE(engine.compile("var a: array of Integer;\nbegin\n  SetLength(a, 250000);\n  a[Length(a)] := 1;\nend."));
  EXPECT_FALSE(engine.run());
  EXPECT_EQ(engine.runError().logLine().toStdString(), "ERangeError: Index out of range (250000) at 0.3");
}

// Memory that a run frees is measured again rather than counted for ever: a run may make
// far more than its budget over its life as long as it does not hold it.
TEST(MemoryBudget, GarbageDoesNotAddUp) {
  const char* scripts[] = {
      // texts replaced in a variable, temporaries in a loop condition
      "var s: string; i: Integer;\nbegin\n  i := 0;\n"
      "  while Length(StringOfChar('y', 10000) + IntToStr(i)) > 0 do\n  begin\n"
      "    s := IntToStr(i) + StringOfChar('x', 10000);\n    i := i + 1;\n    if i = 30000 then Break;\n  end;\n"
      "  WriteLn('done');\nend.",
      // a function's large result, called again and again
      "function Make: string;\nbegin\n  Result := StringOfChar('z', 100000);\nend;\n"
      "var s: string; i: Integer;\nbegin\n  for i := 1 to 3000 do s := Make;\n  WriteLn('done');\nend.",
      // records with arrays copied, arrays resized, lists made and freed
      "type TRec = record v: array[0..999] of Integer; end;\n"
      "var a, b: TRec; d: array of Integer; l: TStringList; i: Integer;\nbegin\n"
      "  for i := 1 to 5000 do\n  begin\n    b := a;\n    SetLength(d, 0);\n    SetLength(d, 1000);\n"
      "    l := TStringList.Create;\n    l.Text := StringOfChar('q', 100);\n    l.Free;\n  end;\n"
      "  WriteLn('done');\nend.",
  };
  for (const char* script : scripts) {
    ScriptEngine engine;
    engine.setMemoryLimit(int64_t{4} << 20);
    auto out = runScript(script, &engine);
    EXPECT_TRUE(out.ran) << script << "\n"
                         << out.runError.logLine().toStdString() << out.compileError.message.toStdString();
    EXPECT_EQ(out.lines, QStringList{"done"});
  }
}

// Routines whose result size the script chooses refuse it before building it.
TEST(MemoryBudget, RoutinesRefuseResultsThatDoNotFit) {
  const char* scripts[] = {
      "var s: string;\nbegin\n  s := StringOfChar('x', 100000000);\nend.",
      "var s: string;\nbegin\n  SetLength(s, 100000000);\nend.",
      "var s: string;\nbegin\n  s := Format('%*d', [200000000, 1]);\nend.",
      "var s: string;\nbegin\n  s := IntToHex(1, 200000000);\nend.",
      "var s: string;\nbegin\n  Str(1:200000000, s);\nend.",
      ("var s: string;\nbegin\n  s := StringOfChar('a', 1000);\n"
       "  s := StringReplace(s, 'a', StringOfChar('b', 10000), [rfReplaceAll]);\nend."),
      "var s: string; i: Integer;\nbegin\n  s := 'x';\n  for i := 1 to 40 do Insert(s, s, 1);\nend.",
      // a device that never ends
      "var l: TStringList;\nbegin\n  l := TStringList.Create;\n  l.LoadFromFile('/dev/zero');\nend.",
  };
  for (const char* script : scripts) {
    ScriptEngine engine;
    engine.setMemoryLimit(int64_t{8} << 20);
    auto out = runScript(script, &engine);
    ASSERT_TRUE(out.compiled) << script << out.compileError.message.toStdString();
    EXPECT_EQ(out.runError.text.toStdString(), "Out of memory") << script;
  }
}

TEST(MemoryBudget, HugeConstantIsACompileError) {
  auto out = runScript("const a: array[0..1000000, 0..1000] of Integer = ((1));\nbegin\nend.");
  EXPECT_FALSE(out.compiled);
  EXPECT_EQ(out.compileError.message.toStdString(), "Constant is too large");
}

}  // namespace
}  // namespace zorva::scripting
