#pragma once

#include <memory>

#include "app/user_facing.h"

class QSystemTrayIcon;
class QWidget;

namespace zorva {

namespace platform {
class Shell;
}
class DialogOwnerPrompts;
class DialogPrompts;
class DialogRolePrompts;
class UpdateDialogs;
class WidgetNotificationDisplay;

// The user-facing side in windows: notifications in the alert window and the
// tray balloon, and the program's questions as modal dialogs shown over the
// main window once it is attached.
class DialogUserFacing : public UserFacing {
 public:
  explicit DialogUserFacing(platform::Shell& shell);
  ~DialogUserFacing() override;

  // The dialogs are shown over `mainWindow`; balloons come from `tray`.
  void attachTo(QWidget* mainWindow, QSystemTrayIcon* tray);

  NotificationDisplay& notifications() override;
  Prompts& prompts() override;
  RolePrompts& rolePrompts() override;
  OwnerPrompts& ownerPrompts() override;
  UpdatePrompts& updatePrompts() override;
  void showRoomLogError(const QString& message) override;

 private:
  QWidget* mainWindow_ = nullptr;
  std::unique_ptr<WidgetNotificationDisplay> notifications_;
  std::unique_ptr<DialogPrompts> prompts_;
  std::unique_ptr<DialogRolePrompts> rolePrompts_;
  std::unique_ptr<DialogOwnerPrompts> ownerPrompts_;
  std::unique_ptr<UpdateDialogs> updateDialogs_;
};

}  // namespace zorva
