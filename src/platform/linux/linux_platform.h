#pragma once

#include <memory>

#include "platform/platform.h"

namespace zorva::platform {

// Owns the Linux implementation of every operating-system service. Create it
// after the QApplication.
class LinuxPlatform {
 public:
  LinuxPlatform();
  ~LinuxPlatform();
  Services services();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace zorva::platform
