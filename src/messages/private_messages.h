#pragma once

#include <QString>
#include <optional>

namespace zorva {

// A private-message line of the room server: "Private message to nick: "text"
// (one the user sent) or "Private message from nick: "text" (one received).
struct PrivateLine {
  bool sent = false;  // "to": the user sent it; "from": the user received it
  QString nick;
  QString text;
};

// The message texts are cut to this many characters.
inline constexpr qsizetype kMaxPrivateText = 10000;

// Nothing for a line of fewer than four tokens or whose third token is neither
// "to" nor "from".
std::optional<PrivateLine> parsePrivateLine(const QString& line);

// A global message: a private text that begins with "(*) GLOBAL MESSAGE"
// (case-sensitive), its group title and its message.
struct GlobalText {
  QString group;  // e.g. "OPERATORS + OWNERS"
  QString message;
};
std::optional<GlobalText> recogniseGlobal(const QString& text);

// The colour a global message to a group title is shown in: the code for the
// message line ("009900") and the input box colour (0xRRGGBB).
struct GroupColour {
  QString code;
  quint32 inputColour = 0;
};
GroupColour groupColourOf(const QString& group);

// The recipient groups of a global message (the F, O, P, W buttons).
struct RecipientGroups {
  bool friends = false;
  bool operators = true;
  bool opplus = true;
  bool owners = true;
  bool operator==(const RecipientGroups&) const = default;
};

// The "/msg" command of a global message. With no group chosen, operators,
// opplus and owners are put down first (the message goes to the moderators).
QString buildGlobalCommand(RecipientGroups& groups, const QString& text);

// The unread counter's caption after one more message: up to "99", then "99+".
QString nextCounterCaption(const QString& caption);

// Message texts arrive UTF-8 encoded; a text that holds UTF-8 bytes one per
// character is decoded, any other is returned as it is.
QString decodeMessageText(const QString& text);

}  // namespace zorva
