#include "room/room_state.h"

#include "shared/text_helpers.h"

namespace zorva {

QString deriveRoleLetter(int flags) {
  using namespace userflags;
  if ((flags & kOwner) && (flags & kOperator)) return QStringLiteral("W");
  if (flags & kFriend) return QStringLiteral("F");
  if (flags & kOperator) return QStringLiteral("O");
  return QStringLiteral("U");
}

namespace {
QString asciiUpper(const QString& text) {
  QString out = text;
  for (QChar& c : out) {
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - (u'a' - u'A'));
  }
  return out;
}
}  // namespace

bool sameOwnNickname(const QString& a, const QString& b) {
  return asciiUpper(TrimText(a)) == asciiUpper(TrimText(b));
}

}  // namespace zorva
