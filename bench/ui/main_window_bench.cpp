// The main window's speed inside one warm process, with fake platform services:
// building the window and its first show again and again, and rendering the
// nickname box's list for a 2000-user room. Runs offscreen with a private, empty
// home. The real program's start-up and memory are measured by
// bench/startup/measure_startup.py (target bench_startup).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QListWidget>

#include "platform/fake/fake_platform.h"
#include "room/user_list.h"
#include "room/user_list_render.h"
#include "ui/main_window.h"
#include "ui/nickname_box.h"
#include "ui/program.h"

namespace {

zorva::UserList room(int size) {
  zorva::UserList users;
  for (int i = 0; i < size; ++i) {
    const int flags = (i % 7 == 0 ? 8 : 0) | (i % 3 == 0 ? 4 : 0) | (i % 11 == 0 ? 2048 : 0) | (i % 5 == 0 ? 2 : 0);
    users.addUser(QStringLiteral("user%1").arg(i), 16 + i % 50, flags, i % 200);
  }
  return users;
}

void WarmMainWindowBuildAndFirstShow(benchmark::State& state) {
  zorva::platform::FakePlatform fakes;
  for (auto _ : state) {
    zorva::Program program(fakes.services(), {});
    zorva::MainWindow& window = program.window();
    window.setTimings(0, 60000);
    window.show();  // the first show runs inside show()
    QApplication::processEvents();
    state.PauseTiming();
    window.setExitQuestion([] { return zorva::ExitChoice::Exit; });
    state.ResumeTiming();
  }
}
BENCHMARK(WarmMainWindowBuildAndFirstShow)->Unit(benchmark::kMillisecond)->Iterations(5);

void RenderUserList2000(benchmark::State& state) {
  const zorva::UserList users = room(2000);
  for (auto _ : state) benchmark::DoNotOptimize(zorva::renderUserList(users, QString()));
}
BENCHMARK(RenderUserList2000)->Unit(benchmark::kMillisecond);

void OpenNicknameBox2000(benchmark::State& state) {
  const zorva::UserList users = room(2000);
  zorva::NicknameBox box(users);
  box.show();
  for (auto _ : state) {
    box.openDropDown();
    QApplication::processEvents();  // paints the visible rows
    box.closeDropDown();
  }
  state.counters["rows"] = box.list()->count();
}
BENCHMARK(OpenNicknameBox2000)->Unit(benchmark::kMillisecond);

}  // namespace
