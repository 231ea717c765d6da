/*
 * Builds each moderation command line from the target, the reason and settings such as the warn
 * prefix, kick signature and punish time, and sends it with SendToRoom. It then raises the
 * matching event with REASON and TARGET already set in the shared EventContext for the handlers.
 * The chained calls (BanTotal, punishWithFollowUp, banWithFollowUps) run the single commands with
 * the channel's sender label and visibility 0, putting a CommandPause before each later command.
 */
#include "moderation/moderation_actions.h"

#include "automation/event_context.h"
#include "automation/event_names.h"
#include "automation/event_raiser.h"
#include "moderation/room_command_channel.h"
#include "settings/settings_store.h"
#include "shared/text_helpers.h"

namespace zorva {

namespace {
constexpr int kPause = RoomCommandChannel::kCommandPauseMs;
}  // namespace

QString ModerationActions::trimmedSetting(const TextSetting& s) const { return trimText(settings_.read(s)); }

bool ModerationActions::setting(const BoolSetting& s) const { return settings_.read(s); }

void ModerationActions::raise(const QString& event, const QString& target) {
  context_.TARGET = target;
  events_.RaiseEvent(event);
}

void ModerationActions::send(const QString& label, const QString& text, int visible) {
  channel_.SendToRoom(label, text, visible);
}

void ModerationActions::WarnUser(const QString& target, const QString& reason, const QString& label, int visible) {
  context_.REASON = reason;
  QString text = reason;
  const QString prefix = trimmedSetting(setting::warnprefix);
  if (!prefix.isEmpty()) text = prefix + u' ' + reason;
  // "$nick" in the prefix or reason is replaced case-insensitively: prefix "Hey $NICK," with
  // target "bob" gives "Hey bob, <reason>".
  text.replace(QStringLiteral("$nick"), target, Qt::CaseInsensitive);
  const int method = settings_.read(setting::warnmethod);
  if (method != 0) {
    text = QStringLiteral("/msg ") + trimText(target) + u' ' + text;
    visible = 0;
  } else {
    text = StripTags(text);  // a public room line carries no tags
  }
  // The log's parser cannot tell a "/msg" or public line from a warning, so the command is named
  // here with its trimmed target and untrimmed reason before it is sent.
  channel_.nameNextCommand(ModerationCommand{QStringLiteral("warn"), trimText(target), reason, QString()});
  send(label, trimText(text), visible);
  // Method 2 also sends a team notice after a pause, quoting the warning text with its tags
  // stripped.
  if (method == 2) {
    channel_.CommandPause(kPause);
    send(label,
         QStringLiteral("/msg 'wop' <b>[TEAM-INFO]</b> I've warned <b>") + trimText(target) +
             QStringLiteral("</b> for <b>\"") + StripTags(text) + QStringLiteral("\"</b>. "),
         0);
  }
  raise(events::kOnWarn, target);
}

void ModerationActions::KickUser(const QString& target, const QString& reason, const QString& label, int visible) {
  context_.REASON = reason;
  QString text = reason;
  const QString signature = trimmedSetting(setting::kicksig);
  if (!signature.isEmpty()) text += u' ' + signature;
  send(label, QStringLiteral("/kick ") + trimText(target) + u' ' + text, visible);
  raise(events::kOnKick, target);
}

void ModerationActions::PunishUser(const QString& target, const QString& reason, const QString& label, int visible) {
  context_.REASON = reason;
  context_.TARGET = target;
  QString text = reason;
  const QString time = trimmedSetting(setting::punishtime);
  if (!time.isEmpty()) text += u' ' + time;
  send(label, QStringLiteral("/punish ") + trimText(target) + u' ' + text, visible);
  events_.RaiseEvent(events::kOnPunish);
}

void ModerationActions::BanNick(const QString& target, const QString& label, int visible) {
  const QString expiry = trimmedSetting(setting::banexp);
  // A nickname ban becomes an expiring ban-list rule when banexp is set outside cloud rooms; in
  // cloud rooms, or with no expiry, it is a plain "/ban".
  if (!expiry.isEmpty() && !cloud_) {
    send(label, QStringLiteral("/banlist add nick ") + trimText(target) + u' ' + expiry, visible);
  } else {
    send(label, QStringLiteral("/ban ") + trimText(target), visible);
  }
  // Bans carry no reason, so any reason left from an earlier action is cleared before the event is
  // raised.
  context_.REASON.clear();
  raise(events::kOnBan, target);
}

void ModerationActions::BanIp(const QString& target, const QString& label, int visible) {
  send(label, QStringLiteral("/banip ") + trimText(target), visible);
  context_.REASON.clear();
  raise(events::kOnBan, target);
}

void ModerationActions::BanTotal(const QString& target) {
  const QString label = channel_.senderLabel();
  BanNick(target, label, 0);
  // Both halves share one sender label and are separated by the standard pause; each raises its
  // own ban event, so a total ban raises the ban event twice.
  channel_.CommandPause(kPause);
  BanIp(target, label, 0);
}

void ModerationActions::punishWithFollowUp(const QString& target, const QString& reason) {
  const QString label = channel_.senderLabel();
  PunishUser(target, reason, label, 0);
  if (setting(setting::onpunishkick)) {
    channel_.CommandPause(kPause);
    KickUser(target, reason, label, 0);
  }
}

// The order is ban, then punish, then kick, with a pause before each follow-up; the reason feeds
// only the follow-ups, since the ban itself carries none.
void ModerationActions::banWithFollowUps(BanKind kind, const QString& target, const QString& reason) {
  const QString label = channel_.senderLabel();
  switch (kind) {
    case BanKind::Nick: BanNick(target, label, 0); break;
    case BanKind::Ip: BanIp(target, label, 0); break;
    case BanKind::Total: BanTotal(target); break;
  }
  if (setting(setting::onbanpunish)) {
    channel_.CommandPause(kPause);
    PunishUser(target, reason, label, 0);
  }
  if (setting(setting::onbankick)) {
    channel_.CommandPause(kPause);
    KickUser(target, reason, label, 0);
  }
}

}  // namespace zorva
