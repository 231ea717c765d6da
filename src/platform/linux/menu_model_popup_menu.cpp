#include "platform/linux/menu_model_popup_menu.h"

#include <QLoggingCategory>

// What the model holds, for anyone who wants to follow it without a client
// to show it: QT_LOGGING_RULES="zorva.clientmenu.info=true".
Q_LOGGING_CATEGORY(lcClientMenu, "zorva.clientmenu", QtWarningMsg)

namespace zorva::platform {

void MenuModelPopupMenu::menuOpened(Handle menu) {
  menus_.clear();
  menus_.insert(menu, {});
}

void MenuModelPopupMenu::appendEntry(Handle menu, quint32 id, const QString& caption) {
  menus_[menu].append({Item::Kind::Entry, id, caption, 0});
  qCInfo(lcClientMenu).noquote() << "menu" << menu << "entry" << id << caption;
}

void MenuModelPopupMenu::appendSeparator(Handle menu) { menus_[menu].append({Item::Kind::Separator, 0, QString(), 0}); }

ClientPopupMenu::Handle MenuModelPopupMenu::createSubmenu() {
  const Handle handle = ++lastSubmenu_;
  menus_.insert(handle, {});
  return handle;
}

void MenuModelPopupMenu::appendSubmenu(Handle menu, Handle submenu, const QString& caption) {
  menus_[menu].append({Item::Kind::Submenu, 0, caption, submenu});
}

void MenuModelPopupMenu::clear(Handle menu) {
  const QList<Item> items = menus_.take(menu);
  for (const Item& item : items) {
    if (item.kind == Item::Kind::Submenu) clear(item.submenu);
  }
}

}  // namespace zorva::platform
