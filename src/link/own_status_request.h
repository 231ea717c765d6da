#pragma once

#include "platform/client_status_window.h"

namespace zorva {

// Window messages the Camfrog client's main window takes for the own status.
namespace status_message {
inline constexpr quint32 Query = 1755;    // answers kAccepting when it takes status requests
inline constexpr quint32 Set = 1756;      // first parameter: the status value
inline constexpr quint32 Current = 1757;  // 0 means the Online status must be set first
inline constexpr qintptr kAccepting = 22;
}  // namespace status_message

// Asks the client window to change the user's own status (a status flag bit of
// the `OwnState` packet, wire::status_flag): message 1755 must
// answer 22; when message 1757 answers 0, Online is set first; then message
// 1756 carries the requested status. Nothing happens when the window is
// missing. The own display changes only when the client reports the new status.
void requestOwnStatus(platform::ClientStatusWindow& window, int status);

}  // namespace zorva
