#pragma once

#include <QString>
#include <functional>

class QMenu;
class QToolButton;
class QWidget;

namespace zorva {

// A tab button whose menu is built anew at each press and opens at the mouse
// cursor. `build` fills the button's menu and returns it, or returns nothing
// when the press does nothing. The hint (title in bold over a note) is kept on
// the button for applyHints.
QToolButton* makeMenuButton(QWidget* parent, const QString& name, const QString& caption, const QString& hintTitle,
                            const QString& note, std::function<QMenu*(const QString& name)> build);

// The menu a button made by makeMenuButton fills.
QMenu* buttonMenu(const QToolButton* button);

// Shows the buttons' hints, or none when hints are off.
void applyHints(const QList<QToolButton*>& buttons, bool showHints);

}  // namespace zorva
