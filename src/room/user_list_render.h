#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "room/user_list.h"

namespace zorva {

// The filter keywords of the nickname box's filter menu; the empty keyword
// keeps every user.
namespace userfilter {
inline const QString kNone;
inline const QString kMale = QStringLiteral("male");
inline const QString kFemale = QStringLiteral("female");
inline const QString kBot = QStringLiteral("bot");
inline const QString kTeen = QStringLiteral("teen");
inline const QString kAdult = QStringLiteral("adult");
inline const QString kPunished = QStringLiteral("punished");
inline const QString kAudioBlocked = QStringLiteral("audioblocked");
inline const QString kPrivacy = QStringLiteral("privacy");
inline const QString kUser = QStringLiteral("user");
inline const QString kFriend = QStringLiteral("friend");
inline const QString kOp = QStringLiteral("op");
inline const QString kOwner = QStringLiteral("owner");
}  // namespace userfilter

// The filter menu in order: caption and keyword. "No filter" is checked at start.
struct UserFilterEntry {
  QString caption;
  QString keyword;
};
QList<UserFilterEntry> userFilterMenu();

// The role of a row: "owner" (32 and 8), "op" (8), "friend" (16) or "user".
QString userRole(int flags);

// True when the filter keyword keeps the user. An unknown keyword keeps everyone.
bool filterKeeps(const QString& keyword, const TUserlist& user);

// The picture name of a user: "b0"/"b1" for bots, else four digits for
// female, privacy, audio blocked or punished, and flag 2 without flag 8192.
QString userPictureName(int flags);

// What a screen reader says for a user's row, in words rather than the row's
// picture and colour: the nickname, the role, then "speaking", "microphone
// blocked", "punished", "bot", "privacy mode" where they hold, comma-separated.
QString userRowAccessibleText(const TUserlist& user, bool speaking);

// One row of the rendered list in the labels' markup:
// <p[ bgcolor="clYellow"]><img src="picture"><ind x="20">[<font color="#rrggbb">][<b>]nickname[</b>][</font>]</ind></p>
QString renderUserRow(const TUserlist& user);

// The rendered list: a row per user the filter keeps, sorted by the rows'
// markup text (letter case ignored, ties kept in list order).
QStringList renderUserList(const UserList& users, const QString& filterKeyword);

// A text folded so that comparing keys with sortKeyLess orders the texts as
// QString::compare without regard to case does, equal keys for texts it finds
// equal; a sort folds each text once instead of at every comparison.
QString caseInsensitiveSortKey(const QString& text);
bool sortKeyLess(const QString& a, const QString& b);

// The nickname a rendered row stands for.
QString rowNickname(const QString& row);

// The drop-down header: "Users: " + the number of rendered rows.
QString renderedHeader(int rowCount);

// The nickname box text after the drop-down closes with these rows selected
// (in rendered order): one nickname, or in bulk mode with two or more rows each
// nickname followed by "; ". Empty selection: nothing to change (empty result).
QString boxTextForSelection(const QStringList& selectedRows, bool bulkMode);

// The completion list: a sorted copy of the nickname list.
QStringList completionList(const UserList& users);

// Completion while typing: the first entry that starts with the prefix (ASCII
// letters compared without regard to case) and sorts after it; empty when none.
QString completeNickname(const QStringList& completion, const QString& prefix);

}  // namespace zorva
