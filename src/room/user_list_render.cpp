/*
 * Turns the room's users into the rows, header, selection text and nickname completion the window
 * shows. Role, filter result, picture and colour are each read from a user's flag bits.
 * renderUserRow puts the picture, colour and bold into one markup row, and renderUserList filters
 * the records, renders each kept user and sorts the rows by a case-folded copy of their markup.
 * The selection and completion helpers then work on those rows and on the stored nicknames.
 */
#include "room/user_list_render.h"

#include <algorithm>
#include <vector>

#include "link/wire_codec.h"
#include "room/room_state.h"
#include "shared/text_helpers.h"
#include "translation/catalogs.h"

namespace zorva {

using namespace wire::user_flag;

// Each caption is paired with the keyword that filterKeeps tests.
QList<UserFilterEntry> userFilterMenu() {
  return {
      {QStringLiteral("No filter"), userfilter::kNone},
      {QStringLiteral("Males"), userfilter::kMale},
      {QStringLiteral("Females"), userfilter::kFemale},
      {QStringLiteral("Bots"), userfilter::kBot},
      {QStringLiteral("Teens"), userfilter::kTeen},
      {QStringLiteral("Adults"), userfilter::kAdult},
      {QStringLiteral("Punished users"), userfilter::kPunished},
      {QStringLiteral("Audio blocked"), userfilter::kAudioBlocked},
      {QStringLiteral("On privacy mode"), userfilter::kPrivacy},
      {QStringLiteral("Regular users"), userfilter::kUser},
      {QStringLiteral("Friends"), userfilter::kFriend},
      {QStringLiteral("Operators/Opplus"), userfilter::kOp},
      {QStringLiteral("Owners"), userfilter::kOwner},
  };
}

// Operator is checked before Friend here, so Friend with Operator counts as an operator, whereas
// deriveRoleLetter gives "F" for it.
QString userRole(int flags) {
  if ((flags & Owner) && (flags & Operator)) return userfilter::kOwner;
  if (flags & Operator) return userfilter::kOp;
  if (flags & Friend) return userfilter::kFriend;
  return userfilter::kUser;
}

// A keyword that matches none of the tests below keeps every user.
bool filterKeeps(const QString& keyword, const TUserlist& user) {
  const int f = user.flags;
  // Bots belong to neither gender filter, whatever their Female bit.
  if (keyword == userfilter::kMale) return !(f & Female) && !(f & Bot);
  if (keyword == userfilter::kFemale) return (f & Female) && !(f & Bot);
  if (keyword == userfilter::kBot) return f & Bot;
  // Age 17 counts as a teen and 18 as an adult.
  if (keyword == userfilter::kTeen) return user.age <= 17;
  if (keyword == userfilter::kAdult) return user.age > 17;
  if (keyword == userfilter::kPunished) return f & Punished;
  if (keyword == userfilter::kAudioBlocked) return f & AudioBlocked;
  if (keyword == userfilter::kPrivacy) return f & Privacy;
  if (keyword == userfilter::kUser || keyword == userfilter::kFriend || keyword == userfilter::kOp ||
      keyword == userfilter::kOwner)
    return userRole(f) == keyword;
  return true;
}

// Non-bots get four digits: female, privacy, audio blocked or punished, low picture without high.
// Female with AudioBlocked gives "1010".
QString userPictureName(int f) {
  if (f & Bot) return (f & Punished) ? QStringLiteral("b1") : QStringLiteral("b0");
  QString name(4, u'0');
  if (f & Female) name[0] = u'1';
  if (f & Privacy) name[1] = u'1';
  if ((f & AudioBlocked) || (f & Punished)) name[2] = u'1';
  if ((f & PictureLow) && !(f & PictureHigh)) name[3] = u'1';
  return name;
}

// A speaking friend who is a bot reads "Ann, friend, speaking, bot", with each word passed through
// the translation catalog.
QString userRowAccessibleText(const TUserlist& user, bool speaking) {
  const int f = user.flags;
  const QString role = userRole(f);
  QStringList words{user.nickname};
  if (role == userfilter::kOwner) {
    words.append(_("owner"));
  } else if (role == userfilter::kOp) {
    words.append(_("operator"));
  } else if (role == userfilter::kFriend) {
    words.append(_("friend"));
  } else {
    words.append(_("user"));
  }
  if (speaking) words.append(_("speaking"));
  if (f & AudioBlocked) words.append(_("microphone blocked"));
  if (f & Punished) words.append(_("punished"));
  if (f & Bot) words.append(_("bot"));
  if (f & Privacy) words.append(_("privacy mode"));
  return words.join(QStringLiteral(", "));
}

namespace {
// Punished grey overrides any role colour; a user with no role bits gets no colour.
QString nicknameColour(int f) {
  if (f & Punished) return QStringLiteral("#999999");
  if ((f & Owner) && (f & Operator)) return QStringLiteral("#cc0000");
  if (f & Friend) return QStringLiteral("#0000ff");
  if (f & Operator) return QStringLiteral("#009900");
  return QString();
}
}  // namespace

// Bold sits inside the colour tag. A user under 18 gets a yellow background attribute on the
// paragraph.
QString renderUserRow(const TUserlist& user) {
  QString name = user.nickname;
  if (user.flags & Bold) name = QStringLiteral("<b>") + name + QStringLiteral("</b>");
  const QString colour = nicknameColour(user.flags);
  if (!colour.isEmpty())
    name = QStringLiteral("<font color=\"") + colour + QStringLiteral("\">") + name + QStringLiteral("</font>");
  QString row = QStringLiteral("<p");
  if (user.age < 18) row += QStringLiteral(" bgcolor=\"clYellow\"");
  row += QStringLiteral("><img src=\"") + userPictureName(user.flags) + QStringLiteral("\">");
  row += QStringLiteral("<ind x=\"20\">") + name + QStringLiteral("</ind></p>");
  return row;
}

// The key keeps one unit per input unit, so it has the text's length and can be filled in place;
// ASCII is lowered directly and everything else is case-folded.
QString caseInsensitiveSortKey(const QString& text) {
  QString key(text.size(), Qt::Uninitialized);
  char16_t* out = reinterpret_cast<char16_t*>(key.data());
  char16_t last = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t u = text[i].unicode();
    if (u < 0x80) {
      out[i] = (u >= u'A' && u <= u'Z') ? char16_t(u + (u'a' - u'A')) : u;
    } else if (QChar::isLowSurrogate(u) && QChar::isHighSurrogate(last)) {
      // A character beyond the first plane: its high half stays as it is.
      out[i] = QChar::lowSurrogate(QChar::toCaseFolded(QChar::surrogateToUcs4(last, u)));
    } else {
      out[i] = QChar(u).toCaseFolded().unicode();
    }
    last = u;
  }
  return key;
}

