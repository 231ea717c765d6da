/*
 * Converts reported sign-on numbers and user flags into room-state values, and compares nicknames
 * for the own-nickname checks.
 */
#include "room/room_state.h"

#include "link/wire_codec.h"

namespace zorva {

std::optional<SignOnState> signOnStateFromWire(int value) {
  switch (value) {
    case int(SignOnState::Offline): return SignOnState::Offline;
    case int(SignOnState::LoggingIn): return SignOnState::LoggingIn;
    case int(SignOnState::Connected): return SignOnState::Connected;
    default: return std::nullopt;
  }
}

QString signOnStateText(SignOnState state) {
  switch (state) {
    case SignOnState::Offline: return signon::kOffline;
    case SignOnState::LoggingIn: return signon::kLoggingIn;
    case SignOnState::Connected: return signon::kConnected;
  }
  return QString();
}

// The order decides overlaps: Owner and Operator together give "W" even with Friend set, and
// Friend with Operator gives "F".
QString deriveRoleLetter(int flags) {
  using namespace wire::user_flag;
  if ((flags & Owner) && (flags & Operator)) return QStringLiteral("W");
  if (flags & Friend) return QStringLiteral("F");
  if (flags & Operator) return QStringLiteral("O");
  return QStringLiteral("U");
}

namespace {
// Trims every character below 33, which covers space and the control characters; other Unicode
// spaces are kept.
QStringView trimmed(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text[begin].unicode() < 33) ++begin;
  while (end > begin && text[end - 1].unicode() < 33) --end;
  return QStringView(text).mid(begin, end - begin);
}

// Only a to z are changed, so "é" and "É" stay different.
char16_t asciiUpper(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'a' && u <= u'z') ? char16_t(u - (u'a' - u'A')) : u;
}
}  // namespace

// " bob" and "BOB " match: after trimming, the lengths must be equal and every unit must agree
// after ASCII upper-casing.
bool sameOwnNickname(const QString& a, const QString& b) {
  const QStringView x = trimmed(a);
  const QStringView y = trimmed(b);
  if (x.size() != y.size()) return false;
  for (qsizetype i = 0; i < x.size(); ++i) {
    if (asciiUpper(x[i]) != asciiUpper(y[i])) return false;
  }
  return true;
}

}  // namespace zorva
