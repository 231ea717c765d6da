#pragma once

#include <QString>

#include "room/room_state.h"

namespace zorva {

// The state texts told to every plug-in (with the number 0) when the own
// identity or the room changes: "$" + name + "=" + value, or a bare "#" word.
namespace statetext {

inline const QString kRoomEnter = QStringLiteral("#ROOMENTER");
inline const QString kRoomLeave = QStringLiteral("#ROOMLEAVE");

QString myState(SignOnState state);  // "offline", "connecting", "online"
QString myUserName(const QString& nickname);
QString myStatus(int code);
QString myStatusName(const QString& name);
QString myGender(bool female);
QString myCfPro(bool pro);
QString myRoomStatus(const QString& letter);
QString myRoomName(const QString& room);
QString myRoomTopic(const QString& topic);
QString speaker(const QString& nickname);
QString txt(const QString& nickname, const QString& text);
QString srv(const QString& line);
// The handle is written as the wire carries it, a signed 32-bit number, so
// handles from 2^31 up read as negative numbers.
QString menuOpen(const QString& contextValue, quint32 handle, const QString& nickname);
QString menuClick(const QString& contextValue, qint32 commandId, const QString& nickname);
// "$JOIN$ADD=" or "$JOIN$UPDATE=" + nickname, flags, age, gift points and join count.
QString join(bool added, const QString& nickname, int flags, int age, int giftPoints, int joinCount);
QString quit(const QString& nickname);

}  // namespace statetext
}  // namespace zorva