// Compares raw UTF-16 units, and a key that is a prefix of the other sorts first.
bool sortKeyLess(const QString& a, const QString& b) {
  const auto* x = reinterpret_cast<const char16_t*>(a.constData());
  const auto* y = reinterpret_cast<const char16_t*>(b.constData());
  return std::lexicographical_compare(x, x + a.size(), y, y + b.size());
}

// Rows are sorted by their whole markup, not by nickname. "<p bgcolor" sorts before "<p>" because
// a space precedes ">", so under-18 users come first, then rows group by picture name, and only
// then the colour, bold and nickname decide.
QStringList renderUserList(const UserList& users, const QString& filterKeyword) {
  // Each row is folded once, and the sort compares the folded rows plainly.
  struct Row {
    QString key;
    QString markup;
  };
  std::vector<Row> kept;
  kept.reserve(static_cast<std::size_t>(users.count()));
  for (const TUserlist& user : users.records()) {
    if (!filterKeeps(filterKeyword, user)) continue;
    QString markup = renderUserRow(user);
    QString key = caseInsensitiveSortKey(markup);
    kept.push_back({std::move(key), std::move(markup)});
  }
  // Stable, so rows with equal keys keep the list's arrival order.
  std::stable_sort(kept.begin(), kept.end(), [](const Row& a, const Row& b) { return sortKeyLess(a.key, b.key); });
  QStringList rows;
  rows.reserve(static_cast<qsizetype>(kept.size()));
  for (Row& row : kept) rows.append(std::move(row.markup));
  return rows;
}

QString rowNickname(const QString& row) { return StripTags(row); }

QString renderedHeader(int rowCount) { return QStringLiteral("Users: ") + QString::number(rowCount); }

// With no selection the text is empty. In bulk mode with several rows every nickname, the last
// included, is followed by "; ", for example "Ann; Bob; ".
QString boxTextForSelection(const QStringList& selectedRows, bool bulkMode) {
  if (selectedRows.isEmpty()) return QString();
  if (!bulkMode || selectedRows.size() == 1) return rowNickname(selectedRows.first());
  QString text;
  for (const QString& row : selectedRows) text += rowNickname(row) + QStringLiteral("; ");
  return text;
}

// The nicknames are sorted case-insensitively, and ties keep their arrival order.
QStringList completionList(const UserList& users) {
  QStringList list = users.nicknames();
  std::stable_sort(list.begin(), list.end(),
                   [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
  return list;
}

namespace {
QChar asciiLower(QChar c) { return (c >= u'A' && c <= u'Z') ? QChar(c.unicode() + 32) : c; }

// Only ASCII letters are compared without regard to case, so the prefix must match unit for unit
// otherwise.
bool startsWithAsciiNoCase(const QString& text, const QString& prefix) {
  if (text.size() < prefix.size()) return false;
  for (qsizetype i = 0; i < prefix.size(); ++i) {
    if (asciiLower(text[i]) != asciiLower(prefix[i])) return false;
  }
  return true;
}
}  // namespace

// Gives the first entry that starts with the prefix and sorts after it, so an entry equal to it is
// skipped. With ["ann", "Anna"] and prefix "ann", "ann" compares equal and "Anna" is returned;
// with no match the result is empty.
QString completeNickname(const QStringList& completion, const QString& prefix) {
  for (const QString& entry : completion) {
    if (startsWithAsciiNoCase(entry, prefix) && QString::compare(entry, prefix, Qt::CaseInsensitive) > 0) return entry;
  }
  return QString();
}

}  // namespace zorva
