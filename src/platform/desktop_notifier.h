#pragma once

#include <QString>
#include <QStringList>

namespace zorva::platform {

// An outside notification service (the Snarl style of notifications): the
// program registers itself with a set of notification classes and then asks the
// service to show notifications of those classes.
class DesktopNotifier {
 public:
  virtual ~DesktopNotifier() = default;
  // True when the service is there to answer.
  virtual bool isRunning() = 0;
  virtual bool registerApplication(const QString& appName, const QString& iconPath, const QStringList& classes) = 0;
  virtual void unregisterApplication() = 0;
  virtual bool show(const QString& notificationClass, const QString& title, const QString& text, int timeoutSeconds,
                    const QString& iconPath) = 0;
};

}  // namespace zorva::platform
