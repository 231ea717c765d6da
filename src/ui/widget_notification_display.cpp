/*
 * Shows notifications through an AlertWindow and a tray icon, either of which may be absent. A
 * missing alert window is made and owned on first use, and a missing tray makes balloons do
 * nothing.
 */
#include "ui/widget_notification_display.h"

#include <QSystemTrayIcon>

#include "ui/alert_window.h"

namespace zorva {

WidgetNotificationDisplay::WidgetNotificationDisplay(AlertWindow* alert, QSystemTrayIcon* tray)
    : alert_(alert), tray_(tray) {}

WidgetNotificationDisplay::~WidgetNotificationDisplay() = default;

void WidgetNotificationDisplay::showAlert(const QString& html, const QString& pictureFile, int displayMs) {
  if (!alert_) {
    own_ = std::make_unique<AlertWindow>();
    alert_ = own_.get();
  }
  alert_->setDisplayTime(displayMs);
  alert_->addMessage(html, pictureFile);
  alert_->popup();
}

void WidgetNotificationDisplay::showBalloon(const QString& title, const QString& text, int displayMs) {
  if (!tray_) return;
  // The title is cut to 63 characters and the text to 255.
  tray_->showMessage(title.left(63), text.left(255), QSystemTrayIcon::Information, displayMs);
}

}  // namespace zorva
