/*
 * Builds the session's logic and wires its parts to each other and to the windows. Parts
 * constructs every component in field order, passing each one references to those already made.
 * Its constructor then connects the event dispatcher to the script host, sent commands to the
 * moderation log and global hotkeys to the hotkey press. The Session constructor makes the inbound
 * dispatch the link's packet handler, and watchLink turns the link's signals into connection-panel
 * changes and roomChanged(). The accessors hand out Parts' fields, and the destructor shuts the
 * plug-ins down before any of those fields are destroyed.
 */
#include "app/session.h"

#include <QDateTime>
#include <QGuiApplication>
#include <cmath>

#include "app/client_link_outbound.h"
#include "app/program_record.h"
#include "moderation/actions_box.h"
#include "moderation/ban_list_rules.h"
#include "moderation/owner_commands.h"
#include "moderation/server_info_commands.h"

#include "app/dispatch_settings.h"
#include "app/hotkey_press.h"
#include "app/inbound_dispatch.h"
#include "app/plugin_host.h"
#include "app/script_host.h"
#include "automation/event_dispatcher.h"
#include "automation/hotkey_file.h"
#include "automation/hot_keys.h"
#include "automation/interval_timer.h"
#include "automation/notification_queue.h"
#include "link/client_link.h"
#include "messages/emoticon_pictures.h"
#include "messages/messages_box_logic.h"
#include "messages/room_log.h"
#include "messages/server_line_reader.h"
#include "messages/shortcode_expander.h"
#include "moderation/client_menu_commands.h"
#include "moderation/moderation_actions.h"
#include "moderation/moderation_entries.h"
#include "moderation/moderation_log.h"
#include "moderation/pauser.h"
#include "moderation/quick_ads.h"
#include "moderation/reason_pack.h"
#include "moderation/role_commands.h"
#include "moderation/room_command_channel.h"
#include "room/client_user_menu.h"
#include "room/plugin_menu_entries.h"
#include "settings/data_folders.h"
#include "web/geolocation.h"
#include "web/news_feed.h"
#include "web/update_check.h"

namespace zorva {

namespace {

// The shortcode values, read from the room state and the event context at the
// moment of expansion.
class RoomShortcodes : public ShortcodeSource {
 public:
  // Only references are kept, so each expansion sees the room state and the last speaker as they
  // are at that moment, not as they were when the session was built.
  RoomShortcodes(const RoomState& state, const EventContext& context) : state_(state), context_(context) {}
  ShortcodeValues shortcodeValues() const override {
    ShortcodeValues v;
    v.ownUserName = state_.ownNickname;
    v.genderText = state_.genderText();
    v.statusText = state_.statusName;
    v.roomName = state_.roomName;
    v.roomTopic = state_.topic;
    v.speaker = state_.speaker;
    // The last speaker is the only value taken from the event context; all the others come from
    // the room state.
    v.lastSpeaker = context_.LASTSPEAKER;
    return v;
  }

 private:
  const RoomState& state_;
  const EventContext& context_;
};

// The emoticon pictures of the messages box: the program's own are installed
// where missing, then all 40 are read (a user's own files are used as they are).
// The program's own are drawn for the sharpest screen present at start.
std::vector<QImage> emoticonPictures() {
  // The program's pictures are installed first, so that loading finds a picture for each emoticon
  // even on a first run.
  installEmoticonPictures(emoticonsFolder());
  // qobject_cast gives null when the application has no GUI, and the scale is then 1.0; otherwise
  // the ratio is rounded up, so a 1.5 screen gets pictures drawn at 2.
  const auto* gui = qobject_cast<const QGuiApplication*>(QCoreApplication::instance());
  return loadEmoticonPictures(emoticonsFolder(), gui ? std::ceil(gui->devicePixelRatio()) : 1.0);
}

// What a hotkey press reaches in the room and the scripts.
class SessionHotkeyTargets : public HotkeyTargets {
 public:
  // Keeps only references, so the speaker is read at each press and commands and scripts go to the
  // live channel and script host.
  SessionHotkeyTargets(const RoomState& state, RoomCommandChannel& channel, ScriptHost& scripts)
      : state_(state), channel_(channel), scripts_(scripts) {}
  QString currentSpeaker() const override { return state_.speaker; }
  void sendCommand(const QString& text) override { channel_.sendCommand(text); }
  void runHotkeyScript(const QString& path) override { scripts_.RunHotkeyScript(path); }

 private:
  const RoomState& state_;
  RoomCommandChannel& channel_;
  ScriptHost& scripts_;
};

// Every server-output line goes to the messages box's reader and to a
// pending IP lookup.
class ServerLineFanOut : public ServerLineSink {
 public:
  // Each line reaches the first sink before the second, with both sinks given the same line.
  ServerLineFanOut(ServerLineSink& first, ServerLineSink& second) : first_(first), second_(second) {}
  void HandleServerLine(const QString& line) override {
    first_.HandleServerLine(line);
    second_.HandleServerLine(line);
  }

