#include "platform/linux/menu_model_popup_menu.h"

namespace zorva::platform {

void MenuModelPopupMenu::menuOpened(Handle menu) {
  menus_.clear();
  menus_.insert(menu, {});
}

void MenuModelPopupMenu::appendEntry(Handle menu, quint32 id, const QString& caption) {
  menus_[menu].append({Item::Kind::Entry, id, caption, 0});
}

void MenuModelPopupMenu::appendSeparator(Handle menu) {
  menus_[menu].append({Item::Kind::Separator, 0, QString(), 0});
}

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
