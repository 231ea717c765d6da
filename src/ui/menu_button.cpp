#include "ui/menu_button.h"

#include <QCursor>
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
  button->setProperty("hint", QStringLiteral("<b>%1</b><br>%2").arg(hintTitle.toHtmlEscaped(), note.toHtmlEscaped()));
  auto* menu = new QMenu(button);
  menu->setObjectName(name + QStringLiteral("Menu"));
  QObject::connect(button, &QToolButton::clicked, button, [name, build = std::move(build)] {
    if (QMenu* built = build(name)) built->popup(QCursor::pos());
  });
  return button;
}

QMenu* buttonMenu(const QToolButton* button) {
  return button->findChild<QMenu*>(button->objectName() + QStringLiteral("Menu"), Qt::FindDirectChildrenOnly);
}

void applyHints(const QList<QToolButton*>& buttons, bool showHints) {
  for (QToolButton* button : buttons) button->setToolTip(showHints ? button->property("hint").toString() : QString());
}

}  // namespace zorva
