#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "moderation/moderation_command.h"

namespace zorva {

class OutboundLink;
class Pauser;
class SettingsStore;
class ShortcodeExpander;

// The one road by which text reaches the room: every line and every server
// command is expanded, cut, packed as a SendText packet with a sender label and
// a visible flag, and handed to the client link.
class RoomCommandChannel {
 public:
  // Whether the client shows a text the program says as the user's own line.
  enum class Visibility { Hidden, Visible };

  // The pause every caller of the program itself asks for between commands.
  static constexpr int kCommandPauseMs = 900;

  RoomCommandChannel(OutboundLink& link, const ShortcodeExpander& shortcodes, const SettingsStore& settings,
                     Pauser& pauser);

  // Says one text in the room. Only a visible value whose byte is exactly 1
  // marks the text as visible. When the link is down the text is lost silently.
  void SendToRoom(const QString& label, const QString& text, int visible);
  // Says a text of the program itself: with its sender label, hidden unless asked.
  void sendCommand(const QString& text, Visibility visibility = Visibility::Hidden) {
    SendToRoom(senderLabel_, text, visibility == Visibility::Visible ? 1 : 0);
  }
  // The same without shortcode expansion, for commands that carry a password:
  // a password such as "pa[me]ss" must reach the server as typed.
  void sendToRoomUnexpanded(const QString& label, const QString& text, int visible);
  // "/msg " + nick + " " + text.
  void SendPrivate(const QString& nick, const QString& text, int visible, const QString& label);
  // ":) " + nick + ", " + text.
  void SendAddressed(const QString& nick, const QString& text, int visible, const QString& label);

  // The pause between two commands; none when "Immediate commands" (setting
  // pwrcmd, default on) is on.
  void CommandPause(int milliseconds);

  // Runs the action once per target, pausing after each one (the last one
  // included) when there is more than one target.
  void forEachTarget(const QStringList& targets, const std::function<void(const QString&)>& action);

  // The label the program's own senders pass: "Zorva" until the main window is
  // shown for the first time, then the setting inick, kept for the whole run.
  const QString& senderLabel() const { return senderLabel_; }
  void setSenderLabel(const QString& label) { senderLabel_ = label; }
  // Reads inick (default "Zorva") and keeps it as the sender label.
  void loadSenderLabel();

  // Told of every text handed to the link, as sent (expanded and cut), with
  // its label and the command its sender named for it (see nameNextCommand).
  using Sent = std::function<void(const QString& label, const QString& text,
                                  const std::optional<ModerationCommand>& named)>;
  void setOnSent(Sent onSent) { onSent_ = std::move(onSent); }
  // The next text sent is this command (a warning, which its text alone does
  // not tell); the name is dropped with that text, whether it left or not.
  void nameNextCommand(ModerationCommand command) { nextNamed_ = std::move(command); }

  // The text cut to the packet's limit (wire::kMaxSendTextUnits), one unit less when the cut would split a
  // surrogate pair.
  static QString cutToSendLimit(const QString& text);

 private:
  void send(const QString& label, const QString& text, int visible);

  OutboundLink& link_;
  const ShortcodeExpander& shortcodes_;
  const SettingsStore& settings_;
  Pauser& pauser_;
  QString senderLabel_ = QStringLiteral("Zorva");
  Sent onSent_;
  std::optional<ModerationCommand> nextNamed_;
};

}  // namespace zorva
