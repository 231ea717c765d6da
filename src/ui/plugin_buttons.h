#pragma once

#include <QList>

class QAction;
class QMenu;
class QToolButton;
class QWidget;

namespace zorva {

struct PluginMenuAction;

// The button bar's "Plugins" button, whose menu lists the plug-ins' actions,
// and the settings button, whose menu holds "Zorva Settings..." followed by
// the plug-ins' "_OpenSettings" actions.
class PluginButtons {
 public:
  PluginButtons(QWidget* bar, QWidget* owner);

  QToolButton* pluginsButton() const { return plugins_; }
  QToolButton* settingsButton() const { return settings_; }
  QMenu* pluginsMenu() const { return pluginsMenu_; }
  QMenu* settingsMenu() const { return settingsMenu_; }
  // "Zorva Settings...", the first entry of the settings button's menu.
  QAction* openSettingsAction() const { return openSettings_; }

  // Adds one menu item per action, in order, to the menu its placement names.
  void addActions(const QList<PluginMenuAction>& actions);

 private:
  QToolButton* plugins_;
  QToolButton* settings_;
  QMenu* pluginsMenu_;
  QMenu* settingsMenu_;
  QAction* openSettings_;
};

}  // namespace zorva
