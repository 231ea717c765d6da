#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "app/dispatch_settings.h"
#include "app/window_requests.h"
#include "automation/keyword_alerts.h"
#include "link/packet_handler.h"
#include "link/wire_codec.h"
#include "messages/server_line_sink.h"
#include "moderation/user_menu_command_handler.h"
#include "room/client_menu_builder.h"

namespace zorva {

struct EventContext;
class EventRaiser;
class PluginBroadcaster;
class RoomLogWriter;
class UserList;
struct RoomState;
enum class SignOnState;
struct ConnectionPanel;

// Everything the inbound dispatch reads and writes; it owns none of it.
struct DispatchContext {
  RoomState& state;
  UserList& users;
  ConnectionPanel& panel;
  EventContext& event;
  PluginBroadcaster& plugins;
  EventRaiser& events;
  RoomLogWriter& roomLog;
  ServerLineSink& serverLines;
  ClientMenuBuilder& menuBuilder;
  UserMenuCommandHandler& menuCommands;
  const DispatchSettings& settings;
  WindowRequests& windows;
};

// Turns each packet from the Camfrog client into the program's reaction: the
// room state and user list, the connection panel, the plug-in state texts, the
// events, the room log, the server-output hand-over and the menu requests, in
// the fixed order of each handler, so plug-ins and events see the state of the
// moment they are told.
class InboundDispatch : public PacketHandler {
 public:
  explicit InboundDispatch(DispatchContext context) : c_(context) {}

  // The first `length` bytes of the buffer are one whole packet. Byte 6 picks
  // the handler; types without one, and packets whose fields run past their
  // end, are ignored.
  void dispatchPacket(const std::uint8_t* buffer, std::size_t length);
  void dispatchPacket(wire::ByteSpan packet) { dispatchPacket(packet.data(), packet.size()); }
  // The client link's hand-over.
  void dispatchPacket(const wire::PacketView& packet) override { dispatchPacket(packet.bytes()); }

 private:
  // Logs a packet whose fields could not be read; it changes nothing.
  void dropMalformed(const wire::PacketView& p);
  void onOwnState(const wire::PacketView& p);
  void onOwnStateOffline();
  void onOwnStateLoggingIn();
  void onOwnStateConnected(const wire::OwnStateFields& f);
  void onUserMenuOpen(const wire::PacketView& p);
  void onUserMenuCommand(const wire::PacketView& p);
  void onRoomEnter(const wire::PacketView& p);
  void onRoomLeave();
  void onOwnText(const wire::PacketView& p);
  void onRoomText(const wire::PacketView& p);
  void onServerOutput(const wire::PacketView& p);
  void onSpeaker(const wire::PacketView& p);
  void onRoomTopic(const wire::PacketView& p);
  void onUserListChange(const wire::PacketView& p);

  void signedOffPanel();
  // Empties the status, gender and Camfrog Pro lines of the connection panel.
  void clearIdentityLines();
  // The `rightclick` rule: whether the program adds its entries to the client's menu now.
  bool clientMenuWanted();
  // Tells every plug-in a state text (with the number 0).
  void tell(const QString& text);
  // Each changes one item of the own identity or of the room and tells the
  // plug-ins its new value at once, so a plug-in reads the new state.
  void setSignOnState(SignOnState state);
  void setOwnNickname(const QString& nickname);
  void setOwnStatusCode(int code);
  // The status code and name, then both told: the code first.
  void setOwnStatus(int code, const QString& name);
  void setFemale(bool female);
  void setCamfrogPro(bool pro);
  void setOwnRoleLetter(const QString& letter);
  void setSpeaker(const QString& nickname);
  void setTopic(const QString& topic);
  void raise(const QString& eventName);
  void clearEventSubject();
  // The room-log rule: `log_room` is on and a room is known.
  bool logWanted();
  // Writes a room-log line when `log_room` is on and a room is known.
  void logLine(const QString& nickname, const QString& text);
  void checkOwnRole(const QString& nickname, int flags);
  // Raises onKeyword when another user's line holds one of the keywords.
  void raiseKeyword(const QString& nickname, const QString& line);

  DispatchContext c_;
  // `log_room` and `log_dir`, read at the first log line of a packet.
  std::optional<bool> logRoom_;
  std::optional<QString> logDir_;
  KeywordMatcher keywords_;
};

}  // namespace zorva
