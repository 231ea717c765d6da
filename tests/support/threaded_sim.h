// A simulated Camfrog client on a thread of its own. It reads and timestamps
// what arrives while the test's own thread is blocked (in a pause between
// commands, say), the way the real client, a separate program, would.
#pragma once

#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <memory>

#include "camfrog-sim/camfrog_sim.h"

namespace camfrog_sim {

class ThreadedSim {
 public:
  explicit ThreadedSim(CamfrogSim::Options options = {}) {
    thread_.start();
    context_.moveToThread(&thread_);
    // The simulator is made on its thread, so its sockets and timers live there.
    run([this, options] {
      sim_ = std::make_unique<CamfrogSim>(options);
      QObject::connect(sim_.get(), &CamfrogSim::textReceived, sim_.get(), [this](const SentText& text) {
        const QMutexLocker lock(&mutex_);
        texts_.append(text);
      });
    });
  }
  ~ThreadedSim() {
    run([this] { sim_.reset(); });
    thread_.quit();
    thread_.wait();
  }
  ThreadedSim(const ThreadedSim&) = delete;
  ThreadedSim& operator=(const ThreadedSim&) = delete;

  // Runs `work` with the simulator on its thread and waits for it to finish.
  template <typename Work>
  auto with(Work work) {
    using Result = decltype(work(*sim_));
    if constexpr (std::is_void_v<Result>) {
      run([&] { work(*sim_); });
    } else {
      Result result{};
      run([&] { result = work(*sim_); });
      return result;
    }
  }

  // The texts received so far, each with the time it arrived.
  QList<SentText> texts() const {
    const QMutexLocker lock(&mutex_);
    return texts_;
  }

 private:
  template <typename Work>
  void run(Work work) {
    QMetaObject::invokeMethod(&context_, work, Qt::BlockingQueuedConnection);
  }

  QThread thread_;
  QObject context_;
  std::unique_ptr<CamfrogSim> sim_;
  mutable QMutex mutex_;
  QList<SentText> texts_;
};

}  // namespace camfrog_sim
