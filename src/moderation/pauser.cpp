/*
 * Sleeps the calling thread for the given milliseconds.
 */
#include "moderation/pauser.h"

#include <chrono>
#include <thread>

namespace zorva {

void BlockingPauser::pause(int milliseconds) {
  // Zero or negative durations return at once without sleeping.
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace zorva
