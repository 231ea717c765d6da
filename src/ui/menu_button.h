#pragma once

#include <QString>
#include <QStyle>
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

// Gives the button the style's standard picture when the button is first
// shown. The style reads its pictures from image files, and the first image
// file read loads every image format plug-in: a button on a page that is not
// shown yet does without them until then.
void setStandardIconWhenShown(QToolButton* button, QStyle::StandardPixmap picture);

// Shows the buttons' hints, or none when hints are off.
void applyHints(const QList<QToolButton*>& buttons, bool showHints);

}  // namespace zorva
