#pragma once

#include <QString>

namespace zorva {

// Carries out an entry of the client's user menu (identifiers
// clientmenu::kFirstCommand to clientmenu::kLastCommand).
class UserMenuCommandHandler {
 public:
  virtual ~UserMenuCommandHandler() = default;
  virtual void HandleUserMenuCommand(const QString& nickname, int commandId) = 0;
};

}  // namespace zorva
