#pragma once

#include <QtGlobal>
#include <optional>

namespace zorva::platform {

// The Camfrog client's main window, which takes requests to change the own
// status as window messages. The request sequence itself belongs to the client
// link; this seam only finds the window and delivers one message at a time.
class ClientStatusWindow {
 public:
  using Handle = quintptr;
  // What this machine lacks to reach the client's window at all.
  enum class Missing { Nothing, Wine, Helper };
  virtual ~ClientStatusWindow() = default;
  // The client's main window, or nothing when no client window is open.
  virtual std::optional<Handle> find() = 0;
  // Sends a message synchronously and returns the window's answer.
  virtual qintptr send(Handle window, quint32 message, qintptr first, qintptr second) = 0;
  // What the last find() lacked to look for the window; Nothing when it could
  // look (whether or not a window was open).
  virtual Missing missing() const { return Missing::Nothing; }
};

}  // namespace zorva::platform
