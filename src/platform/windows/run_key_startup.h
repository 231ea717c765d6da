#pragma once

#include "platform/startup_registration.h"

namespace zorva::platform {

// The value "Zorva" under the machine's Run key, holding the full path of the
// program file; written when on, deleted when off. Missing rights make both
// fail without a word to the user.
class RunKeyStartup : public StartupRegistration {
 public:
  void setRegistered(bool on) override;
};

}  // namespace zorva::platform
