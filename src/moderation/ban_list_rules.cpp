/*
 * Turns ban-list requests into "/banlist" command lines and sends each one through the room
 * command channel at once. The expiry choices are fixed strings, and "expire month" is the one
 * offered first.
 */
#include "moderation/ban_list_rules.h"

#include "moderation/room_command_channel.h"
#include "shared/text_helpers.h"

namespace zorva {

void BanListRules::addRule(Kind kind, const QString& subject, const QString& expiry) {
  const QString who = trimText(subject);
  QString command = QStringLiteral("/banlist add");
  // Any kind other than Deny gives "allow".
  command += kind == Kind::Deny ? QStringLiteral(" deny") : QStringLiteral(" allow");
  // An address rule always covers the address's whole class C network.
  if (IsIpAddress(who))
    command += QStringLiteral(" ip ") + who + QStringLiteral(" 255.255.255.0 ") + trimText(expiry);
  else
    command += QStringLiteral(" nick ") + who + u' ' + trimText(expiry);
  // The line goes straight to sendCommand, without the pause that the chained moderation actions
  // put between commands.
  channel_.sendCommand(command);
}

void BanListRules::removeRule(const QString& subject) {
  channel_.sendCommand(QStringLiteral("/banlist remove ") + trimText(subject));
}

QStringList BanListRules::expiryChoices() {
  return {QStringLiteral("expire day"),   QStringLiteral("expire week"),     QStringLiteral("expire halfmonth"),
          QStringLiteral("expire month"), QStringLiteral("expire halfyear"), QStringLiteral("expire year"),
          QStringLiteral("no-expire")};
}

QString BanListRules::defaultExpiry() { return QStringLiteral("expire month"); }

}  // namespace zorva
