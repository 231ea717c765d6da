#pragma once

#include <QString>

namespace zorva {

// The program's own ways of showing a notification on screen: its alert window
// and the tray icon's balloon. The window code implements it.
class NotificationDisplay {
 public:
  virtual ~NotificationDisplay() = default;
  // Adds a message to the alert window and shows the window for displayMs.
  // The message is mini-HTML; a picture named "NICON" in it is pictureFile
  // (empty when the message has no picture).
  virtual void showAlert(const QString& html, const QString& pictureFile, int displayMs) = 0;
  // Shows the tray icon's balloon with the information icon for displayMs.
  virtual void showBalloon(const QString& title, const QString& text, int displayMs) = 0;
};

}  // namespace zorva
