#pragma once

#include <memory>

#include "automation/notification_display.h"

class QSystemTrayIcon;

namespace zorva {

class AlertWindow;

// Shows notifications in the alert window and in the tray icon's balloon.
// Without a given alert window, it builds its own at the first alert (most
// runs never show one) and keeps it, with its messages, from then on.
class WidgetNotificationDisplay : public NotificationDisplay {
 public:
  explicit WidgetNotificationDisplay(AlertWindow* alert = nullptr, QSystemTrayIcon* tray = nullptr);
  ~WidgetNotificationDisplay() override;
  void setTrayIcon(QSystemTrayIcon* tray) { tray_ = tray; }
  // The alert window, or null while none has been needed.
  AlertWindow* alertWindow() const { return alert_; }

  void showAlert(const QString& html, const QString& pictureFile, int displayMs) override;
  // The balloon takes at most 63 characters of title and 255 of text.
  void showBalloon(const QString& title, const QString& text, int displayMs) override;

 private:
  std::unique_ptr<AlertWindow> own_;
  AlertWindow* alert_;
  QSystemTrayIcon* tray_;
};

}  // namespace zorva
