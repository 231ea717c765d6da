#include "app/session.h"

#include <QDateTime>

#include "app/client_link_outbound.h"
#include "app/program_record.h"
#include "moderation/actions_box.h"
#include "moderation/ban_list_rules.h"
#include "moderation/owner_commands.h"
#include "moderation/server_info_commands.h"

#include "automation/event_dispatcher.h"
#include "automation/notification_queue.h"
#include "link/client_link.h"
#include "app/dispatch_settings.h"
#include "app/inbound_dispatch.h"
#include "messages/emoticon_pictures.h"
#include "messages/messages_box_logic.h"
#include "messages/room_log.h"
#include "messages/server_line_reader.h"
#include "messages/shortcode_expander.h"
#include "automation/interval_timer.h"
#include "moderation/client_menu_commands.h"
#include "moderation/role_commands.h"
#include "room/client_user_menu.h"
#include "room/plugin_menu_entries.h"
#include "moderation/moderation_actions.h"
#include "moderation/moderation_entries.h"
#include "moderation/reason_pack.h"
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

// The emoticon pictures of the messages box: the program's own are installed
// where missing, then all 40 are read (a user's own files are used as they are).
std::vector<QImage> emoticonPictures() {
  InstallEmoticonPictures(emoticonsFolder());
  return LoadEmoticonPictures(emoticonsFolder());
}

}  // namespace

struct Session::Parts {
  Parts(Session& s, const StartupFlags& flags, const UserFacing& window)
      : values(s.state_, s.context_),
        shortcodes(values, s.settings_, s.services_.systemInfo),
        queue(s.settings_, window.notifications, s.services_.notifier),
        events(s.context_, s.settings_, shortcodes, queue, s.services_.sound),
        link(s.services_.clientStatusWindow),
        outbound(link),
        channel(outbound, shortcodes, s.settings_, pauser),
        roomLog({}, window.roomLogError),
        dispatchSettings(s.settings_),
        messagesBox(MessagesBoxLogic::Bindings{s.settings_, s.services_.sound, s.services_.shell,
                                               [&s] { return s.state_.ownNickname; },
                                               [this](const QString& command) {
                                                 channel.SendToRoom(channel.senderLabel(), command, 0);
                                               }},
                    emoticonPictures()),
        serverLines(messagesBox),
        moderation(channel, s.context_, events, s.settings_, flags.cloud),
        roles(channel, s.settings_, s.services_.shell, window.prompts, window.rolePrompts, flags.cloud),
        menuCommands(moderation, pack, roles, plugins, ownerTimer),
        clientMenu(s.services_.clientPopupMenu, s.state_, pack, pluginEntries, flags.cloud),
        dispatch(DispatchContext{s.state_, s.users_, s.panel_, s.context_, plugins, events, roomLog, serverLines,
                                 clientMenu, menuCommands, dispatchSettings, s}),
        entries(moderation, pack, window.prompts, s.settings_),
        ads(channel, pack, s.settings_),
        owner(channel, window.ownerPrompts),
        banList(channel),
        serverInfo(channel),
        actionsBox(entries, s.settings_),
        scripts(ScriptHost::Bindings{s.state_, s.users_, s.context_, channel, queue, s.services_.sound, plugins,
                                     s.settings_}) {
    events.setScriptRunner(&scripts);
  }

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
  MessagesBoxLogic messagesBox;
  ServerLineReader serverLines;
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
  OwnerCommands owner;
  BanListRules banList;
  ServerInfoCommands serverInfo;
  ActionsBox actionsBox;
  ScriptHost scripts;
};

Session::Session(platform::Services services, const StartupFlags& flags, UserFacing user)
    : services_(services), parts_(std::make_unique<Parts>(*this, flags, user)) {
  parts_->link.setPacketHandler(&parts_->dispatch);
  WriteProgramRecord(QDateTime::currentDateTime(), programFileFolder());
  watchLink();
}

void Session::watchLink() {
  ClientLink& link = parts_->link;
  connect(&link, &ClientLink::clientMissing, this, [this] {
    showWaitingForClient();
    emit pageRequested(MainPage::Connection);
    emit roomChanged();
  });
  // The port is found and the socket opened: the notice and the animation go.
  connect(&link, &ClientLink::stateChanged, this, [this](ClientLink::State state) {
    if (state == ClientLink::State::WaitingForClient) return;
    panel_.noClientNoticeVisible = false;
    panel_.busyAnimation = false;
    emit roomChanged();
  });
  connect(&link, &ClientLink::packetsHandled, this, [this] {
    refreshOwnStatus(state_.ownStatusCode, panel_);
    emit roomChanged();
  });
  refreshOwnStatus(state_.ownStatusCode, panel_);
}

void Session::start() {
  emit roomChanged();
  parts_->link.start();
}

QString Session::loadPack() {
  InstallDefaultPacks(programFolder());
  QString report;
  parts_->pack.LoadPack([&report](const QString& line) { report = line; });
  return report;
}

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
OwnerCommands& Session::owner() { return parts_->owner; }
BanListRules& Session::banList() { return parts_->banList; }
ServerInfoCommands& Session::serverInfo() { return parts_->serverInfo; }
ActionsBox& Session::actionsBox() { return parts_->actionsBox; }
ScriptHost& Session::scripts() { return parts_->scripts; }
MessagesBoxLogic& Session::messagesBox() { return parts_->messagesBox; }
PluginMenuEntries& Session::pluginMenuEntries() { return parts_->pluginEntries; }
const ShortcodeExpander& Session::shortcodes() const { return parts_->shortcodes; }

void Session::showWaitingForClient() {
  panel_.pagerVisible = false;
  state_.ownStatusCode = ownstatus::kOffline;
  refreshOwnStatus(state_.ownStatusCode, panel_);
  panel_.stateLine = panel::waitingStateLine();
  panel_.noClientNoticeVisible = true;
  panel_.busyAnimation = true;
  panel_.tabPicture = ConnectionPanel::TabPicture::Disconnected;
  panel_.moderationTabsEnabled = false;
}

}  // namespace zorva
