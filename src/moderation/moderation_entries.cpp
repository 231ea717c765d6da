/*
 * Maps each moderation menu entry onto the nickname box text. The reason is looked up by position
 * in the reason pack and trimmed, and actionTargets turns the box text into targets. Each target
 * then runs either through the channel's paced forEachTarget, for the ModerationActions calls with
 * their events and follow-ups, or is sent back to back as a raw command. Entries do nothing when
 * the box is blank or the reason position is out of range, and custom entries also stop when the
 * reason dialog is cancelled.
 */
#include "moderation/moderation_entries.h"

#include "moderation/command_targets.h"
#include "moderation/reason_pack.h"
#include "moderation/room_command_channel.h"
#include "settings/settings_store.h"
#include "shared/prompts.h"
#include "shared/text_helpers.h"

#include "translation/catalogs.h"

namespace zorva {

namespace {
const QString kSettings = QStringLiteral("Settings");
constexpr int kPause = RoomCommandChannel::kCommandPauseMs;
}  // namespace

// Negative positions are rejected as well as those past the end.
std::optional<QString> ModerationEntries::reasonText(int reason) const {
  if (reason < 0 || reason >= pack_.reasons().size()) return std::nullopt;
  return trimText(pack_.reasons().at(reason).text);
}

bool ModerationEntries::empty(const QString& boxText) const { return trimText(boxText).isEmpty(); }

void ModerationEntries::paced(const QString& boxText, const std::function<void(const QString&)>& action) {
  actions_.channel().forEachTarget(actionTargets(settings_, boxText), action);
}

// These lines go straight to sendCommand and bypass ModerationActions, so no reason, signature or
// follow-up is added.
void ModerationEntries::unpaced(const QString& boxText, const QString& command) {
  for (const QString& target : actionTargets(settings_, boxText)) send(command + target);
}

void ModerationEntries::send(const QString& text) {
  actions_.channel().sendCommand(text);
}

int ModerationEntries::warnMethod() const { return settings_.read(setting::warnmethod); }

void ModerationEntries::setWarnMethod(int method) {
  // Stored as an integer in the Settings group; warnMethod reads it back through
  // setting::warnmethod, so the key name has to match that setting.
  settings_.writeInteger(kSettings, QStringLiteral("warnmethod"), method);
}

void ModerationEntries::warn(const QString& boxText, int reason) {
  const std::optional<QString> text = reasonText(reason);
  if (!text || empty(boxText)) return;
  const QString label = actions_.channel().senderLabel();
  const bool bulk = settings_.read(setting::bulkcmd);
  // With bulk on and a private method, "alice; bob" gives two paced private warnings; otherwise a
  // single WarnUser call targets "alice, bob".
  if (bulk && warnMethod() != 0) {
    paced(boxText, [&](const QString& target) { actions_.WarnUser(target, *text, label, 1); });
  } else {
    // A public warning (or bulk mode off) addresses everybody in one line.
    actions_.WarnUser(JoinTargets(boxText), *text, label, 1);
  }
}

void ModerationEntries::kick(const QString& boxText, int reason) {
  const std::optional<QString> text = reasonText(reason);
  if (!text || empty(boxText)) return;
  const QString label = actions_.channel().senderLabel();
  // Kicks are sent with visible 0, while warnings are sent with 1.
  paced(boxText, [&](const QString& target) { actions_.KickUser(target, *text, label, 0); });
}

void ModerationEntries::kickNoReason(const QString& boxText) {
  if (empty(boxText)) return;
  unpaced(boxText, QStringLiteral("/kick "));
}

void ModerationEntries::kickCustom(const QString& boxText) {
  if (empty(boxText)) return;
  // The dialog opens only after the box is found non-empty, and a cancelled dialog sends nothing.
  const std::optional<QString> text = prompts_.customReason(_("Custom Kick"));
  if (!text) return;
  const QString label = actions_.channel().senderLabel();
  paced(boxText, [&](const QString& target) { actions_.KickUser(target, *text, label, 0); });
}

void ModerationEntries::punish(const QString& boxText, int reason) {
  const std::optional<QString> text = reasonText(reason);
  if (!text || empty(boxText)) return;
  paced(boxText, [&](const QString& target) { actions_.punishWithFollowUp(target, *text); });
}

void ModerationEntries::punishNoReason(const QString& boxText) {
  if (empty(boxText)) return;
  // Read once, so every target in the run uses the same choice.
  const bool kickAfter = settings_.read(setting::onpunishkick);
  paced(boxText, [&](const QString& target) {
    // These raw lines bypass ModerationActions, so they carry no reason or punish time and raise
    // no event.
    send(QStringLiteral("/punish ") + target);
    if (kickAfter) {
      actions_.channel().CommandPause(kPause);
      send(QStringLiteral("/kick ") + target);
    }
  });
}

void ModerationEntries::punishCustom(const QString& boxText) {
  if (empty(boxText)) return;
  const std::optional<QString> text = prompts_.customReason(_("Custom Punish"));
  if (!text) return;
  paced(boxText, [&](const QString& target) { actions_.punishWithFollowUp(target, *text); });
}

void ModerationEntries::unpunish(const QString& boxText) {
  if (empty(boxText)) return;
  unpaced(boxText, QStringLiteral("/unpunish "));
}

QString ModerationEntries::customTitle(BanKind kind) {
  switch (kind) {
    case BanKind::Nick: return QStringLiteral("Custom Ban (nickname)");
    case BanKind::Ip: return QStringLiteral("Custom Ban (ip)");
    // Total falls out of the switch to the last title.
    case BanKind::Total: break;
  }
  return QStringLiteral("Custom Ban (total)");
}

void ModerationEntries::ban(BanKind kind, const QString& boxText, int reason) {
  const std::optional<QString> text = reasonText(reason);
  if (!text || empty(boxText)) return;
  paced(boxText, [&](const QString& target) { actions_.banWithFollowUps(kind, target, *text); });
}

void ModerationEntries::banCustom(BanKind kind, const QString& boxText) {
  if (empty(boxText)) return;
  const std::optional<QString> text = prompts_.customReason(customTitle(kind));
  if (!text) return;
  paced(boxText, [&](const QString& target) { actions_.banWithFollowUps(kind, target, *text); });
}

// Bypasses ModerationActions, so no follow-ups run and no events are raised.
void ModerationEntries::banDirect(BanKind kind, const QString& boxText) {
  // The whole trimmed text is the one target, whatever the bulk mode.
  const QString target = trimText(boxText);
  if (target.isEmpty()) return;
  if (kind == BanKind::Ip) {
    send(QStringLiteral("/banip ") + target);
    return;
  }
  send(QStringLiteral("/ban ") + target);
  if (kind == BanKind::Total) {
    actions_.channel().CommandPause(kPause);
    send(QStringLiteral("/banip ") + target);
  }
}

void ModerationEntries::unban(const QString& boxText) {
  if (empty(boxText)) return;
  // Cloud rooms lift bans with "/unban"; other rooms remove the ban-list rule, in the same way as
  // undoCommand.
  unpaced(boxText, actions_.cloud() ? QStringLiteral("/unban ") : QStringLiteral("/banlist remove "));
}

void ModerationEntries::blockMic(const QString& boxText) {
  if (empty(boxText)) return;
  unpaced(boxText, QStringLiteral("/blockmic "));
}

void ModerationEntries::unblockMic(const QString& boxText) {
  if (empty(boxText)) return;
  unpaced(boxText, QStringLiteral("/unblockmic "));
}

}  // namespace zorva
