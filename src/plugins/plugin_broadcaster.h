#pragma once

#include <QString>

namespace zorva {

// Tells every loaded plug-in a message with a number, for example a state text
// such as "$SPEAKER=alice" with the number 0.
class PluginBroadcaster {
 public:
  virtual ~PluginBroadcaster() = default;
  virtual void Broadcast(const QString& message, int number) = 0;
};

}  // namespace zorva
