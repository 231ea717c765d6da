#pragma once

#include <QDBusArgument>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

namespace zorva::platform {

// One shortcut as the desktop portal's GlobalShortcuts passes it: (sa{sv}),
// its id and its properties ("description", "preferred_trigger").
struct PortalShortcut {
  QString id;
  QVariantMap properties;
};
using PortalShortcuts = QList<PortalShortcut>;

inline QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut) {
  argument.beginStructure();
  argument << shortcut.id << shortcut.properties;
  argument.endStructure();
  return argument;
}

inline const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut) {
  argument.beginStructure();
  argument >> shortcut.id >> shortcut.properties;
  argument.endStructure();
  return argument;
}

// Registers the two types with Qt D-Bus; safe to call more than once.
void registerPortalShortcutTypes();

}  // namespace zorva::platform

Q_DECLARE_METATYPE(zorva::platform::PortalShortcut)
Q_DECLARE_METATYPE(zorva::platform::PortalShortcuts)
