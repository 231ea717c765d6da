#pragma once

#include <QToolButton>

class QMenu;

namespace zorva {

class ServerInfoCommands;
class SettingsStore;
namespace platform {
class Shell;
}

// The moderator tab's "Help" button: its menu asks the room server for
// information and opens the online help pages. The menu is built anew at each
// press and opens at the mouse cursor.
class ServerHelpButton : public QToolButton {
  Q_OBJECT
 public:
  ServerHelpButton(ServerInfoCommands& info, const SettingsStore& settings, platform::Shell& shell, bool cloud,
                   QWidget* parent = nullptr);

  // Builds the menu as a press would.
  QMenu* buildMenu();
  // Applies "showhints".
  void applySettings();

 private:
  ServerInfoCommands& info_;
  const SettingsStore& settings_;
  platform::Shell& shell_;
  bool cloud_;
  QMenu* menu_;
};

}  // namespace zorva
