#pragma once

#include <QHash>
#include <QList>

#include "platform/client_popup_menu.h"

namespace zorva::platform {

// Keeps the appended entries as a tree of menus. On Linux there is no client
// popup menu to write into; the model holds what the client would show.
class MenuModelPopupMenu : public ClientPopupMenu {
 public:
  struct Item {
    enum class Kind { Entry, Separator, Submenu };
    Kind kind;
    quint32 id = 0;
    QString caption;
    Handle submenu = 0;
  };

  // Forgets every menu of earlier openings, so the model holds one opening.
  void menuOpened(Handle menu) override;
  void appendEntry(Handle menu, quint32 id, const QString& caption) override;
  void appendSeparator(Handle menu) override;
  Handle createSubmenu() override;
  void appendSubmenu(Handle menu, Handle submenu, const QString& caption) override;

  QList<Item> items(Handle menu) const { return menus_.value(menu); }
  // How many menus (the opened one and its submenus) the model holds.
  qsizetype menuCount() const { return menus_.size(); }
  // Forgets a menu and every submenu reachable from it.
  void clear(Handle menu);

 private:
  QHash<Handle, QList<Item>> menus_;
  Handle lastSubmenu_ = 0x40000000u;
};

}  // namespace zorva::platform
