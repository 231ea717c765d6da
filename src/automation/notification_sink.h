#pragma once

#include <QString>

namespace zorva {

// Where producers (events, scripts, plug-ins) put notifications. They are shown
// later, one at a time, never by the producer itself.
class NotificationSink {
 public:
  virtual ~NotificationSink() = default;
  // timeoutSeconds is the display time in whole seconds.
  virtual void QueueNotification(const QString& event, const QString& title, const QString& text, const QString& icon,
                                 int timeoutSeconds) = 0;
};

}  // namespace zorva
