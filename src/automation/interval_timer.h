#pragma once

#include <QTimer>
#include <functional>

namespace zorva {

// A repeating timer, behind an interface so that tests can tick it by hand.
class IntervalTimer {
 public:
  virtual ~IntervalTimer() = default;
  virtual void setTimeoutHandler(std::function<void()> handler) = 0;
  // Starts ticking every intervalMs; restarts the count when already running.
  virtual void start(int intervalMs) = 0;
  virtual void stop() = 0;
  virtual bool isActive() const = 0;
};

// The real timer, on the thread's event loop.
class QtIntervalTimer : public IntervalTimer {
 public:
  QtIntervalTimer();
  void setTimeoutHandler(std::function<void()> handler) override { handler_ = std::move(handler); }
  void start(int intervalMs) override { timer_.start(intervalMs); }
  void stop() override { timer_.stop(); }
  bool isActive() const override { return timer_.isActive(); }
  int interval() const { return timer_.interval(); }

 private:
  QTimer timer_;
  std::function<void()> handler_;
};

}  // namespace zorva
