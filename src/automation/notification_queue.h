#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "automation/interval_timer.h"
#include "automation/notification_sink.h"

namespace zorva {

class SettingsStore;
class NotificationDisplay;
namespace platform {
class DesktopNotifier;
}

// How notifications are shown (setting "notiftype", stored as these numbers).
enum class NotificationStyle { None = 0, AlertWindow = 1, TrayBalloon = 2, NotificationService = 3 };

// The stored "notiftype" number as a style; numbers outside 0 .. 3 mean None.
NotificationStyle notificationStyleFromSetting(int stored);

// The notification queue: producers append, a half-second drain timer shows one
// notification per tick in the style chosen in setting "notiftype".
class NotificationQueue : public NotificationSink {
 public:
  static constexpr int kDrainIntervalMs = 500;
  // The name the program registers under with the notification service.
  static QString snarlApplicationName() { return QStringLiteral("Zorva Camfrog Extension"); }

  // programIcon: the picture used when a notification's own icon is missing;
  // empty means "icon.png" in the program's folder. timer: null for the real one.
  NotificationQueue(const SettingsStore& settings, NotificationDisplay& display, platform::DesktopNotifier& notifier,
                    std::unique_ptr<IntervalTimer> timer = nullptr, QString programIcon = QString());

  // Appends the notification as one JSON text (members "title", "text", "icon",
  // "timeout", "event", in this order) and lets the drain timer run.
  void QueueNotification(const QString& event, const QString& title, const QString& text, const QString& icon,
                         int timeoutSeconds) override;

  // Shows one notification at once in the current style.
  void ShowNotification(const QString& event, const QString& title, const QString& text, const QString& icon,
                        int timeoutSeconds);

  // Registers the application and its sixteen classes with the notification service.
  void RegisterWithSnarl();
  // Withdraws the registration when the service is running.
  void UnregisterFromSnarl();
  // Registers when the style is the notification service, otherwise withdraws: at the first showing of
  // the main window and each time the settings dialog applies its changes.
  void updateSnarlRegistration();

  // The waiting entries, oldest first.
  const QStringList& pendingEntries() const { return queue_; }
  bool isDraining() const { return timer_->isActive(); }
  const QString& programIcon() const { return programIcon_; }

  // One queue entry as it is stored.
  static QString entryText(const QString& event, const QString& title, const QString& text, const QString& icon,
                           int timeoutSeconds);

 private:
  void drainTick();
  // The style as the settings hold it now.
  NotificationStyle style() const;

  const SettingsStore& settings_;
  NotificationDisplay& display_;
  platform::DesktopNotifier& notifier_;
  std::unique_ptr<IntervalTimer> timer_;
  QString programIcon_;
  QStringList queue_;
};

}  // namespace zorva
