/*
 * Builds the session's working parts as one struct held behind a pointer. Room values feed the
 * shortcode expander, which the event dispatcher, command channel and other parts use. The inbound
 * dispatch ties the room model, moderation commands and the window's side together, and the client
 * link is handed the dispatch only once every part exists. The plug-in broadcaster and server-line
 * sink here accept input and drop it. showWaitingForClient puts the room state and connection
 * panel into the offline, waiting look.
 */
#include "ui/session.h"

#include "automation/event_dispatcher.h"
#include "automation/notification_queue.h"
#include "core/client_link.h"
#include "core/dispatch_settings.h"
#include "core/inbound_dispatch.h"
#include "messages/room_log.h"
#include "messages/shortcode_expander.h"
#include "messages/site_addresses.h"
#include "automation/interval_timer.h"
#include "moderation/client_link_outbound.h"
#include "moderation/client_menu_commands.h"
#include "moderation/role_commands.h"
#include "room/client_user_menu.h"
#include "room/plugin_menu_entries.h"
#include "moderation/moderation_actions.h"
#include "moderation/moderation_entries.h"
#include "moderation/packs.h"
#include "moderation/pauser.h"
#include "moderation/quick_ads.h"
#include "moderation/room_command_channel.h"
#include "plugins/plugin_broadcaster.h"
#include "scripting/script_host.h"
#include "settings/data_folders.h"

namespace zorva {

namespace {

// The shortcode values, read from the room state and the event context at the
// moment of expansion.
class RoomShortcodes : public ShortcodeSource {
 public:
  RoomShortcodes(const RoomState& state, const EventContext& context) : state_(state), context_(context) {}
  // Builds fresh values on each call, so an expansion sees the room as it is at that moment; the
  // last speaker comes from the event context rather than the room state.
  ShortcodeValues shortcodeValues() const override {
    ShortcodeValues v;
    v.ownUserName = state_.ownNickname;
    v.genderText = state_.genderText();
    v.statusText = state_.statusName;
    v.roomName = state_.roomName;
    v.roomTopic = state_.topic;
    v.speaker = state_.speaker;
    v.lastSpeaker = context_.LASTSPEAKER;
    return v;
  }

 private:
  const RoomState& state_;
  const EventContext& context_;
};

// Until plug-ins can be loaded, there is nobody to tell.
class NoPlugins : public PluginBroadcaster {
 public:
  void Broadcast(const QString&, int) override {}
};

// Server lines go to the messages box and the IP lookup, which are not part of
// this version.
class NoServerLineReader : public ServerLineSink {
 public:
  // Every server line is dropped here.
  void HandleServerLine(const QString&) override {}
};

}  // namespace

// Members are built in declaration order, not initializer order, so each part is declared after
// the parts it takes references to. For example, pauser comes before channel, which receives it,
// and pack, plugins and ownerTimer come before menuCommands. Reordering the fields below can hand
// a part a reference to an unbuilt member.
struct Session::Parts {
  Parts(Session& s, const StartupFlags& flags, Window window)
      : values(s.state_, s.context_),
        shortcodes(values, s.settings_, s.services_.systemInfo),
        queue(s.settings_, window.notifications, s.services_.notifier),
        events(s.context_, s.settings_, shortcodes, queue, s.services_.sound),
        link(s.services_.clientStatusWindow),
        outbound(link),
        channel(outbound, shortcodes, s.settings_, pauser),
        roomLog({}, window.roomLogError),
        dispatchSettings(s.settings_),
        moderation(channel, s.context_, events, s.settings_, flags.cloud),
        roles(channel, s.settings_, s.services_.shell, window.prompts, window.rolePrompts, flags.cloud),
        menuCommands(moderation, pack, roles, plugins, ownerTimer),
        clientMenu(s.services_.clientPopupMenu, s.state_, pack, pluginEntries, flags.cloud),
        dispatch(DispatchContext{s.state_, s.users_, s.panel_, s.context_, plugins, events, roomLog, serverLines,
                                 clientMenu, menuCommands, dispatchSettings, window.dispatch}),
        entries(moderation, pack, window.prompts, s.settings_),
        ads(channel, pack, s.settings_),
        scripts(ScriptHost::Bindings{s.state_, s.users_, s.context_, channel, queue, s.services_.sound, plugins,
                                     s.settings_}) {
    // Set after construction because the script host is the last member and does not exist yet
    // when events is built.
    events.setScriptRunner(&scripts);
  }

  // Holds references into Session, so it must not outlive it.
  RoomShortcodes values;
  ShortcodeExpander shortcodes;
  NotificationQueue queue;
  EventDispatcher events;
  ClientLink link;
  ClientLinkOutbound outbound;
  BlockingPauser pauser;
  RoomCommandChannel channel;
  RoomLog roomLog;
  StoreDispatchSettings dispatchSettings;
  NoPlugins plugins;
  NoServerLineReader serverLines;
  ReasonPack pack;
  ModerationActions moderation;
  RoleCommands roles;
  QtIntervalTimer ownerTimer;
  ClientMenuCommands menuCommands;
  PluginMenuEntries pluginEntries;
  ClientUserMenu clientMenu;
  InboundDispatch dispatch;
  ModerationEntries entries;
  QuickAds ads;
  ScriptHost scripts;
};

Session::Session(platform::Services services, const StartupFlags& flags, Window window)
    : services_(services), parts_(std::make_unique<Parts>(*this, flags, window)) {
  // Wired here because both the link and the dispatch must be built before packets can flow from
  // one to the other.
  parts_->link.setPacketHandler(&parts_->dispatch);
}

// Defined here, where Parts is complete, so the unique_ptr can destroy it.
Session::~Session() = default;

ClientLink& Session::link() { return parts_->link; }
EventDispatcher& Session::events() { return parts_->events; }
NotificationQueue& Session::notifications() { return parts_->queue; }
RoomCommandChannel& Session::channel() { return parts_->channel; }
ReasonPack& Session::pack() { return parts_->pack; }
ModerationActions& Session::moderation() { return parts_->moderation; }
ModerationEntries& Session::entries() { return parts_->entries; }
QuickAds& Session::ads() { return parts_->ads; }
RoleCommands& Session::roles() { return parts_->roles; }
ScriptHost& Session::scripts() { return parts_->scripts; }
PluginMenuEntries& Session::pluginMenuEntries() { return parts_->pluginEntries; }
const ShortcodeExpander& Session::shortcodes() const { return parts_->shortcodes; }

void Session::showWaitingForClient() {
  panel_.pagerVisible = false;
  state_.ownStatusCode = ownstatus::kOffline;
  // Refreshes the panel from the offline code just set, so the line order matters.
  refreshOwnStatus(state_.ownStatusCode, panel_);
  panel_.stateLine = panel::waitingStateLine();
  panel_.noClientNoticeVisible = true;
  panel_.busyAnimation = true;
  panel_.tabPicture = ConnectionPanel::TabPicture::Disconnected;
  // Moderation tabs stay off until a client is found.
  panel_.moderationTabsEnabled = false;
}

}  // namespace zorva
