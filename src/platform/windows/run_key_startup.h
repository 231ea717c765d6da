#pragma once

#include "platform/startup_registration.h"

namespace zorva::platform {

// The value "Zorva" under the current user's Run key
// (HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run), holding
// the full path of the program file in quotes (the path may contain blanks);
// written when on, deleted when off. The user's own key needs no rights a
// per-user install lacks; a failure is logged without a word to the user.
class RunKeyStartup : public StartupRegistration {
 public:
  void setRegistered(bool on) override;
};

}  // namespace zorva::platform
