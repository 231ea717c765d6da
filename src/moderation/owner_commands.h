#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "moderation/owner_prompts.h"

namespace zorva {

class RoomCommandChannel;

// One of the room's server filters: a button on the owner dashboard that
// turns a server option on or off.
struct ServerFilter {
  QString name;         // object name of the button
  QString title;        // button caption, dialog instruction and hint title
  QString stem;         // the command; " on" or " off" is appended
  QString description;  // dialog content and hint text
};

// The owner dashboard: the server filters and the entries of the "Access",
// "Timers", "Motd/Topic" and "More" menus. Each operation asks what it needs
// and sends one server command with the program's sender label and the
// visible flag clear; only the room lock commands carry labels of their own
// and the visible flag set. Nothing of the server's settings is kept.
class OwnerCommands {
 public:
  OwnerCommands(RoomCommandChannel& channel, OwnerPrompts& prompts) : channel_(channel), prompts_(prompts) {}

  static const QList<ServerFilter>& serverFilters();
  // Asks whether to turn the filter on or off and sends stem + " on" or " off".
  void serverFilter(const ServerFilter& filter);
  // The stem of the filter whose dialog is open; empty otherwise.
  const QString& pendingFilterStem() const { return pendingStem_; }

  // "Access" menu.
  void passwordOn();
  void passwordOff();
  void setPassword();
  void lockOn();
  void lockOff();
  void maxConnections();
  // "Timers" menu.
  void talkTime();
  void punishTimeout();
  // "Motd/Topic" menu.
  void setTopic();
  void resetTopic();
  void agreeOn();
  void agreeOff();
  void setMotd();
  // "More" menu.
  void clearOplist();
  void reloadOplist();
  void clearBanlist();
  void reloadBanlist();
  void statistics();

  // The dialogs, by their names.
  static TextDialog roomPasswordDialog();
  static TextDialog roomTopicDialog();
  static TextDialog motdDialog();
  static ConfirmDialog lockRoomDialog();
  static ChoiceDialog talkTimeDialog();
  static ChoiceDialog punishTimeoutDialog();
  static ChoiceDialog maxConnectionsDialog();

  // The seconds of a punish timeout choice: the first token times the unit
  // named in it ("day", else "hour", else "minute", else none).
  static qint64 punishTimeoutSeconds(const QString& choice);

  static constexpr const char* kLockAddedLabel = "[LOCK ROOM ADDED]";
  static constexpr const char* kLockRemovedLabel = "[LOCK ROOM REMOVED]";

 private:
  void send(const QString& text);
  void withOwnerPassword(const QString& command);

  RoomCommandChannel& channel_;
  OwnerPrompts& prompts_;
  QString pendingStem_;
};

}  // namespace zorva
