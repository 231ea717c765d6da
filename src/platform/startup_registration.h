#pragma once

namespace zorva::platform {

// Starting the program with the user's desktop session ("Run on startup").
class StartupRegistration {
 public:
  virtual ~StartupRegistration() = default;
  // On: the running program file is registered to start with the session;
  // off: the registration is removed. A failure (no rights, no folder) is
  // logged and otherwise ignored: the user is never asked.
  virtual void setRegistered(bool on) = 0;
};

}  // namespace zorva::platform
