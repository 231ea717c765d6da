#pragma once

#include <QString>
#include <QStringList>

namespace zorva {

class RoomCommandChannel;

// Adds and removes rules of the room's ban list for a nickname or an address.
// Neither operation checks that a subject is given.
class BanListRules {
 public:
  enum class Kind { Deny, Allow };

  explicit BanListRules(RoomCommandChannel& channel) : channel_(channel) {}

  // "/banlist add deny|allow " + "ip " + subject + " 255.255.255.0 " + expiry
  // for an address, "nick " + subject + " " + expiry otherwise; subject and
  // expiry trimmed.
  void addRule(Kind kind, const QString& subject, const QString& expiry);
  // "/banlist remove " + the trimmed subject.
  void removeRule(const QString& subject);

  // The expiry choices, and the one offered first.
  static QStringList expiryChoices();
  static QString defaultExpiry();

 private:
  RoomCommandChannel& channel_;
};

}  // namespace zorva
