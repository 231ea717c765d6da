#pragma once

#include "platform/desktop_notifier.h"

namespace zorva::platform {

// Sends notifications to the desktop's notification service
// (org.freedesktop.Notifications on the session bus). The service knows no
// application registration, so registering only records the application name
// and its classes; the class travels with each notification as a hint.
class DbusDesktopNotifier : public DesktopNotifier {
 public:
  bool isRunning() override;
  bool registerApplication(const QString& appName, const QString& iconPath, const QStringList& classes) override;
  void unregisterApplication() override;
  bool show(const QString& notificationClass, const QString& title, const QString& text, int timeoutSeconds,
            const QString& iconPath) override;

 private:
  QString appName_;
  QStringList classes_;
};

}  // namespace zorva::platform
