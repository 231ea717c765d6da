#include "moderation/room_command_channel.h"

#include <QLoggingCategory>

#include <string>
#include <utility>

#include "link/wire_codec.h"
#include "messages/shortcode_expander.h"
#include "moderation/outbound_link.h"
#include "moderation/pauser.h"
#include "settings/settings_store.h"
#include "shared/text_helpers.h"

namespace zorva {

// "zorva.channel": texts for the room that are dropped.
Q_LOGGING_CATEGORY(lcChannel, "zorva.channel", QtWarningMsg)

RoomCommandChannel::RoomCommandChannel(OutboundLink& link, const ShortcodeExpander& shortcodes,
                                       const SettingsStore& settings, Pauser& pauser)
    : link_(link), shortcodes_(shortcodes), settings_(settings), pauser_(pauser) {}

QString RoomCommandChannel::cutToSendLimit(const QString& text) {
  if (text.size() <= qsizetype(wire::kMaxSendTextUnits)) return text;
  qsizetype keep = qsizetype(wire::kMaxSendTextUnits);
  // Half a pair would reach the client as a broken last character.
  if (text[keep - 1].isHighSurrogate() && text[keep].isLowSurrogate()) --keep;
  return text.left(keep);
}

void RoomCommandChannel::SendToRoom(const QString& label, const QString& text, int visible) {
  // Nothing is queued or retried for a link that is down.
  if (!link_.isConnected()) {
    qCWarning(lcChannel) << "a text for the room was dropped: the client is not connected";
    nextNamed_.reset();
    return;
  }
  send(label, shortcodes_.ExpandShortcodes(text), visible);
}

void RoomCommandChannel::sendToRoomUnexpanded(const QString& label, const QString& text, int visible) {
  if (!link_.isConnected()) {
    qCWarning(lcChannel) << "a text for the room was dropped: the client is not connected";
    nextNamed_.reset();
    return;
  }
  send(label, text, visible);
}

void RoomCommandChannel::send(const QString& label, const QString& text, int visible) {
  const QString cut = cutToSendLimit(text);
  const bool visibleByte = quint8(visible) == 1;
  const QByteArray labelBytes = label.toLocal8Bit();
  const wire::Bytes packet =
      wire::buildSendText(std::u16string_view(reinterpret_cast<const char16_t*>(cut.utf16()), size_t(cut.size())),
                          std::string_view(labelBytes.constData(), size_t(labelBytes.size())), visibleByte);
  link_.writePacket(QByteArray(reinterpret_cast<const char*>(packet.data()), qsizetype(packet.size())));
  std::optional<ModerationCommand> named = std::exchange(nextNamed_, std::nullopt);
  if (named) named->text = cut;
  if (onSent_) onSent_(label, cut, named);
}

void RoomCommandChannel::SendPrivate(const QString& nick, const QString& text, int visible, const QString& label) {
  SendToRoom(label, QStringLiteral("/msg ") + trimText(nick) + QLatin1Char(' ') + text, visible);
}

void RoomCommandChannel::SendAddressed(const QString& nick, const QString& text, int visible, const QString& label) {
  SendToRoom(label, QStringLiteral(":) ") + trimText(nick) + QStringLiteral(", ") + text, visible);
}

void RoomCommandChannel::CommandPause(int milliseconds) {
  if (settings_.read(setting::pwrcmd)) return;
  pauser_.pause(milliseconds);
}

void RoomCommandChannel::forEachTarget(const QStringList& targets, const std::function<void(const QString&)>& action) {
  for (const QString& target : targets) {
    action(target);
    if (targets.size() > 1) CommandPause(kCommandPauseMs);
  }
}

void RoomCommandChannel::loadSenderLabel() { senderLabel_ = settings_.read(setting::inick); }

}  // namespace zorva
