/*
 * Sends the status window messages in the order they must go, stopping silently when the window is
 * absent or not accepting.
 */
#include "link/own_status_request.h"

#include "link/wire_codec.h"

namespace zorva {

void requestOwnStatus(platform::ClientStatusWindow& window, int status) {
  const auto handle = window.find();
  if (!handle) return;
  if (window.send(*handle, status_message::Query, 0, 0) != status_message::kAccepting) return;
  // A Current answer of 0 first sets Online, then the requested status.
  if (window.send(*handle, status_message::Current, 0, 0) == 0)
    window.send(*handle, status_message::Set, wire::status_flag::Online, 0);
  window.send(*handle, status_message::Set, status, 0);
}

}  // namespace zorva
