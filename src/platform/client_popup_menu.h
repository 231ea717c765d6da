#pragma once

#include <QString>
#include <QtGlobal>

namespace zorva::platform {

// The popup menu the Camfrog client is about to show for a user. Entries are
// appended by position; submenus are created empty and then appended to a parent.
class ClientPopupMenu {
 public:
  using Handle = quint32;
  virtual ~ClientPopupMenu() = default;
  // The client opened `menu`; the menus of its earlier openings are gone.
  virtual void menuOpened(Handle menu) = 0;
  virtual void appendEntry(Handle menu, quint32 id, const QString& caption) = 0;
  virtual void appendSeparator(Handle menu) = 0;
  virtual Handle createSubmenu() = 0;
  virtual void appendSubmenu(Handle menu, Handle submenu, const QString& caption) = 0;
};

}  // namespace zorva::platform
