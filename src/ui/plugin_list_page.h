#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QMenu;
class QPushButton;

namespace zorva {

namespace platform {
class Shell;
}
class SessionPlugins;
class SkippedPluginsBox;
struct PluginListing;

// "Plugins": one row per loaded plug-in in load order, "Informations..." and
// "Settings..."; a click on a plug-in's name opens a menu with the same two
// commands at the mouse. Below, the plug-ins skipped since a run ended while
// loading them, each of which can be enabled again.
class PluginListPage : public QWidget {
  Q_OBJECT
 public:
  PluginListPage(SessionPlugins& plugins, platform::Shell& shell, QWidget* parent = nullptr);
  // Lists the plug-ins loaded now and those skipped.
  void refill();
  // The commands, on the selected plug-in.
  void openSettings();
  void showInformation();

  QListWidget* list() const { return list_; }
  QPushButton* informationButton() const { return information_; }
  QPushButton* settingsButton() const { return settings_; }
  QMenu* pluginMenu() const { return menu_; }
  SkippedPluginsBox* skippedBox() const { return skipped_; }
  // The rich text of a row.
  static QString rowText(const PluginListing& plugin);

 private:
  SessionPlugins& plugins_;
  platform::Shell& shell_;
  QListWidget* list_;
  QPushButton* information_;
  QPushButton* settings_;
  QMenu* menu_;
  SkippedPluginsBox* skipped_;
};

}  // namespace zorva
