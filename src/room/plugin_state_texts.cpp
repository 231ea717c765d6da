/*
 * Builds the state texts sent to plug-ins. Most go through one helper as "$NAME=value"; join texts
 * are instead written straight into a buffer sized in advance. Values are inserted exactly as
 * given, and several fields inside one value are separated by colons or spaces.
 */
#include "room/plugin_state_texts.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace zorva::statetext {

namespace {
// Reserves the two marker characters on top of name and value, so the string is allocated once.
QString text(QStringView name, const QString& value) {
  QString out;
  out.reserve(name.size() + value.size() + 2);
  out.append(u'$').append(name).append(u'=').append(value);
  return out;
}
}  // namespace

QString myState(SignOnState state) {
  switch (state) {
    case SignOnState::Offline: return text(u"MYSTATE", QStringLiteral("offline"));
    case SignOnState::LoggingIn: return text(u"MYSTATE", QStringLiteral("connecting"));
    case SignOnState::Connected: return text(u"MYSTATE", QStringLiteral("online"));
  }
  // Reached only for a value outside the three named states, and then gives an empty text.
  return QString();
}
QString myUserName(const QString& nickname) { return text(u"MYUSERNAME", nickname); }
QString myStatus(int code) { return text(u"MYSTATUS", QString::number(code)); }
QString myStatusName(const QString& name) { return text(u"MYSTATUSNAME", name); }
QString myGender(bool female) { return text(u"MYGENDER", female ? QStringLiteral("1") : QStringLiteral("0")); }
QString myCfPro(bool pro) { return text(u"MYCFPRO", pro ? QStringLiteral("1") : QStringLiteral("0")); }
QString myRoomStatus(const QString& letter) { return text(u"MYROOMSTATUS", letter); }
QString myRoomName(const QString& room) { return text(u"MYROOMNAME", room); }
QString myRoomTopic(const QString& topic) { return text(u"MYROOMTOPIC", topic); }
QString speaker(const QString& nickname) { return text(u"SPEAKER", nickname); }
// The nickname and line are joined by a colon, so "Ann" and "hi" give "$TXT=Ann:hi".
QString txt(const QString& nickname, const QString& line) { return text(u"TXT", nickname + u':' + line); }
QString srv(const QString& line) { return text(u"SRV", line); }

QString menuOpen(const QString& contextValue, quint32 handle, const QString& nickname) {
  // The handle is cast to signed before formatting, so handle 4294967295 with context "3" and
  // nickname "Bob" gives "$MENUOPEN=3:-1:Bob".
  return text(u"MENUOPEN", contextValue + u':' + QString::number(static_cast<qint32>(handle)) + u':' + nickname);
}

QString menuClick(const QString& contextValue, qint32 commandId, const QString& nickname) {
  return text(u"MENUCLICK", contextValue + u':' + QString::number(commandId) + u':' + nickname);
}

QString join(bool added, const QString& nickname, int flags, int age, int giftPoints, int joinCount) {
  // Sent once per user of a join batch, so written straight into one buffer.
  const QStringView prefix = added ? QStringView(u"$JOIN$ADD=") : QStringView(u"$JOIN$UPDATE=");
  // Each number needs at most 11 characters (for example "-2147483648") plus its leading space,
  // hence 12 per number; the buffer can only be too long, and it is cut back at the end.
  QString out(prefix.size() + nickname.size() + 4 * 12, Qt::Uninitialized);
  QChar* const begin = out.data();
  QChar* p = std::copy(prefix.begin(), prefix.end(), begin);
  p = std::copy(nickname.cbegin(), nickname.cend(), p);
  for (const int number : {flags, age, giftPoints, joinCount}) {
    *p++ = u' ';
    char digits[12];
    // The 12-character buffer always fits an int, so the conversion never fails and result.ptr
    // marks the digits' end.
    const auto result = std::to_chars(std::begin(digits), std::end(digits), number);
    for (const char* d = digits; d != result.ptr; ++d) *p++ = QLatin1Char(*d);
  }
  // Drops the unused tail: join(true, "Ann", 5, 30, 0, 2) leaves "$JOIN$ADD=Ann 5 30 0 2".
  out.truncate(p - begin);
  return out;
}

QString quit(const QString& nickname) { return text(u"QUIT", nickname); }

}  // namespace zorva::statetext