 private:
  ServerLineSink& first_;
  ServerLineSink& second_;
};

}  // namespace

struct Session::Parts {
  // Fields are built in the order they are declared below, not in the order of this list, so
  // reordering fields changes what each reference points to. Each argument is a field declared
  // earlier, except scripts, which pluginServices receives before it exists. The Session fields
  // (state_, context_, users_, panel_, settings_, services_) are declared before parts_ and so
  // already exist here.
  Parts(Session& s, const StartupFlags& flags, UserFacing& user)
      : values(s.state_, s.context_),
        shortcodes(values, s.settings_, s.services_.systemInfo),
        queue(s.settings_, user.notifications(), s.services_.notifier),
        events(s.context_, s.settings_, shortcodes, queue, s.services_.sound),
        link(s.services_.clientStatusWindow, s.settings_),
        outbound(link),
        channel(outbound, shortcodes, s.settings_, pauser),
        moderationLog([&s] { return s.state_.roomName; }),
        roomLog({}, [&user](const QString& message) { user.showRoomLogError(message); }),
        dispatchSettings(s.settings_),
        pluginServices(channel, queue, s.services_.sound, pluginEntries, scripts, s),
        pluginHost(pluginServices),
        plugins(pluginHost.loader()),
        messagesBox(MessagesBoxLogic::Bindings{
                        s.settings_, s.services_.sound, s.services_.shell, [&s] { return s.state_.ownNickname; },
                        [this](const QString& command) { channel.sendCommand(command); }},
                    emoticonPictures()),
        serverLines(messagesBox),
        geolocation(Geolocation::Bindings{
            s.settings_, s.services_.shell, user.prompts(),
            [this](const QString& command) { channel.sendCommand(command); }}),
        updates(s.settings_, s.services_.shell, user.prompts(), user.updatePrompts()),
        news(s.settings_),
        allServerLines(serverLines, geolocation),
        pack(s.settings_),
        moderation(channel, s.context_, events, s.settings_, flags.cloud),
        roles(channel, s.settings_, s.services_.shell, user.prompts(), user.rolePrompts(), flags.cloud),
        menuCommands(moderation, pack, roles, plugins, ownerTimer),
        clientMenu(s.services_.clientPopupMenu, s.state_, pack, pluginEntries, flags.cloud),
        dispatch(DispatchContext{s.state_, s.users_, s.panel_, s.context_, plugins, events, roomLog, allServerLines,
                                 clientMenu, menuCommands, dispatchSettings, s}),
        entries(moderation, pack, user.prompts(), s.settings_),
        ads(channel, pack, s.settings_),
        owner(channel, user.ownerPrompts()),
        banList(channel),
        serverInfo(channel),
        actionsBox(entries, s.settings_),
        scripts(ScriptHost::Bindings{s.state_, s.users_, s.context_, channel, queue, s.services_.sound, plugins,
                                     s.settings_, s}),
        hotkeys(s.services_.hotkeys),
        hotkeyTargets(s.state_, channel, scripts),
        hotkeyPress(s.context_, s.settings_, s.services_.sound, hotkeyTargets, s, [] { return hotkeysFile(); }) {
    // The dispatcher is built before the script host, so it can be given its script runner only
    // now.
    events.setScriptRunner(&scripts);
    // Every moderation command that leaves, whoever sent it, goes into the moderation log.
    channel.setOnSent([this](const QString& label, const QString& text, const std::optional<ModerationCommand>& named) {
      moderationLog.commandSent(label, text, named);
    });
    // Each appended entry becomes the session's moderationLogged() signal, so windows showing the
    // log can refresh.
    moderationLog.setOnAppended([&s](const ModerationLogEntry&) { emit s.moderationLogged(); });
    // Each registered combination that fires goes to the hotkey press, which resolves it against
    // the hotkeys file.
    hotkeys.setOnHotKey([this](QKeyCombination keys) { hotkeyPress.OnHotKey(keys); });
  }

