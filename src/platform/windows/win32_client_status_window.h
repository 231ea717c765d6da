#pragma once

#include "platform/client_status_window.h"

namespace zorva::platform {

// The Camfrog client's main window, found among the top-level windows as the
// dialog-class window titled "Camfrog Video Chat". Messages are sent to it
// synchronously: the caller waits until the client has answered.
class Win32ClientStatusWindow : public ClientStatusWindow {
 public:
  std::optional<Handle> find() override;
  // 0 when the window is gone.
  qintptr send(Handle window, quint32 message, qintptr first, qintptr second) override;
};

}  // namespace zorva::platform
