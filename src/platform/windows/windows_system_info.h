#pragma once

#include <QString>

#include "platform/system_info.h"

struct HKEY__;

namespace zorva::platform {

// The operating system's product name and service level and the processor's
// name as the system records them in the machine's registry; the uptime from
// the system's tick count.
class WindowsSystemInfo : public SystemInfo {
 public:
  // `machine` is the registry root holding "SOFTWARE\Microsoft\Windows NT\CurrentVersion"
  // and "HARDWARE\DESCRIPTION\System\CentralProcessor\0": the local machine's
  // unless a test hands in another key.
  explicit WindowsSystemInfo(HKEY__* machine = nullptr);

  // "<ProductName> <CSDVersion>", trimmed; the product name alone when the
  // system has no service pack; empty when even the product name is missing.
  QString osProductName() const override;
  // The processor's name with its padding trimmed, empty when not recorded.
  QString processorName() const override;
  std::chrono::milliseconds uptime() const override;

 private:
  QString text(const wchar_t* key, const wchar_t* name) const;

  HKEY__* machine_;
};

}  // namespace zorva::platform
