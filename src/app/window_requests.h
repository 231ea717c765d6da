#pragma once

#include <QString>

namespace zorva {

// The pages of the main window's pager that the logic asks for.
enum class MainPage { Connection, Operator };

// Everything the program's logic asks of its windows, in one place. The logic
// never reaches a window: the inbound dispatch, hotkeys, scripts and plug-ins
// call this, and the session implements it once, as signals the windows
// connect to.
class WindowRequests {
 public:
  virtual ~WindowRequests() = default;
  // Whether the main window is hidden, as the window last told the session
  // (the rule for the client's user menu depends on it).
  virtual bool mainWindowHidden() const = 0;
  // Puts a nickname into the main window's nickname box.
  virtual void showNickname(const QString& nickname) = 0;
  virtual void showPage(MainPage page) = 0;
  virtual void openSettings() = 0;
  // Shown: brought to the front; hidden: hidden to the tray.
  virtual void setMainWindowShown(bool shown) = 0;
  virtual void setMainWindowCaption(const QString& caption) = 0;
  virtual void setActionsBoxShown(bool shown) = 0;
  // Shows the actions box when hidden, hides it when shown.
  virtual void toggleActionsBox() = 0;
};

}  // namespace zorva
