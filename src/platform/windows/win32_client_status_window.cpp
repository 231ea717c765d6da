#include "platform/windows/win32_client_status_window.h"

#include <windows.h>

namespace zorva::platform {

std::optional<ClientStatusWindow::Handle> Win32ClientStatusWindow::find() {
  HWND window = FindWindowW(L"#32770", L"Camfrog Video Chat");
  if (!window) return std::nullopt;
  return reinterpret_cast<Handle>(window);
}

qintptr Win32ClientStatusWindow::send(Handle window, quint32 message, qintptr first, qintptr second) {
  return SendMessageW(reinterpret_cast<HWND>(window), message, WPARAM(first), LPARAM(second));
}

}  // namespace zorva::platform
