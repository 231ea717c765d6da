/*
 * Turns the owner dashboard's buttons and menu entries into server commands. Each operation asks
 * OwnerPrompts for what it needs, builds one command string and hands it to the
 * RoomCommandChannel. Most go through send(); the password-bearing commands and the room lock go
 * straight to the channel with an explicit label and flag. A cancelled prompt sends nothing. The
 * only state kept is the filter stem while its dialog is open, and the static dialog builders make
 * a fresh description on each call.
 */
#include "moderation/owner_commands.h"

#include "moderation/room_command_channel.h"
#include "shared/text_helpers.h"

namespace zorva {

namespace {

// The first blank- or comma-separated token of a choice, or empty when there is none; "250 users"
// gives "250" and "1 hour" gives "1".
QString firstToken(const QString& choice) {
  const QStringList tokens = SplitTokens(choice, separators::kBlankComma);
  return tokens.isEmpty() ? QString() : tokens.first();
}

}  // namespace

const QList<ServerFilter>& OwnerCommands::serverFilters() {
  // Built once on first use and shared afterwards; each stem gets " on" or " off" appended, so the
  // Anti-Flood filter sends "/setopt antiflood on".
  static const QList<ServerFilter> filters = {
      {QStringLiteral("antiflood"), QStringLiteral("Anti-Flood"), QStringLiteral("/setopt antiflood"),
       QStringLiteral("If enabled, protect your room from flood.")},
      {QStringLiteral("camsonly"), QStringLiteral("Cams Only"), QStringLiteral("/setopt cams_only"),
       QStringLiteral("If enabled, only users with webcam can enter your room.")},
      {QStringLiteral("moderator"), QStringLiteral("Moderator Mode"), QStringLiteral("/moderator"),
       QStringLiteral("If enabled, only friends, operators, opplus and owners can chat and talk in your room.")},
      {QStringLiteral("nobots"), QStringLiteral("Bots Filter"), QStringLiteral("/setopt no_bots"),
       QStringLiteral("If enabled, your room will block bots, except owner bots.")},
      {QStringLiteral("nospam"), QStringLiteral("Spam Filter"), QStringLiteral("/setopt nospam"),
       QStringLiteral("If enabled, prevent spam in your room.")},
      {QStringLiteral("teensonly"), QStringLiteral("Teens Only"), QStringLiteral("/setopt teens_only"),
       QStringLiteral("If enabled, only users below 18 of age can enter your room.")},
  };
  return filters;
}

void OwnerCommands::send(const QString& text) { channel_.sendCommand(text); }

void OwnerCommands::serverFilter(const ServerFilter& filter) {
  // The stem is published while the dialog is open so that pendingFilterStem() can report it. It
  // is copied back afterwards and cleared before sending, so it is empty again whatever the
  // answer.
  pendingStem_ = filter.stem;
  const FilterAnswer answer = prompts_.askServerFilter(filter.title, filter.description);
  const QString stem = pendingStem_;
  pendingStem_.clear();
  // Cancel matches neither branch and sends nothing.
  if (answer == FilterAnswer::TurnOn) send(stem + QStringLiteral(" on"));
  if (answer == FilterAnswer::TurnOff) send(stem + QStringLiteral(" off"));
}

// ---- Access

void OwnerCommands::passwordOn() { send(QStringLiteral("/setopt password_enabled on")); }
void OwnerCommands::passwordOff() { send(QStringLiteral("/setopt password_enabled off")); }

// Cancelling sends nothing; the typed password is trimmed before it is appended to the command.
void OwnerCommands::setPassword() {
  // The password goes into the one command and is kept nowhere.
  if (const auto password = prompts_.askText(roomPasswordDialog()))
    channel_.sendToRoomUnexpanded(channel_.senderLabel(), QStringLiteral("/setopt password ") + trimText(*password), 0);
}

void OwnerCommands::lockOn() {
  // Declining the confirmation sends nothing; the ban rule goes out under its own label with the
  // visible flag set to 1.
  if (!prompts_.confirm(lockRoomDialog())) return;
  channel_.SendToRoom(QString::fromLatin1(kLockAddedLabel),
                      QStringLiteral("/banlist add deny ip 0.0.0.0 0.0.0.0 no-expire"), 1);
}

void OwnerCommands::lockOff() {
  // Needs no confirmation; it removes the same rule that lockOn adds, under the removed label.
  channel_.SendToRoom(QString::fromLatin1(kLockRemovedLabel),
                      QStringLiteral("/banlist remove 0.0.0.0 0.0.0.0 no-expire"), 1);
}

void OwnerCommands::maxConnections() {
  // Only the number of the chosen entry is sent, so "500 users" becomes "/setopt max_connections
  // 500".
  if (const auto choice = prompts_.askChoice(maxConnectionsDialog()))
    send(QStringLiteral("/setopt max_connections ") + firstToken(*choice));
}

// ---- Timers

void OwnerCommands::talkTime() {
  const auto choice = prompts_.askChoice(talkTimeDialog());
  if (!choice || choice->isEmpty()) return;  // cancelled, or confirmed without a choice
  // "Unlimited" is sent as 0 seconds; any other entry sends its number, so "45 seconds" gives
  // "/setopt talk_time 45".
  const QString seconds = *choice == QStringLiteral("Unlimited") ? QStringLiteral("0") : firstToken(*choice);
  send(QStringLiteral("/setopt talk_time ") + seconds);
}

qint64 OwnerCommands::punishTimeoutSeconds(const QString& choice) {
  // The unit stays 0 when no unit word is found, which makes the result 0. Plural entries match
  // too, because they contain the singular word.
  qint64 unit = 0;
  if (choice.contains(QStringLiteral("day"))) {
    unit = 86400;
  } else if (choice.contains(QStringLiteral("hour"))) {
    unit = 3600;
  } else if (choice.contains(QStringLiteral("minute"))) {
    unit = 60;
  }
  // "2 hours" gives 2 × 3600 = 7200 and "1 day" gives 86400; a first token that is not a number
  // converts to 0.
  return firstToken(choice).toLongLong() * unit;
}

void OwnerCommands::punishTimeout() {
  // The choice is converted to seconds before sending, so "30 minutes" goes out as "/setopt
  // punish_timeout 1800".
  if (const auto choice = prompts_.askChoice(punishTimeoutDialog()))
    send(QStringLiteral("/setopt punish_timeout ") + QString::number(punishTimeoutSeconds(*choice)));
}

// ---- Motd/Topic

void OwnerCommands::setTopic() {
  const auto topic = prompts_.askText(roomTopicDialog());
  if (!topic) return;
  const QString trimmed = trimText(*topic);
  // A topic that is empty after trimming clears the topic with "/notopic", the same command
  // resetTopic sends.
  send(trimmed.isEmpty() ? QStringLiteral("/notopic") : QStringLiteral("/topic ") + trimmed);
}

void OwnerCommands::resetTopic() { send(QStringLiteral("/notopic")); }
void OwnerCommands::agreeOn() { send(QStringLiteral("/setopt motd_agree on")); }
void OwnerCommands::agreeOff() { send(QStringLiteral("/setopt motd_agree off")); }

void OwnerCommands::setMotd() {
  // The trimmed text is sent as it is, even when empty; cancelling sends nothing.
  if (const auto motd = prompts_.askText(motdDialog())) send(QStringLiteral("/setopt motd ") + trimText(*motd));
}

// ---- More

void OwnerCommands::withOwnerPassword(const QString& command) {
  // Each prefix ends in a space, so "/clearol " and the password "pw" give "/clearol pw". The
  // trimmed password goes straight to the channel with the sender label and flag 0, and cancelling
  // sends nothing.
  if (const auto password = prompts_.ownerPassword())
    channel_.sendToRoomUnexpanded(channel_.senderLabel(), command + trimText(*password), 0);
}

void OwnerCommands::clearOplist() { withOwnerPassword(QStringLiteral("/clearol ")); }
void OwnerCommands::reloadOplist() { withOwnerPassword(QStringLiteral("/reloadol ")); }
void OwnerCommands::clearBanlist() { withOwnerPassword(QStringLiteral("/clearbl ")); }
void OwnerCommands::reloadBanlist() { withOwnerPassword(QStringLiteral("/reloadbl ")); }
void OwnerCommands::statistics() { send(QStringLiteral("/stat")); }

// ---- Dialogs

TextDialog OwnerCommands::roomPasswordDialog() {
  TextDialog d;
  d.name = QStringLiteral("RoomPassword");
  d.title = QStringLiteral("Set Room Password");
  d.instruction = QStringLiteral("Type your new room password");
  d.footer = QStringLiteral("To use your password, don't forget to turn it on.");
  // Gives the footer a warning icon, because a newly set password stays off until it is turned on.
  d.footerWarning = true;
  return d;
}

TextDialog OwnerCommands::roomTopicDialog() {
  TextDialog d;
  d.name = QStringLiteral("RoomTopic");
  d.title = QStringLiteral("Set Room Topic");
  d.instruction = QStringLiteral("Type a new topic for your room");
  return d;
}

TextDialog OwnerCommands::motdDialog() {
  TextDialog d;
  d.name = QStringLiteral("MOTDdlg");
  d.title = QStringLiteral("Message of the day");
  d.instruction = QStringLiteral("Type your message of the day");
  d.multiLine = true;
  d.footer = QStringLiteral(
      "You can use these tags :<br><br>    &lt;b&gt;<b>Bold text</b>&lt;/b&gt;<br>    &lt;i&gt;<i>Italic "
      "text</i>&lt;/i&gt;<br>"
      "    &lt;a&gt;<a>Clickable URL</a>&lt;/a&gt;.");
  // The footer holds HTML, with escaped tag names beside their rendered examples, so it has to be
  // shown as formatted text.
  d.footerRich = true;
  return d;
}

ConfirmDialog OwnerCommands::lockRoomDialog() {
  ConfirmDialog d;
  d.name = QStringLiteral("LockRoom");
  d.title = QStringLiteral("Room Lock Confirmation");
  d.instruction = QStringLiteral("Are you sure?");
  d.content = QStringLiteral(
      "This command will lock your room by adding a rule to ban ALL IP ADRESSES. This will allow only owners to access "
      "your room. ");
  d.expandedText = QStringLiteral(
      "To revert this action, just turn the lock off. It will remove the rule from your banlist. Repeat this action "
      "several times if needed.");
  return d;
}

ChoiceDialog OwnerCommands::talkTimeDialog() {
  // Built afresh at each opening: "Unlimited", then 10 to 120 seconds.
  ChoiceDialog d;
  d.name = QStringLiteral("TalkTime");
  d.title = QStringLiteral("Talk Time");
  d.instruction = QStringLiteral("Set talk time");
  d.choices.append(QStringLiteral("Unlimited"));
  // 10 to 120 inclusive adds 111 entries after "Unlimited", 112 in all; the "N seconds" form is
  // what talkTime reads back through firstToken.
  for (int seconds = 10; seconds <= 120; ++seconds)
    d.choices.append(QString::number(seconds) + QStringLiteral(" seconds"));
  return d;
}

ChoiceDialog OwnerCommands::punishTimeoutDialog() {
  ChoiceDialog d;
  d.name = QStringLiteral("PunishTimeout");
  d.title = QStringLiteral("Punish Timeout");
  d.instruction = QStringLiteral("Set server default punish timeout");
  d.choices = QStringList{QStringLiteral("1 minute"),   QStringLiteral("5 minutes"),  QStringLiteral("10 minutes"),
                          QStringLiteral("15 minutes"), QStringLiteral("30 minutes"), QStringLiteral("1 hour"),
                          QStringLiteral("2 hours"),    QStringLiteral("3 hours"),    QStringLiteral("6 hours"),
                          QStringLiteral("12 hours"),   QStringLiteral("1 day"),      QStringLiteral("2 days"),
                          QStringLiteral("3 days")};
  // "1 hour" is the sixth entry, so the preselected index is 5.
  d.defaultChoice = int(d.choices.indexOf(QStringLiteral("1 hour")));
  return d;
}

ChoiceDialog OwnerCommands::maxConnectionsDialog() {
  ChoiceDialog d;
  d.name = QStringLiteral("MaxConnections");
  d.title = QStringLiteral("Max Connections");
  d.instruction = QStringLiteral("Set users limit");
  d.choices = QStringList{QStringLiteral("1 user"),     QStringLiteral("10 users"),   QStringLiteral("25 users"),
                          QStringLiteral("50 users"),   QStringLiteral("75 users"),   QStringLiteral("100 users"),
                          QStringLiteral("250 users"),  QStringLiteral("500 users"),  QStringLiteral("750 users"),
                          QStringLiteral("1000 users"), QStringLiteral("1250 users"), QStringLiteral("1500 users"),
                          QStringLiteral("1750 users"), QStringLiteral("2000 users")};
  // "100 users" is also the sixth entry, so this default is index 5 too.
  d.defaultChoice = int(d.choices.indexOf(QStringLiteral("100 users")));
  return d;
}

}  // namespace zorva
