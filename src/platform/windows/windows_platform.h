#pragma once

#include <memory>

#include "platform/platform.h"

namespace zorva::platform {

// Owns the Windows implementation of every operating-system service. Create
// it after the QApplication, on the GUI thread: the windows behind the
// instance channel and the hotkeys belong to the thread that creates them.
class WindowsPlatform {
 public:
  WindowsPlatform();
  ~WindowsPlatform();
  Services services();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace zorva::platform
