#pragma once

#include <memory>

#include "automation/event_context.h"
#include "core/command_line.h"
#include "core/dispatch_ports.h"
#include "platform/platform.h"
#include "room/connection_panel.h"
#include "room/room_state.h"
#include "room/user_list.h"
#include "settings/registry_store.h"

namespace zorva {

class ClientLink;
class EventDispatcher;
class InboundDispatch;
class ModerationActions;
class ModerationEntries;
class NotificationDisplay;
class NotificationQueue;
class Prompts;
class PluginMenuEntries;
class QuickAds;
class RoleCommands;
class RolePrompts;
class ReasonPack;
class RoomCommandChannel;
class ScriptHost;
class ShortcodeExpander;

// Everything the main window owns apart from its widgets, built in the order
// the parts depend on each other: the room model, events and notifications,
// the client link with the inbound dispatch, the room command channel, the
// reason pack and the moderation actions. They live from start to exit.
class Session {
 public:
  // What the window provides: its side of the dispatch, the notification
  // display and the dialogs.
  struct Window {
    DispatchWindow& dispatch;
    NotificationDisplay& notifications;
    Prompts& prompts;
    RolePrompts& rolePrompts;
    std::function<void(const QString& message)> roomLogError;
  };

  Session(platform::Services services, const StartupFlags& flags, Window window);
  ~Session();

  platform::Services& services() { return services_; }
  RegistryStore& settings() { return settings_; }
  RoomState& state() { return state_; }
  UserList& users() { return users_; }
  ConnectionPanel& panel() { return panel_; }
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
  ScriptHost& scripts();
  // The entries plug-ins add to the client's user menu.
  PluginMenuEntries& pluginMenuEntries();
  const ShortcodeExpander& shortcodes() const;

  // The waiting state while no client is found: the own status is -1 and the
  // panel shows the waiting line and the no-client notice.
  void showWaitingForClient();

 private:
  struct Parts;

  platform::Services services_;
  RegistryStore settings_{RegistryStore::settingsKey()};
  RoomState state_;
  UserList users_;
  ConnectionPanel panel_;
  EventContext context_;
  std::unique_ptr<Parts> parts_;
};

}  // namespace zorva
