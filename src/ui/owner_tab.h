#pragma once

#include <QWidget>

class QHBoxLayout;
class QMenu;
class QToolButton;

namespace zorva {

class OwnerCommands;
class SettingsStore;

// The owner dashboard tab: the six server-filter buttons and the "Access",
// "Timers", "Motd/Topic" and "More" menu buttons. Menus are built anew at
// each press and open at the mouse cursor. The "User Status" button comes
// from the role commands and is placed with setUserStatusButton().
class OwnerTab : public QWidget {
  Q_OBJECT
 public:
  OwnerTab(OwnerCommands& commands, SettingsStore& settings, QWidget* parent = nullptr);

  // A filter button by its filter's name ("antiflood", "camsonly",
  // "moderator", "nobots", "nospam", "teensonly") or a menu button by
  // "access", "timers", "motd" or "more".
  QToolButton* button(const QString& name) const;
  // Builds a menu button's menu as a press would.
  QMenu* menuFor(const QString& name);
  // Puts the "User Status" button beside the menu buttons; the tab takes it
  // over (a previous one is deleted).
  void setUserStatusButton(QWidget* button);
  QWidget* userStatusButton() const { return userStatus_; }
  // Applies "showhints".
  void applySettings();

 private:
  QToolButton* addButton(const QString& name, const QString& caption, const QString& hintTitle, const QString& note);
  void fillAccess(QMenu* menu);
  void fillTimers(QMenu* menu);
  void fillMotd(QMenu* menu);
  void fillMore(QMenu* menu);

  OwnerCommands& commands_;
  SettingsStore& settings_;
  QList<QToolButton*> buttons_;
  QHBoxLayout* userStatusSlot_ = nullptr;
  QWidget* userStatus_ = nullptr;
};

}  // namespace zorva
