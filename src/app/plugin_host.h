#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "app/window_requests.h"
#include "plugins/plugin_actions.h"
#include "plugins/plugin_loader.h"
#include "plugins/plugin_requests.h"
#include "plugins/plugin_safe_start.h"

namespace zorva {

class PluginMenuEntries;
class RoomCommandChannel;
class NotificationSink;
class ScriptHost;
class WindowRequests;
namespace platform {
class SoundPlayer;
}

// What plug-in requests reach in the application; the window requests go
// through the session's window requests.
class SessionPluginServices : public PluginHostServices {
 public:
  SessionPluginServices(RoomCommandChannel& channel, NotificationSink& notifications, platform::SoundPlayer& sound,
                        PluginMenuEntries& menuEntries, ScriptHost& scripts, WindowRequests& windows)
      : channel_(channel),
        notifications_(notifications),
        sound_(sound),
        menuEntries_(menuEntries),
        scripts_(scripts),
        windows_(windows) {}

  void sendToRoom(const QString& label, const QString& text, bool visible) override;
  void showInNicknameBox(const QString& text) override { windows_.showNickname(text); }
  void playSound(const QString& path) override;
  void stopSound() override;
  void setMainWindowVisible(bool visible) override { windows_.setMainWindowShown(visible); }
  void setActionsBoxVisible(bool visible) override { windows_.setActionsBoxShown(visible); }
  void showSettings() override { windows_.openSettings(); }
  void queueNotification(const QString& event, const QString& title, const QString& text, const QString& icon,
                         int seconds) override;
  void addMenuEntry(const QString& entry) override;
  void removeMenuEntry(const QString& entry) override;
  void runScriptFile(const QString& path, const QString& target) override;

 private:
  RoomCommandChannel& channel_;
  NotificationSink& notifications_;
  platform::SoundPlayer& sound_;
  PluginMenuEntries& menuEntries_;
  ScriptHost& scripts_;
  WindowRequests& windows_;
};

// A plug-in action that gets a menu item, as the windows build it.
struct PluginMenuAction {
  QString name;
  QString caption;
  bool enabled = true;
  bool checked = false;
  QImage image;
  ActionPlacement placement = ActionPlacement::PluginsMenu;
  std::function<void()> execute;
};

// The plug-ins of the session: the loader, their requests and what the
// windows show of them (menu actions, the plug-in list).
class SessionPlugins {
 public:
  // The safe-start files live in the settings folder unless given.
  explicit SessionPlugins(PluginHostServices& services, QString safeStartFolder = QString());

  PluginLoader& loader() { return loader_; }
  PluginRequests& requests() { return requests_; }

  // Loads every plug-in of the folder and its sub-folders once, calls
  // `loaded` for each accepted one in list order and then tells all of them
  // "$HOSTVER=Zorva-6-2-104" with the number 1. A plug-in file whose load
  // was cut short by the end of the last run is skipped from then on, with
  // a notification naming it.
  void loadAll(const QString& folder, const std::function<void(const PluginListing&)>& loaded);
  bool loaded() const { return loaded_; }

  // The accepted plug-ins, in list order.
  QList<PluginListing> listings() const;
  // Opens a plug-in's settings through its settings action; false when it has
  // none or the index is outside the list.
  bool openSettings(int index);
  // The menu items made from plug-in actions, in load and collection order.
  const QList<PluginMenuAction>& menuActions() const { return menuActions_; }
  // The plug-in files skipped since a run ended while loading them, and
  // enabling one again (from the next start on).
  QStringList skippedFiles() const { return safeStart_.skippedFiles(); }
  void enableAgain(const QString& file) { safeStart_.enableAgain(file); }

 private:
  void addAction(ZvpAction& action);

  PluginHostServices& services_;
  PluginSafeStart safeStart_;
  PluginLoader loader_;
  PluginRequests requests_;
  QList<PluginMenuAction> menuActions_;
  bool loaded_ = false;
};

inline const QString kHostVersionMessage = QStringLiteral("$HOSTVER=Zorva-6-2-104");

// The notification about a plug-in skipped for the safety of the start.
QString pluginSkippedNotice(const QString& file);

}  // namespace zorva
