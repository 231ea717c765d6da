#pragma once

#include "platform/system_info.h"

namespace zorva::platform {

// Reads the facts from QSysInfo and /proc. The /proc folder can be moved for tests.
class ProcSystemInfo : public SystemInfo {
 public:
  explicit ProcSystemInfo(QString procFolder = QStringLiteral("/proc"));
  QString osProductName() const override;
  QString processorName() const override;
  std::chrono::milliseconds uptime() const override;

 private:
  QString proc_;
};

}  // namespace zorva::platform
