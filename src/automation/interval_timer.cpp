/*
 * Forwards each tick of the Qt timer to whichever handler was set last.
 */
#include "automation/interval_timer.h"

namespace zorva {

QtIntervalTimer::QtIntervalTimer() {
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    // A tick that arrives before any handler is set is ignored.
    if (handler_) handler_();
  });
}

}  // namespace zorva
