#pragma once

#include <QString>
#include <chrono>

namespace zorva::platform {

// Facts about the machine, for the system shortcodes.
class SystemInfo {
 public:
  virtual ~SystemInfo() = default;
  // Product name of the operating system, with its service level when it has one.
  virtual QString osProductName() const = 0;
  virtual QString processorName() const = 0;
  // Time since the system started.
  virtual std::chrono::milliseconds uptime() const = 0;
};

}  // namespace zorva::platform