  RoomShortcodes values;
  ShortcodeExpander shortcodes;
  NotificationQueue queue;
  EventDispatcher events;
  ClientLink link;
  ClientLinkOutbound outbound;
  BlockingPauser pauser;
  RoomCommandChannel channel;
  ModerationLog moderationLog;
  RoomLog roomLog;
  StoreDispatchSettings dispatchSettings;
  PluginMenuEntries pluginEntries;
  // Plug-in requests reach the script host, which is made further down; it is
  // only used once plug-ins are loaded.
  SessionPluginServices pluginServices;
  SessionPlugins pluginHost;
  PluginBroadcaster& plugins;
  MessagesBoxLogic messagesBox;
  ServerLineReader serverLines;
  Geolocation geolocation;
  UpdateCheck updates;
  NewsFeed news;
  ServerLineFanOut allServerLines;
  ReasonPack pack;
  ModerationActions moderation;
  RoleCommands roles;
  QtIntervalTimer ownerTimer;
  ClientMenuCommands menuCommands;
  ClientUserMenu clientMenu;
  InboundDispatch dispatch;
  ModerationEntries entries;
  QuickAds ads;
  OwnerCommands owner;
  BanListRules banList;
  ServerInfoCommands serverInfo;
  ActionsBox actionsBox;
  ScriptHost scripts;
  THotKeys hotkeys;
  SessionHotkeyTargets hotkeyTargets;
  HotkeyPress hotkeyPress;
};

// services_ and settings_ are set before parts_ is made, because Parts reads them through the
// session reference.
Session::Session(platform::Services services, SettingsStore& settings, const StartupFlags& flags,
                 UserFacing& user)
    : services_(services), settings_(settings), parts_(std::make_unique<Parts>(*this, flags, user)) {
  // From here on, packets the link reads are handled by the inbound dispatch.
  parts_->link.setPacketHandler(&parts_->dispatch);
  // The room server named the address asked for: it goes into the nickname field.
  connect(&parts_->geolocation, &Geolocation::addressFound, this, &Session::nicknameRequested);
  // Connected before start() runs the first connect routine, so no signal of the link is missed.
  watchLink();
}

void Session::watchLink() {
  ClientLink& link = parts_->link;
  // When no client is found, the panel goes to its waiting state, the connection page is asked for
  // and windows redraw.
  connect(&link, &ClientLink::clientMissing, this, [this] {
    showWaitingForClient();
    emit pageRequested(MainPage::Connection);
    emit roomChanged();
  });
  // The port is found and the socket opened: the notice and the animation go.
  connect(&link, &ClientLink::stateChanged, this, [this](ClientLink::State state) {
    // Only a state other than waiting clears the notice and the animation; while waiting they stay
    // as showWaitingForClient set them.
    if (state == ClientLink::State::WaitingForClient) return;
    panel_.noClientNoticeVisible = false;
    panel_.busyAnimation = false;
    emit roomChanged();
  });
  connect(&link, &ClientLink::packetsHandled, this, [this] {
    // The messages of the read are laid out and shown now, all at once.
    parts_->messagesBox.endBatch();
    // The own status is refreshed once per read, after all its packets changed the room state, and
    // then one roomChanged() covers the whole read.
    refreshOwnStatus(state_.ownStatusCode, panel_);
    emit roomChanged();
  });
  // The panel gets the status shown for the starting status code before the link has sent any
  // signal.
  refreshOwnStatus(state_.ownStatusCode, panel_);
}

void Session::start() {
  // The record is written with the current time before the link starts.
  writeProgramRecord(QDateTime::currentDateTime(), programFileFolder());
  emit roomChanged();
  // roomChanged() is emitted before the link starts, so windows show the initial state before the
  // first connect routine.
  parts_->link.start();
}

QString Session::loadPack() {
  installDefaultPacks(programFolder());
  QString loaded;
  // The callback records the name of the pack loaded; if LoadPack never calls it, the empty string
  // is returned.
  parts_->pack.LoadPack([&loaded](const QString& name) { loaded = name; });
  return loaded;
}

// The plug-ins go first, while everything their last requests may reach is
// still there.
Session::~Session() { parts_->pluginHost.loader().Shutdown(); }

THotKeys& Session::hotkeys() { return parts_->hotkeys; }
// Qualified with zorva::, because inside this member an unqualified LoadHotkeys would name the
// member itself.
void Session::LoadHotkeys() { zorva::LoadHotkeys(parts_->hotkeys, hotkeysFile()); }

void Session::suspendHotkeys() { parts_->hotkeys.deactivate(); }

void Session::resumeHotkeys() {
  // The component is switched on before the registrations are rebuilt from the file.
  parts_->hotkeys.activate();
  LoadHotkeys();
}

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
ModerationLog& Session::moderationLog() { return parts_->moderationLog; }

std::optional<QString> Session::undoFor(const ModerationLogEntry& entry) const {
  // Whether and how an entry can be undone depends on the action, the target and the cloud mode of
  // the moderation.
  return undoCommand(entry.action, entry.target, parts_->moderation.cloud());
}

bool Session::undoModeration(const ModerationLogEntry& entry) {
  const std::optional<QString> undo = undoFor(entry);
  // Nothing is sent when the entry has no undo command; the caller learns this from the false
  // result.
  if (!undo) return false;
  parts_->channel.sendCommand(*undo);
  return true;
}
MessagesBoxLogic& Session::messagesBox() { return parts_->messagesBox; }
PluginMenuEntries& Session::pluginMenuEntries() { return parts_->pluginEntries; }
SessionPlugins& Session::plugins() { return parts_->pluginHost; }

void Session::loadPlugins(const StartupFlags& flags, const std::function<void(const PluginListing&)>& loaded) {
  // With plug-ins off none are loaded and `loaded` is never called.
  if (flags.pluginsOff) return;
  parts_->pluginHost.loadAll(pluginsFolder(), loaded);
}
const ShortcodeExpander& Session::shortcodes() const { return parts_->shortcodes; }
Geolocation& Session::geolocation() { return parts_->geolocation; }
UpdateCheck& Session::updateCheck() { return parts_->updates; }
NewsFeed& Session::news() { return parts_->news; }

void Session::showWaitingForClient() {
  // Only the own status and the panel fields change here; callers emit roomChanged() themselves.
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
