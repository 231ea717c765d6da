#pragma once

#include <QAction>
#include <QMenu>
#include <QString>

namespace zorva {

// Menu captions hold a title and a description separated by the two
// characters "\n" (a third line in a few entries). The title is the entry's
// text; the description shows as its tooltip. The whole caption stays on the
// action as the property "caption".
inline QAction* addCaptionedAction(QMenu* menu, const QString& caption) {
  const QStringList lines = caption.split(QStringLiteral("\\n"));
  QAction* action = menu->addAction(lines.first());
  action->setProperty("caption", caption);
  if (lines.size() > 1) {
    action->setToolTip(lines.mid(1).join(u'\n'));
    action->setStatusTip(action->toolTip());
    menu->setToolTipsVisible(true);
  }
  return action;
}

inline QMenu* addCaptionedMenu(QMenu* menu, const QString& caption) {
  const QStringList lines = caption.split(QStringLiteral("\\n"));
  QMenu* submenu = menu->addMenu(lines.first());
  submenu->menuAction()->setProperty("caption", caption);
  if (lines.size() > 1) {
    submenu->menuAction()->setToolTip(lines.mid(1).join(u'\n'));
    menu->setToolTipsVisible(true);
  }
  return submenu;
}

// The captions of a menu's entries in order, "-" for separators.
inline QStringList menuCaptions(const QMenu* menu) {
  QStringList captions;
  for (const QAction* action : menu->actions()) {
    if (action->isSeparator()) {
      captions.append(QStringLiteral("-"));
    } else if (!action->isVisible()) {
      continue;
    } else {
      const QVariant caption = action->property("caption");
      captions.append(caption.isValid() ? caption.toString() : action->text());
    }
  }
  return captions;
}

}  // namespace zorva
