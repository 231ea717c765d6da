#pragma once

#include <QString>
#include <QStringList>

namespace zorva::events {

// The event names, exactly in this letter case: settings keys are built from them.
inline const QString kOnStartup = QStringLiteral("onStartup");
inline const QString kOnConnect = QStringLiteral("onConnect");
inline const QString kOnDisconnect = QStringLiteral("onDisconnect");
inline const QString kOnRoomEnter = QStringLiteral("onRoomEnter");
inline const QString kOnRoomLeave = QStringLiteral("onRoomLeave");
inline const QString kOnTalk = QStringLiteral("onTalk");
inline const QString kOnRelease = QStringLiteral("onRelease");
inline const QString kOnJoin = QStringLiteral("onJoin");
inline const QString kOnQuit = QStringLiteral("onQuit");
inline const QString kOnWarn = QStringLiteral("onWarn");
inline const QString kOnKick = QStringLiteral("onKick");
inline const QString kOnPunish = QStringLiteral("onPunish");
inline const QString kOnBan = QStringLiteral("onBan");
inline const QString kOnKeyword = QStringLiteral("onKeyword");
// Labels of notifications that plug-ins and scripts queue; never dispatched.
inline const QString kOnPlugin = QStringLiteral("onPlugin");
inline const QString kOnScript = QStringLiteral("onScript");
// The label of plug-in warnings; note the capital O.
inline const QString kOnPluginWarning = QStringLiteral("OnPlugin");

// The notification classes registered with the outside notification service, in order.
inline QStringList notificationClasses() {
  return {kOnStartup, kOnBan,       kOnConnect,   kOnDisconnect, kOnJoin,    kOnKeyword, kOnKick,   kOnPunish,
          kOnQuit,    kOnRoomEnter, kOnRoomLeave, kOnTalk,       kOnRelease, kOnWarn,    kOnPlugin, kOnScript};
}

}  // namespace zorva::events
