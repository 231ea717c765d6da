#pragma once

#include "platform/shell.h"

namespace zorva::platform {

// The Windows shell: addresses and files open with their registered handler
// (the "open" verb), beeps are the sounds of the message-box kinds.
class WindowsShell : public Shell {
 public:
  // A web address, a "mailto:" address or a file path (either separator). A
  // failure is logged; the user is not told.
  void open(const QString& address) override;
  void beep(Beep kind) override;
};

}  // namespace zorva::platform
