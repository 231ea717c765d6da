#pragma once

#include "automation/notification_display.h"

class QSystemTrayIcon;

namespace zorva {

class AlertWindow;

// Shows notifications in the alert window and in the tray icon's balloon.
class WidgetNotificationDisplay : public NotificationDisplay {
 public:
  explicit WidgetNotificationDisplay(AlertWindow& alert, QSystemTrayIcon* tray = nullptr)
      : alert_(alert), tray_(tray) {}
  void setTrayIcon(QSystemTrayIcon* tray) { tray_ = tray; }

  void showAlert(const QString& html, const QString& pictureFile, int displayMs) override;
  // The balloon takes at most 63 characters of title and 255 of text.
  void showBalloon(const QString& title, const QString& text, int displayMs) override;

 private:
  AlertWindow& alert_;
  QSystemTrayIcon* tray_;
};

}  // namespace zorva
