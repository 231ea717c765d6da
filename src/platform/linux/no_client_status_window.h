#pragma once

#include "platform/client_status_window.h"

namespace zorva::platform {

// The Camfrog client runs only on Windows: on Linux there is never a client
// window to ask, so every own-status request finds none and sends nothing.
class NoClientStatusWindow : public ClientStatusWindow {
 public:
  std::optional<Handle> find() override { return std::nullopt; }
  qintptr send(Handle, quint32, qintptr, qintptr) override { return 0; }
};

}  // namespace zorva::platform
