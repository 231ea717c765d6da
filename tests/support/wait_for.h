// Waiting in tests that drive other programs (no event loop of our own runs).
#pragma once

#include <QElapsedTimer>
#include <QThread>
#include <functional>

namespace zorva::testing {

// Polls `condition` every `pollMs` until it holds (true) or `timeoutMs` has passed (false).
inline bool waitFor(const std::function<bool()>& condition, int timeoutMs, int pollMs = 50) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > timeoutMs) return false;
    QThread::msleep(static_cast<unsigned long>(pollMs));
  }
  return true;
}

}  // namespace zorva::testing
