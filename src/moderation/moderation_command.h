#pragma once

#include <QString>
#include <optional>

namespace zorva {

// A moderation command as the moderation log keeps it: what it does, to whom,
// why, and its text as sent with any password masked.
struct ModerationCommand {
  QString action;  // "warn", "kick", "punish", "ban", "banip", "unban", "banlist add", "oplist remove", ...
  QString target;  // the nickname or address; empty for commands on a whole list
  QString reason;  // empty when none
  QString text;    // the command as sent, passwords replaced by kMaskedPassword
  bool operator==(const ModerationCommand&) const = default;
};

inline constexpr char16_t kMaskedPassword[] = u"********";

// Reads a text the room channel sends. Commands that act on users or on the
// room's lists give their action, target and reason: kick, punish, unpunish,
// ban, banip, unban, blockmic, unblockmic, the role commands (oplist add and
// remove, addfriend, addowner) and the list commands (banlist add and remove,
// clearol, reloadol, clearbl, reloadbl). Questions that change nothing
// (banlist list, oplist list, punishlist, ip, watchlist ...), other commands
// and room lines give nothing. A warning cannot be told from a private
// message by its text; its sender names it (see RoomCommandChannel).
std::optional<ModerationCommand> parseModerationCommand(const QString& text);

// The command that undoes an action, or nothing when it cannot be undone: a
// ban by nickname or address is lifted with "/unban" in cloud rooms and
// "/banlist remove" elsewhere, a ban-list rule with "/banlist remove", a
// blocked microphone with "/unblockmic" and a punish with "/unpunish".
std::optional<QString> undoCommand(const QString& action, const QString& target, bool cloud);

}  // namespace zorva
