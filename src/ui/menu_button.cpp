/*
 * Makes the tool buttons whose menus are built anew at each press, finds a button's menu again by
 * its object name, and shows or hides their hints. makeMenuButton keeps the escaped hint as the
 * button's "hint" property, and applyHints copies it into the tooltip. StandardIconOnShow is a
 * one-shot event filter owned by its button: it sets the style's icon on the first Show, then
 * removes and deletes itself.
 */
#include "ui/menu_button.h"

#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QToolButton>

namespace zorva {

QToolButton* makeMenuButton(QWidget* parent, const QString& name, const QString& caption, const QString& hintTitle,
                            const QString& note, std::function<QMenu*(const QString& name)> build) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(caption);
  // A button that shows only a picture is named by its hint for screen readers.
  if (caption.isEmpty()) {
    button->setAccessibleName(hintTitle);
    button->setAccessibleDescription(note);
  }
  button->setMinimumSize(72, 48);
  // The title and note are escaped before they go into the markup, so a "<" in either shows as
  // text. applyHints copies this string into the tooltip.
  button->setProperty("hint", QStringLiteral("<b>%1</b><br>%2").arg(hintTitle.toHtmlEscaped(), note.toHtmlEscaped()));
  auto* menu = new QMenu(button);
  menu->setObjectName(name + QStringLiteral("Menu"));
  QObject::connect(button, &QToolButton::clicked, button, [name, build = std::move(build)] {
    // A press whose build returns null opens nothing. The menu pops at the mouse cursor, not under
    // the button.
    if (QMenu* built = build(name)) built->popup(QCursor::pos());
  });
  return button;
}

QMenu* buttonMenu(const QToolButton* button) {
  // The lookup relies on the "<name>Menu" object name set in makeMenuButton. Renaming the button
  // after it is made makes this return null.
  return button->findChild<QMenu*>(button->objectName() + QStringLiteral("Menu"), Qt::FindDirectChildrenOnly);
}

namespace {

class StandardIconOnShow : public QObject {
 public:
  // Parented to the button, so the filter is deleted with a button that is never shown.
  StandardIconOnShow(QToolButton* button, QStyle::StandardPixmap picture) : QObject(button), picture_(picture) {
    button->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only the first Show does anything: the filter then removes itself, so later shows leave the
    // icon alone.
    if (event->type() == QEvent::Show) {
      auto* button = static_cast<QToolButton*>(watched);
      button->removeEventFilter(this);
      button->setIcon(button->style()->standardIcon(picture_, nullptr, button));
      deleteLater();
    }
    // Returning false lets the Show event still reach the button.
    return false;
  }

 private:
  QStyle::StandardPixmap picture_;
};

}  // namespace

void setStandardIconWhenShown(QToolButton* button, QStyle::StandardPixmap picture) {
  new StandardIconOnShow(button, picture);
}

void applyHints(const QList<QToolButton*>& buttons, bool showHints) {
  for (QToolButton* button : buttons) button->setToolTip(showHints ? button->property("hint").toString() : QString());
}

}  // namespace zorva
