#pragma once

#include <QString>
#include <functional>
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
  // Where a client under Wine runs: the prefix its port was found in, asked
  // at each own-status request (empty: not under Wine).
  void setClientWinePrefix(std::function<QString()> prefix);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace zorva::platform
