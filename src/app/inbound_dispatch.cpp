/*
 * Turns each packet from the client link into room state, connection-panel lines, messages
 * broadcast to plug-ins, room-log lines and raised events. dispatchPacket rejects packets shorter
 * than the header, clears the per-packet cache of log settings and hands the packet to one handler
 * by type. Most handlers drop a packet whose fields run past its end, with a warning. The setters
 * store a RoomState value and broadcast it at once, so plug-ins hear of each change in order.
 * Handlers set or clear the event subject (TARGET, REASON) before raising an event, so scripts
 * read the right subject.
 */
#include "app/inbound_dispatch.h"

#include <QLoggingCategory>

#include "automation/event_context.h"
#include "automation/event_names.h"
#include "automation/event_raiser.h"
#include "messages/room_log.h"
#include "moderation/client_menu_ids.h"
#include "plugins/plugin_broadcaster.h"
#include "room/connection_panel.h"
#include "room/plugin_state_texts.h"
#include "room/room_state.h"
#include "room/user_list.h"

namespace zorva {

// "zorva.dispatch": packets the dispatch drops.
Q_LOGGING_CATEGORY(lcDispatch, "zorva.dispatch", QtWarningMsg)

namespace {
// The client sends local 8-bit text. The explicit length means no terminator is needed and the
// view's bytes are read exactly.
QString local8(std::string_view bytes) {
  return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
}  // namespace

void InboundDispatch::dispatchPacket(const std::uint8_t* buffer, std::size_t length) {
  const wire::PacketView p(buffer, length);
  if (length < wire::kHeadSize) return;
  // The log_room and log_dir settings are read at most once per packet; for example, a user list
  // with 30 records reads log_room once. Resetting here lets a setting saved between packets count
  // at the next packet.
  logRoom_.reset();
  logDir_.reset();
  using T = wire::MessageType;
  switch (p.type()) {
    case T::OwnState: onOwnState(p); break;
    case T::UserMenuOpen: onUserMenuOpen(p); break;
    case T::UserMenuCommand: onUserMenuCommand(p); break;
    case T::RoomEnter: onRoomEnter(p); break;
    case T::RoomLeave: onRoomLeave(); break;
    case T::OwnText: onOwnText(p); break;
    case T::RoomText: onRoomText(p); break;
    case T::ServerOutput: onServerOutput(p); break;
    case T::Speaker: onSpeaker(p); break;
    case T::RoomTopic: onRoomTopic(p); break;
    case T::UserListChange: onUserListChange(p); break;
    // Unknown types are ignored without the warning that malformed ones get.
    default: return;
  }
}

void InboundDispatch::dropMalformed(const wire::PacketView& p) {
  qCWarning(lcDispatch) << "a packet of type" << int(p.typeByte()) << "was dropped: its fields run past its end";
}

// Every state message goes to all plug-ins with the number 0.
void InboundDispatch::tell(const QString& text) { c_.plugins.Broadcast(text, 0); }

void InboundDispatch::raise(const QString& eventName) { c_.events.RaiseEvent(eventName); }

void InboundDispatch::setSignOnState(SignOnState state) {
  c_.state.signOnState = state;
  tell(statetext::myState(state));
}

void InboundDispatch::setOwnNickname(const QString& nickname) {
  c_.state.ownNickname = nickname;
  tell(statetext::myUserName(nickname));
}

void InboundDispatch::setOwnStatusCode(int code) {
  c_.state.ownStatusCode = code;
  tell(statetext::myStatus(code));
}

void InboundDispatch::setOwnStatus(int code, const QString& name) {
  c_.state.ownStatusCode = code;
  c_.state.statusName = name;
  tell(statetext::myStatus(code));
  tell(statetext::myStatusName(name));
}

void InboundDispatch::setFemale(bool female) {
  c_.state.female = female;
  tell(statetext::myGender(female));
}

void InboundDispatch::setCamfrogPro(bool pro) {
  c_.state.camfrogPro = pro;
  tell(statetext::myCfPro(pro));
}

void InboundDispatch::setOwnRoleLetter(const QString& letter) {
  c_.state.ownRoleLetter = letter;
  tell(statetext::myRoomStatus(letter));
}

void InboundDispatch::setSpeaker(const QString& nickname) {
  c_.state.speaker = nickname;
  tell(statetext::speaker(nickname));
}

void InboundDispatch::setTopic(const QString& topic) {
  c_.state.topic = topic;
  tell(statetext::myRoomTopic(topic));
}

void InboundDispatch::clearEventSubject() {
  c_.event.TARGET.clear();
  c_.event.REASON.clear();
}

bool InboundDispatch::logWanted() {
  // Without a room name nothing is logged, and the settings are not even read; this covers the
  // time before entering and after leaving.
  if (c_.state.roomName.isEmpty()) return false;
  if (!logRoom_) logRoom_ = c_.settings.logRoom();
  return *logRoom_;
}

void InboundDispatch::logLine(const QString& nickname, const QString& text) {
  if (!logWanted()) return;
  // The log folder is read only when a line is actually written.
  if (!logDir_) logDir_ = c_.settings.logDir();
  c_.roomLog.WriteRoomLog(*logDir_, c_.state.roomName, nickname, text);
}

// --- OwnState ----------------------------------------------------------------

void InboundDispatch::onOwnState(const wire::PacketView& p) {
  const auto fields = p.ownState();
  if (!fields) return dropMalformed(p);
  const std::optional<SignOnState> state = signOnStateFromWire(fields->signOnState);
  // The field decode returned nothing, so the packet is dropped after a warning.
  if (!state) return;  // a state the client does not report changes nothing
  switch (*state) {
    case SignOnState::Offline: onOwnStateOffline(); break;
    case SignOnState::LoggingIn: onOwnStateLoggingIn(); break;
    case SignOnState::Connected: onOwnStateConnected(*fields); break;
  }
}

// The connection tab while signed off or signing on, then the speaker.
void InboundDispatch::signedOffPanel() {
  // The common tail of Offline and LoggingIn. Both set the status code first, so refreshOwnStatus
  // sees kOffline or kConnecting.
  ConnectionPanel& panel = c_.panel;
  panel.tabPicture = ConnectionPanel::TabPicture::Disconnected;
  c_.windows.showPage(MainPage::Connection);
  panel.moderationTabsEnabled = false;
  setSpeaker(QString());
  refreshOwnStatus(c_.state.ownStatusCode, panel);
}

void InboundDispatch::clearIdentityLines() {
  c_.panel.statusLine.clear();
  c_.panel.genderLine.clear();
  c_.panel.camfrogProLine.clear();
}

void InboundDispatch::onOwnStateOffline() {
  RoomState& s = c_.state;
  ConnectionPanel& panel = c_.panel;
  panel.pagerVisible = true;
  setSignOnState(SignOnState::Offline);
  s.previousSignOnState = SignOnState::Offline;
  setOwnNickname(QString());
  // The state names the status "Offline"; the plug-ins are told an empty name.
  s.statusName = QStringLiteral("Offline");
  tell(statetext::myStatusName(QString()));
  setOwnStatusCode(ownstatus::kOffline);
  setFemale(false);
  setCamfrogPro(false);
  // The plug-ins already heard the code and an empty name; from here on only the panel lines
  // change.
  panel.stateLine = panel::idleStateLine();
  clearIdentityLines();
  // The room line repeats the same notice, so both lines read alike while signed off.
  panel.nicknameOrNoticeLine = panel::offlineNotice(signOnStateText(SignOnState::Offline));
  panel.roomLine = panel.nicknameOrNoticeLine;
  panel.speakingLine.clear();
  signedOffPanel();
  // The subject is cleared before OnDisconnect. That event is raised at every Offline packet, with
  // no check of the previous state.
  clearEventSubject();
  raise(events::kOnDisconnect);
}

// Unlike Offline, signing on keeps the nickname, gender and Pro flag, and raises no event.
void InboundDispatch::onOwnStateLoggingIn() {
  RoomState& s = c_.state;
  ConnectionPanel& panel = c_.panel;
  panel.pagerVisible = true;
  setSignOnState(SignOnState::LoggingIn);
  s.previousSignOnState = SignOnState::LoggingIn;
  setOwnStatusCode(ownstatus::kConnecting);
  panel.stateLine = panel::connectingStateLine();
  clearIdentityLines();
  panel.nicknameOrNoticeLine = panel::loggingInNotice(signOnStateText(SignOnState::LoggingIn));
  panel.roomLine = panel.nicknameOrNoticeLine;
  panel.speakingLine.clear();
  signedOffPanel();
}

void InboundDispatch::onOwnStateConnected(const wire::OwnStateFields& f) {
  RoomState& s = c_.state;
  ConnectionPanel& panel = c_.panel;
  setSignOnState(SignOnState::Connected);
  panel.moderationTabsEnabled = true;
  // The Operator page and OnConnect come only on the change into Connected; a repeated Connected
  // packet just refreshes the rest.
  if (s.previousSignOnState != SignOnState::Connected) {
    c_.windows.showPage(MainPage::Operator);
    clearEventSubject();
    raise(events::kOnConnect);
  }
  // Set after the check, so the next Connected packet skips the connect event.
  s.previousSignOnState = SignOnState::Connected;
  panel.pagerPage = ConnectionPanel::Page::Camfrog;
  panel.pagerVisible = true;
  setOwnNickname(local8(f.nickname));

  // Each matching bit overwrites the previous one and is told at once.
  struct StatusBit {
    std::uint8_t bit;
    int code;
    const char16_t* name;
  };
  static constexpr StatusBit kStatusBits[] = {
      {wire::status_flag::Online, ownstatus::kOnline, u"Online"},
      {wire::status_flag::Away, ownstatus::kAway, u"Away"},
      {wire::status_flag::Busy, ownstatus::kBusy, u"Busy"},
      {wire::status_flag::Invisible, ownstatus::kInvisible, u"Invisible"},
      {wire::status_flag::Privacy, ownstatus::kPrivacy, u"Privacy"},
  };
  // Table order decides: with both Online and Away set, Online is told and then Away is told and
  // kept. With no bit set, the code and name keep their previous values, for example kConnecting
  // after LoggingIn.
  for (const StatusBit& b : kStatusBits) {
    if (f.statusFlags & b.bit) setOwnStatus(b.code, QString::fromUtf16(b.name));
  }

  setFemale((f.statusFlags & wire::status_flag::Female) != 0);
  // The tab picture follows the gender that setFemale has just stored.
  panel.tabPicture = s.female ? ConnectionPanel::TabPicture::Female : ConnectionPanel::TabPicture::Male;
  setCamfrogPro((f.statusFlags & wire::status_flag::CamfrogPro) != 0);

  panel.busyAnimation = false;
  panel.stateLine = panel::readyStateLine();
  // The lines are built from the state values set above, so they match what the plug-ins were
  // told.
  panel.nicknameOrNoticeLine = panel::nicknameLine(s.ownNickname, c_.settings.profileSiteAddress());
  panel.statusLine = panel::statusLine(s.statusName);
  panel.genderLine = panel::genderLine(s.genderText());
  panel.camfrogProLine = panel::camfrogProLine(s.camfrogProText());
  panel.roomLine = panel::roomLine(QString(), QString());
  panel.speakingLine = panel::speakingLine(QString());
  refreshOwnStatus(s.ownStatusCode, panel);
}

// --- Client user menu ----------------------------------------------------------

bool InboundDispatch::clientMenuWanted() {
  // The rule is read at every menu open, so a change to the setting counts at the next open.
  switch (c_.settings.clientMenuRule()) {
    case ClientMenuRule::Never: return false;
    case ClientMenuRule::WhileMainWindowHidden: return c_.windows.mainWindowHidden();
    case ClientMenuRule::Always: return true;
  }
  // Reached only for an enum value outside the three listed.
  return false;
}

void InboundDispatch::onUserMenuOpen(const wire::PacketView& p) {
  const auto f = p.userMenu();
  if (!f) return dropMalformed(p);
  RoomState& s = c_.state;
  const QString nickname = local8(f->nickname);
  s.menuNickname = nickname;
  s.menuContextValue = QString::number(f->context);
  // The same wire field is the menu handle here and the command number in onUserMenuCommand.
  s.menuHandle = static_cast<quint32>(f->value);
  c_.windows.showNickname(nickname);
  tell(statetext::menuOpen(s.menuContextValue, s.menuHandle, nickname));
  // A handle of 0 builds no menu, but the plug-ins have already been told of the open.
  if (clientMenuWanted() && s.menuHandle != 0) c_.menuBuilder.buildClientUserMenu(s.menuHandle, nickname);
}

void InboundDispatch::onUserMenuCommand(const wire::PacketView& p) {
  const auto f = p.userMenu();
  if (!f) return dropMalformed(p);
  RoomState& s = c_.state;
  const QString nickname = local8(f->nickname);
  s.menuNickname = nickname;
  s.menuContextValue = QString::number(f->context);
  s.menuCommand = f->value;
  c_.windows.showNickname(nickname);
  tell(statetext::menuClick(s.menuContextValue, s.menuCommand, nickname));
  // Only commands in the program's own id range are carried out; any other number reaches the
  // plug-ins alone.
  if (s.menuCommand >= clientmenu::kFirstCommand && s.menuCommand <= clientmenu::kLastCommand)
    c_.menuCommands.HandleUserMenuCommand(nickname, s.menuCommand);
}

// --- Room ----------------------------------------------------------------------

void InboundDispatch::onRoomEnter(const wire::PacketView& p) {
  const auto text = p.singleText();
  // An unreadable text is dropped without a warning, unlike the packets that go through
  // dropMalformed.
  if (!text) return;
  RoomState& s = c_.state;
  s.roomName = local8(*text);  // known before the plug-ins hear of the role letter
  // The role letter starts at "U" on each entry, until a user-list record for the own nickname
  // changes it in checkOwnRole.
  setOwnRoleLetter(QStringLiteral("U"));
  c_.panel.roomLine = panel::roomLine(s.roomName, c_.settings.chatSiteAddress());
  tell(statetext::myRoomName(s.roomName));
  clearEventSubject();
  tell(statetext::kRoomEnter);
  raise(events::kOnRoomEnter);
  // The entry line is written last; it can be logged because roomName was set above.
  logLine(QString(), QStringLiteral("Connected to room \"") + s.roomName + QStringLiteral("\"."));
}

void InboundDispatch::onRoomLeave() {
  RoomState& s = c_.state;
  ConnectionPanel& panel = c_.panel;
  // Written first, while roomName still allows logging; after the clear below, logWanted returns
  // false.
  logLine(QString(), QStringLiteral("Disconnected from room."));
  s.roomName.clear();
  s.topic.clear();
  s.speaker.clear();
  c_.users.clearUsers();
  panel.roomLine = panel::roomLine(QString(), QString());
  panel.speakingLine.clear();
  panel.userCountLine.clear();
  panel.topicLine.clear();
  // The role letter goes back to "U" while the plug-ins are told none; they are
  // told of the emptied room only once all of it is cleared.
  s.ownRoleLetter = QStringLiteral("U");
  tell(statetext::myRoomStatus(QString()));
  tell(statetext::myRoomName(QString()));
  tell(statetext::speaker(QString()));
  tell(statetext::kRoomLeave);
  clearEventSubject();
  raise(events::kOnRoomLeave);
}

void InboundDispatch::onOwnText(const wire::PacketView& p) {
  const auto text = p.singleText();
  if (!text) return;
  const QString line = local8(*text);
  // The own line is told before it is logged and is never checked for keywords.
  tell(statetext::txt(c_.state.ownNickname, line));
  logLine(c_.state.ownNickname, line);
}

void InboundDispatch::onRoomText(const wire::PacketView& p) {
  const auto f = p.roomText();
  if (!f) return dropMalformed(p);
  const QString nickname = local8(f->nickname);
  const QString line = local8(f->text);
  // Room text is logged before the plug-ins hear it, the reverse of onOwnText.
  logLine(nickname, line);
  tell(statetext::txt(nickname, line));
  raiseKeyword(nickname, line);
}

void InboundDispatch::raiseKeyword(const QString& nickname, const QString& line) {
  // The user's own lines never raise it, whichever packet brings them.
  if (nickname.compare(c_.state.ownNickname, Qt::CaseInsensitive) == 0) return;
  // An empty result means no keyword of the setting matched the line.
  const QString keyword = keywords_.firstMatch(c_.settings.keywords(), line);
  if (keyword.isEmpty()) return;
  // REASON is left as it was; only the target and the keyword are set for OnKeyword.
  c_.event.TARGET = nickname;
  c_.event.CurrentKeyword = keyword;
  c_.event.KeywordSet = true;
  raise(events::kOnKeyword);
}

void InboundDispatch::onServerOutput(const wire::PacketView& p) {
  const auto text = p.singleText();
  if (!text) return;
  const QString line = local8(*text);
  // The program's own handling of the server line runs before the plug-ins are told.
  c_.serverLines.HandleServerLine(line);
  tell(statetext::srv(line));
  logLine(QString(), QStringLiteral("Server Output > ") + line);
}

void InboundDispatch::onSpeaker(const wire::PacketView& p) {
  const auto f = p.speaker();
  if (!f) return dropMalformed(p);
  RoomState& s = c_.state;
  QString logText;
  if (f->nobody) {
    // TARGET takes the previous speaker before setSpeaker clears it, so OnRelease names who let
    // go.
    c_.event.TARGET = s.speaker;
    setSpeaker(QString());
    c_.panel.speakingLine = panel::speakingLine(QString());
    raise(events::kOnRelease);
    logText = QStringLiteral("Speaking > Empty");
  } else {
    const QString nickname = local8(f->nickname);
    c_.panel.speakingLine = panel::speakingLine(nickname);
    setSpeaker(nickname);
    c_.event.TARGET = nickname;
    raise(events::kOnTalk);
    logText = QStringLiteral("Speaking > \"") + nickname + u'"';
  }
  logLine(QString(), logText);
}

void InboundDispatch::onRoomTopic(const wire::PacketView& p) {
  const auto f = p.roomTopic();
  if (!f) return dropMalformed(p);
  RoomState& s = c_.state;
  QString logText;
  switch (f->change) {
    // No change leaves logText empty; that empty text still goes to logLine.
    case wire::TopicFields::Change::Unchanged: break;
    case wire::TopicFields::Change::Empty:
      setTopic(QString());
      c_.panel.topicLine.clear();
      logText = QStringLiteral("Room Topic is empty.");
      break;
    case wire::TopicFields::Change::Set:
      setTopic(local8(f->topic));
      c_.panel.topicLine = panel::topicLine(s.topic);
      logText = QStringLiteral("Room Topic > ") + s.topic;
      break;
  }
  logLine(QString(), logText);
}

// --- Users -----------------------------------------------------------------------

void InboundDispatch::checkOwnRole(const QString& nickname, int flags) {
  // Only a record for the user's own nickname changes the own role letter.
  if (!sameOwnNickname(nickname, c_.state.ownNickname)) return;
  setOwnRoleLetter(deriveRoleLetter(flags));
}

void InboundDispatch::onUserListChange(const wire::PacketView& p) {
  const auto f = p.userListChange();
  if (!f) return dropMalformed(p);
  const int joinCount = f->joinCount;
  // JoinCount is stored once per packet, before any record raises OnJoin.
  c_.event.JoinCount = joinCount;
  UserList& users = c_.users;
  // Room for the announced joins is reserved at once instead of growing per record.
  if (joinCount > 0) users.reserve(users.count() + joinCount);
  for (const wire::UserRecord& record : f->users) {
    const QString nickname = local8(record.nickname);
    const int flags = record.flags;
    const int age = record.age;
    const int gift = record.giftPoints;
    // When the call returns true, OnJoin is raised with the nickname as TARGET; otherwise the
    // plug-ins are told with false and no event follows.
    if (users.addOrUpdateUser(nickname, age, flags, gift)) {
      // The own role is updated before OnJoin, so scripts see the new letter.
      checkOwnRole(nickname, flags);
      c_.event.TARGET = nickname;
      tell(statetext::join(true, nickname, flags, age, gift, joinCount));
      raise(events::kOnJoin);
    } else {
      checkOwnRole(nickname, flags);
      tell(statetext::join(false, nickname, flags, age, gift, joinCount));
    }
    // Checked first so that the long line is only built when it will be written.
    if (logWanted())
      logLine(QString(), QStringLiteral("Join: ") + nickname + QStringLiteral(" (Age:") + QString::number(age) +
                             QStringLiteral(", Gift points:") + QString::number(gift) + QStringLiteral(", Flags:") +
                             QString::number(flags) + QStringLiteral(", Count:") + QString::number(joinCount) + u')');
  }
  // A departure is handled only with operation 0 and a departed nickname present; a nickname
  // missing from the list raises nothing.
  if (f->operation == 0 && f->departed) {
    const QString nickname = local8(*f->departed);
    if (users.findUser(nickname) >= 0) {
      c_.event.TARGET = nickname;
      users.removeUser(nickname);
      tell(statetext::quit(nickname));
      raise(events::kOnQuit);
      logLine(QString(), QStringLiteral("Quit: ") + nickname);
    }
  }
  // The count line is refreshed after every user-list packet, whether or not anyone joined or
  // left.
  c_.panel.userCountLine = panel::userCountLine(users.count());
}

}  // namespace zorva
