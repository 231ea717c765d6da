#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <future>
#include <thread>

namespace zorva::test {

// Runs `work` on a thread of its own while this thread keeps its event loop
// turning, as a second program would talk to the GUI thread: window messages
// sent from there reach this thread's windows only through its event loop.
// Gives up after ten seconds (the work then still finishes before returning).
template <typename Work>
auto fromAnotherThread(Work work) {
  std::packaged_task<decltype(work())()> task(std::move(work));
  auto result = task.get_future();
  std::thread thread(std::move(task));
  const QDeadlineTimer deadline(10000);
  while (result.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  thread.join();
  return result.get();
}

}  // namespace zorva::test
