#include "platform/windows/win32_client_popup_menu.h"

#include <windows.h>

#include <QLoggingCategory>

namespace zorva::platform {

namespace {
Q_LOGGING_CATEGORY(lcClientMenu, "zorva.clientmenu", QtWarningMsg)

HMENU toHmenu(ClientPopupMenu::Handle menu) { return reinterpret_cast<HMENU>(quintptr(menu)); }
const wchar_t* wide(const QString& text) { return reinterpret_cast<const wchar_t*>(text.utf16()); }
}  // namespace

Win32ClientPopupMenu::~Win32ClientPopupMenu() { destroyUnattached(); }

void Win32ClientPopupMenu::destroyUnattached() {
  for (Handle submenu : std::as_const(unattached_)) {
    if (IsMenu(toHmenu(submenu))) DestroyMenu(toHmenu(submenu));
  }
  unattached_.clear();
}

void Win32ClientPopupMenu::failed(const char* what, Handle menu) {
  if (toldFailure_) return;
  toldFailure_ = true;
  qCWarning(lcClientMenu) << "the client's menu" << menu << "did not take" << what << "- error" << GetLastError();
}

void Win32ClientPopupMenu::menuOpened(Handle) {
  destroyUnattached();
  toldFailure_ = false;
}

void Win32ClientPopupMenu::appendEntry(Handle menu, quint32 id, const QString& caption) {
  if (!AppendMenuW(toHmenu(menu), MF_STRING, UINT_PTR(id), wide(caption))) failed("an entry", menu);
}

void Win32ClientPopupMenu::appendSeparator(Handle menu) {
  if (!AppendMenuW(toHmenu(menu), MF_SEPARATOR, 0, nullptr)) failed("a separator", menu);
}

ClientPopupMenu::Handle Win32ClientPopupMenu::createSubmenu() {
  HMENU submenu = CreatePopupMenu();
  if (!submenu) {
    failed("a new submenu", 0);
    return 0;
  }
  const auto handle = Handle(reinterpret_cast<quintptr>(submenu));
  unattached_.append(handle);
  return handle;
}

void Win32ClientPopupMenu::appendSubmenu(Handle menu, Handle submenu, const QString& caption) {
  if (!AppendMenuW(toHmenu(menu), MF_STRING | MF_POPUP, reinterpret_cast<UINT_PTR>(toHmenu(submenu)), wide(caption))) {
    failed("a submenu", menu);
    return;
  }
  unattached_.removeOne(submenu);
}

}  // namespace zorva::platform
