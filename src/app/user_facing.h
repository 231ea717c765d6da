#pragma once

#include <QString>

namespace zorva {

class NotificationDisplay;
class OwnerPrompts;
class Prompts;
class RolePrompts;
class UpdatePrompts;

// The user-facing side the logic needs: where notifications are shown and
// what it must ask the user. The windows' side builds it, the application
// owns it, and the session hands its parts to the logic.
class UserFacing {
 public:
  virtual ~UserFacing() = default;
  virtual NotificationDisplay& notifications() = 0;
  virtual Prompts& prompts() = 0;
  virtual RolePrompts& rolePrompts() = 0;
  virtual OwnerPrompts& ownerPrompts() = 0;
  virtual UpdatePrompts& updatePrompts() = 0;
  // The room log could not be written.
  virtual void showRoomLogError(const QString& message) = 0;
};

}  // namespace zorva
