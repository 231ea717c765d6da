#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace zorva {

class SettingsStore;

// The visual styles of the "Skins" menu. Each is a Qt style with a palette of
// its own; the chosen one is stored in the settings section "Skin" and comes
// back at the next start.
class Skins {
 public:
  // The menu entries, in menu order.
  static QStringList entries();
  // The style an entry stands for, as the menu describes it.
  static QString styleName(const QString& entry);
  // The style applied before any stored one: "Windows 7".
  static QString initialEntry() { return QStringLiteral("Windows 7"); }
  // The colour behind the main window's tabs in a style.
  static QColor tabBackground(const QString& entry);

  // Applies a style to the given windows. Unknown entries change nothing and
  // return false.
  static bool apply(const QString& entry, const QList<QWidget*>& windows);
  static void store(SettingsStore& settings, const QString& entry);
  // The stored entry, or empty when none (or an unknown one) is stored.
  static QString stored(const SettingsStore& settings);
};

}  // namespace zorva
