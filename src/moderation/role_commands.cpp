#include "moderation/role_commands.h"

#include <QUrl>

#include "messages/site_addresses.h"
#include "moderation/command_targets.h"
#include "moderation/role_prompts.h"
#include "moderation/room_command_channel.h"
#include "platform/shell.h"
#include "shared/prompts.h"
#include "shared/text_helpers.h"

namespace zorva {

QStringList RoleCommands::targets(const QString& boxText, Targets rule) const {
  if (rule == Targets::Unpaced) return actionTargets(settings_, boxText);
  const QString whole = trimText(boxText);
  return whole.isEmpty() ? QStringList{} : QStringList{whole};
}

void RoleCommands::send(const QString& text) { channel_.sendCommand(text); }

QString RoleCommands::roleCommand(Role role, const QString& target) {
  switch (role) {
    case Role::Regular: return QStringLiteral("/oplist remove ") + target;
    case Role::Friend: return QStringLiteral("/addfriend ") + target;
    case Role::Operator: return QStringLiteral("/oplist add ") + target;
    case Role::Opplus: return QStringLiteral("/oplist add ") + target + QStringLiteral(" +");
    case Role::Owner: break;
  }
  return QStringLiteral("/addowner ") + target;
}

QString RoleCommands::lookupCommand(Lookup what, const QString& target) {
  switch (what) {
    case Lookup::WatchList: return QStringLiteral("/watchlist ") + target;
    case Lookup::WhoWatching: return QStringLiteral("/whowatching ") + target;
    case Lookup::InOplist: return QStringLiteral("/oplist list ") + target;
    case Lookup::InBanlist: return QStringLiteral("/banlist list ") + target;
    case Lookup::InPunishlist: return QStringLiteral("/punishlist ") + target;
    case Lookup::IsBanned: return QStringLiteral("/isbanned ") + target;
    case Lookup::IgnoreAdd: return QStringLiteral("/ignore ") + target;
    case Lookup::IgnoreRemove: return QStringLiteral("/ignore ") + target + QStringLiteral(" -");
    case Lookup::IpUser: break;
  }
  return QStringLiteral("/ip ") + target;
}

void RoleCommands::setRole(Role role, const QString& boxText, Targets rule) {
  const QStringList list = targets(boxText, rule);
  if (list.isEmpty()) return;
  if (role == Role::Owner) {
    makeOwner(list);
    return;
  }
  for (const QString& target : list) send(roleCommand(role, target));
}

void RoleCommands::makeOwner(const QStringList& targets) {
  if (targets.isEmpty()) return;
  std::optional<QString> password = rolePrompts_.OwnerPassword();
  if (!password) return;
  const QString trimmed = trimText(*password);
  password.reset();
  for (const QString& target : targets)
    channel_.sendToRoomUnexpanded(channel_.senderLabel(), QStringLiteral("/addowner ") + target + u' ' + trimmed, 0);
}

void RoleCommands::lookup(Lookup what, const QString& boxText, Targets rule) {
  for (const QString& target : targets(boxText, rule)) send(lookupCommand(what, target));
}

QString RoleCommands::pageAddress(WebPage page, const QString& nickname) const {
  const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(nickname));
  switch (page) {
    case WebPage::Profile: return sitePage(settings_, Site::CamfrogProfiles, encoded);
    case WebPage::Gift: return sitePage(settings_, Site::CamfrogProfiles, QStringLiteral("gifts/cat/?seek=") + encoded);
    case WebPage::Abuse: break;
  }
  return sitePage(settings_, Site::CamfrogMain, QStringLiteral("inappropriate.php?nick=") + encoded);
}

void RoleCommands::openCheckedPage(WebPage page, const QString& boxText) {
  if (SplitTargets(boxText).size() != 1) {
    prompts_.showError(kOneNameError, true);
    return;
  }
  openPage(page, boxText);
}

void RoleCommands::openPage(WebPage page, const QString& text) {
  const QString nickname = trimText(text);
  if (nickname.isEmpty()) return;
  OpenInBrowser(shell_, pageAddress(page, nickname));
}

}  // namespace zorva
