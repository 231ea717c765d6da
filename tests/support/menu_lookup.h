#pragma once

// Finding a menu's entries by their text, for tests that click through menus.
#include <QAction>
#include <QMenu>

namespace zorva::testing {

inline QMenu* submenu(QMenu* menu, const QString& title) {
  for (QAction* action : menu->actions())
    if (action->menu() && action->text() == title) return action->menu();
  return nullptr;
}

inline QAction* entry(QMenu* menu, const QString& text) {
  for (QAction* action : menu->actions())
    if (action->text() == text) return action;
  return nullptr;
}

}  // namespace zorva::testing
