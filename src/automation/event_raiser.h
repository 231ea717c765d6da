#pragma once

#include <QString>

namespace zorva {

// Runs the reactions the user attached to an event (sound, notification,
// script). Raisers update the room state and the event context first.
class EventRaiser {
 public:
  virtual ~EventRaiser() = default;
  virtual void RaiseEvent(const QString& eventName) = 0;
};

}  // namespace zorva
