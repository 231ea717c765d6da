#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace zorva {

class SettingsStore;

// The visual styles of the "Skins" menu. "System" draws with the desktop's
// style and follows its light or dark palette, also when the desktop changes
// it; each other entry is a Qt style with a palette of its own. The chosen one
// is stored in the settings section "Skin" and comes back at the next start;
// a user who never chose one gets "System".
class Skins {
 public:
  // The menu entries, in menu order.
  static QStringList entries();
  // The style an entry stands for, as the menu describes it.
  static QString styleName(const QString& entry);
  // The style applied before any stored one: "Windows 7".
  static QString initialEntry() { return QStringLiteral("Windows 7"); }
  // The colour behind the main window's tabs in a style; none (an invalid
  // colour) for "System", whose tabs take the palette's window colour.
  static QColor tabBackground(const QString& entry);

  // Applies a style to the given windows. Unknown entries change nothing and
  // return false.
  static bool apply(const QString& entry, const QList<QWidget*>& windows);
  // Gives a window made after the skin was applied the skin's palette.
  static void dress(const QString& entry, QWidget* window);
  static void store(SettingsStore& settings, const QString& entry);
  // The stored entry, or empty when none (or an unknown one) is stored.
  static QString stored(const SettingsStore& settings);
  // The entry to show: the stored one, else "System".
  static QString chosen(const SettingsStore& settings);
};

}  // namespace zorva
