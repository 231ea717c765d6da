// Speed of the script engine on three programs (a tight integer loop, recursive Fibonacci,
// string building with TStringList), with Lua 5.4 running the same programs beside them.
// The target is Zorva within 2x of Lua on each. Both sides include compiling the program.
// Starting the Lua interpreter is measured on its own (Lua_Empty, the median of several
// runs of an empty program) and subtracted from the Lua figures, so the ratios compare the
// engines and not process start-up.
// Both sides are timed in CPU time (for Lua, the child process's user and system time),
// so other work on the machine does not tilt the comparison.
#include "scripting/script_engine.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

QString programPath(const char* name, const char* ext) {
  return QString(ZORVA_BENCH_PROGRAMS) + "/" + name + "." + ext;
}

QString readProgram(const char* name) {
  QFile f(programPath(name, "pas"));
  if (!f.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(f.readAll());
}

void runZorva(benchmark::State& state, const char* name, const char* expected) {
  const QString source = readProgram(name);
  zorva::scripting::ScriptEngine engine;
  QString printed;
  engine.addHostRoutine("procedure SendRoom(text:WideString;visible:boolean);", [&printed](const QVariantList& a) {
    printed = a[0].toString();
    return QVariant();
  });
  for (auto _ : state) {
    if (!engine.compile(source) || !engine.run()) {
      state.SkipWithError("script failed");
      return;
    }
  }
  if (printed != expected) state.SkipWithError("wrong result");
}

double childCpu() {
  rusage u{};
  getrusage(RUSAGE_CHILDREN, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Runs a Lua program; its CPU time in seconds and what it printed.
std::pair<double, QByteArray> luaRun(const QString& lua, const char* name) {
  const double before = childCpu();
  QProcess p;
  p.start(lua, {programPath(name, "lua")});
  p.waitForFinished(-1);
  return {childCpu() - before, p.readAllStandardOutput().trimmed()};
}

// The interpreter's own start-up: the median CPU time of an empty program.
double luaStartup(const QString& lua) {
  static const double startup = [&lua] {
    std::vector<double> runs;
    for (int i = 0; i < 9; ++i) runs.push_back(luaRun(lua, "empty").first);
    std::nth_element(runs.begin(), runs.begin() + 4, runs.end());
    return runs[4];
  }();
  return startup;
}

void runLua(benchmark::State& state, const char* name, const char* expected) {
  const QString lua = QStandardPaths::findExecutable("lua5.4");
  if (lua.isEmpty()) {
    state.SkipWithError("lua5.4 is not installed (scripts/install-deps.sh installs it)");
    return;
  }
  const double startup = expected ? luaStartup(lua) : 0.0;  // Lua_Empty reports the start-up itself
  QByteArray printed;
  for (auto _ : state) {
    auto [cpu, out] = luaRun(lua, name);
    printed = out;
    state.SetIterationTime(std::max(cpu - startup, 1e-6));
  }
  state.counters["startup_ms_subtracted"] = startup * 1000;
  if (expected && printed != expected) state.SkipWithError("wrong result");
}

void BM_Zorva_Loop(benchmark::State& s) { runZorva(s, "loop", "29999997"); }
void BM_Lua_Loop(benchmark::State& s) { runLua(s, "loop", "29999997"); }
void BM_Zorva_Fib(benchmark::State& s) { runZorva(s, "fib", "196418"); }
void BM_Lua_Fib(benchmark::State& s) { runLua(s, "fib", "196418"); }
void BM_Zorva_Strings(benchmark::State& s) { runZorva(s, "strings", "2088895"); }
void BM_Lua_Strings(benchmark::State& s) { runLua(s, "strings", "2088895"); }
void BM_Lua_Empty(benchmark::State& s) { runLua(s, "empty", nullptr); }

}  // namespace

BENCHMARK(BM_Zorva_Loop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lua_Loop)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_Zorva_Fib)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lua_Fib)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_Zorva_Strings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lua_Strings)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_Lua_Empty)->Unit(benchmark::kMillisecond)->UseManualTime();

BENCHMARK_MAIN();
