#pragma once

#include "platform/shell.h"

namespace zorva::platform {

// Opens addresses through the desktop's URL handlers and beeps through Qt.
class DesktopShell : public Shell {
 public:
  void open(const QString& address) override;
  void beep(Beep kind) override;
};

}  // namespace zorva::platform
