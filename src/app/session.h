#pragma once

#include <QObject>
#include <memory>
#include <optional>

#include "app/command_line.h"
#include "app/inbound_dispatch.h"
#include "app/user_facing.h"
#include "app/window_requests.h"
#include "automation/event_context.h"
#include "platform/platform.h"
#include "room/connection_panel.h"
#include "room/room_state.h"
#include "room/user_list.h"
#include "settings/settings_store.h"

namespace zorva {

class ActionsBox;
class BanListRules;
class ClientLink;
class EventDispatcher;
class MessagesBoxLogic;
class ModerationActions;
class ModerationEntries;
class ModerationLog;
struct ModerationLogEntry;
class NotificationDisplay;
class NotificationQueue;
class OwnerCommands;
class OwnerPrompts;
class Prompts;
class PluginMenuEntries;
class SessionPlugins;
struct PluginListing;
class QuickAds;
class RoleCommands;
class RolePrompts;
class ReasonPack;
class RoomCommandChannel;
class ScriptHost;
class ServerInfoCommands;
class ShortcodeExpander;
class THotKeys;
class Geolocation;
class NewsFeed;
class UpdateCheck;
class UpdatePrompts;

// The application without its windows: it owns the room model, events and
// notifications, the client link with the inbound dispatch, the room command
// channel, the reason pack, the moderation, role, owner, ban-list and server
// commands, the actions box logic and the script host, built in the order
// they depend on each other; they live from start to exit.
//
// Windows observe it: roomChanged() once per read of the link (not per
// packet), and what the logic asks of them (the window requests) as signals.
// The logic never calls a window; what it must ask the user goes through the
// user-facing side's prompts.
class Session : public QObject, public WindowRequests {
  Q_OBJECT
 public:
  // `settings` is the program's settings store; it outlives the session.
  Session(platform::Services services, SettingsStore& settings, const StartupFlags& flags, UserFacing& user);
  ~Session() override;

  platform::Services& services() { return services_; }
  SettingsStore& settings() { return settings_; }
  RoomState& state() { return state_; }
  UserList& users() { return users_; }
  const ConnectionPanel& panel() const { return panel_; }
  EventContext& eventContext() { return context_; }
  ClientLink& link();
  EventDispatcher& events();
  NotificationQueue& notifications();
  RoomCommandChannel& channel();
  ReasonPack& pack();
  ModerationActions& moderation();
  ModerationEntries& entries();
  QuickAds& ads();
  RoleCommands& roles();
  OwnerCommands& owner();
  BanListRules& banList();
  ServerInfoCommands& serverInfo();
  ActionsBox& actionsBox();
  ScriptHost& scripts();
  // The record of the moderation commands sent, one file per room.
  ModerationLog& moderationLog();
  // The command that undoes a logged entry, if it can be undone; undoing
  // sends it through the channel like any command (and so logs it in turn).
  std::optional<QString> undoFor(const ModerationLogEntry& entry) const;
  bool undoModeration(const ModerationLogEntry& entry);
  // The messages box without its window.
  MessagesBoxLogic& messagesBox();
  // The entries plug-ins add to the client's user menu.
  PluginMenuEntries& pluginMenuEntries();
  // The plug-ins: their loader, the menu items made from their actions and
  // the list of loaded plug-ins with what the settings show of each.
  SessionPlugins& plugins();
  // At the first show, unless plug-ins are off: loads the plug-ins of the
  // plug-in folder (and its sub-folders) once, calls `loaded` for each
  // accepted one and then tells them all the host version.
  void loadPlugins(const StartupFlags& flags, const std::function<void(const PluginListing&)>& loaded);
  const ShortcodeExpander& shortcodes() const;
  // The web services: the geolocation tab's logic (it also takes the answer
  // of "/ip" from the server lines), the update check and the news feed.
  Geolocation& geolocation();
  UpdateCheck& updateCheck();
  NewsFeed& news();

  // Installs the shipped packs where missing and loads the chosen one; the
  // name of the pack loaded, empty when none could be.
  QString loadPack();
  // Writes the program record and starts the client link: the first connect
  // routine runs now.
  void start();

  // The global hotkeys. LoadHotkeys rebuilds the registrations from
  // hotkeys.ini (nothing changes when the file is absent).
  THotKeys& hotkeys();
  void LoadHotkeys();
  // While the settings dialog is shown every registration is released and
  // the component switched off, so that combinations can be captured without
  // firing; when it is hidden again the component is switched on and the
  // hotkeys are loaded anew.
  void suspendHotkeys();
  void resumeHotkeys();

  // The main window tells whether it is hidden (the client menu's
  // "rightclick" rule depends on it).
  void setMainWindowHidden(bool hidden) { mainWindowHidden_ = hidden; }

  // The window requests, passed on as signals.
  bool mainWindowHidden() const override { return mainWindowHidden_; }
  void showNickname(const QString& nickname) override { emit nicknameRequested(nickname); }
  void showPage(MainPage page) override { emit pageRequested(page); }
  void openSettings() override { emit settingsRequested(); }
  void setMainWindowShown(bool shown) override { emit mainWindowVisibilityRequested(shown); }
  void setMainWindowCaption(const QString& caption) override { emit mainWindowCaptionRequested(caption); }
  void setActionsBoxShown(bool shown) override { emit actionsBoxVisibilityRequested(shown); }
  void toggleActionsBox() override { emit actionsBoxToggleRequested(); }

 signals:
  // The room model and the connection panel changed; once per read of the
  // link, after all of its packets were handled.
  void roomChanged();
  void nicknameRequested(const QString& nickname);
  void pageRequested(zorva::MainPage page);
  void settingsRequested();
  void mainWindowVisibilityRequested(bool visible);
  void mainWindowCaptionRequested(const QString& caption);
  void actionsBoxVisibilityRequested(bool visible);
  void actionsBoxToggleRequested();
  // A line was appended to the moderation log.
  void moderationLogged();

 private:
  struct Parts;
  // The waiting state while no client is found: the own status is -1 and the
  // panel shows the waiting line and the no-client notice.
  void showWaitingForClient();
  void watchLink();

  platform::Services services_;
  SettingsStore& settings_;
  RoomState state_;
  UserList users_;
  ConnectionPanel panel_;
  EventContext context_;
  bool mainWindowHidden_ = true;
  std::unique_ptr<Parts> parts_;
};

}  // namespace zorva
