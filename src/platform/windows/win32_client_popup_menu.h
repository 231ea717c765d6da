#pragma once

#include <QList>

#include "platform/client_popup_menu.h"

namespace zorva::platform {

// Appends entries to the Camfrog client's own popup menu through its menu
// handle, which the client reports as a number (menu handles are shared by
// all processes of the desktop and fit in 32 bits).
//
// Ownership: a submenu is created here as a new popup menu; once appended to
// a menu it belongs to that menu, and the client destroys it together with
// its own menu after the menu was shown. A submenu that was created but never
// appended belongs to nobody else, so it is destroyed here at the next
// opening (or when this object goes).
class Win32ClientPopupMenu : public ClientPopupMenu {
 public:
  Win32ClientPopupMenu() = default;
  ~Win32ClientPopupMenu() override;
  Win32ClientPopupMenu(const Win32ClientPopupMenu&) = delete;
  Win32ClientPopupMenu& operator=(const Win32ClientPopupMenu&) = delete;

  void menuOpened(Handle menu) override;
  // A call on a handle that is no menu (the client closed it already)
  // changes nothing; the first such failure of an opening is logged.
  void appendEntry(Handle menu, quint32 id, const QString& caption) override;
  void appendSeparator(Handle menu) override;
  // 0 when no menu could be created.
  Handle createSubmenu() override;
  void appendSubmenu(Handle menu, Handle submenu, const QString& caption) override;

 private:
  void destroyUnattached();
  void failed(const char* what, Handle menu);

  QList<Handle> unattached_;  // submenus created and not yet appended anywhere
  bool toldFailure_ = false;
};

}  // namespace zorva::platform
