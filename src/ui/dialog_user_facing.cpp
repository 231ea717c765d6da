#include "ui/dialog_user_facing.h"

#include <QMessageBox>

#include "ui/dialog_prompts.h"
#include "ui/owner_dialogs.h"
#include "ui/owner_password_dialog.h"
#include "ui/update_dialog.h"
#include "ui/widget_notification_display.h"

namespace zorva {

DialogUserFacing::DialogUserFacing(platform::Shell& shell)
    : notifications_(std::make_unique<WidgetNotificationDisplay>()),
      prompts_(std::make_unique<DialogPrompts>(nullptr, shell)),
      rolePrompts_(std::make_unique<DialogRolePrompts>(nullptr)),
      ownerPrompts_(std::make_unique<DialogOwnerPrompts>(nullptr)),
      updateDialogs_(std::make_unique<UpdateDialogs>(nullptr, shell)) {}

DialogUserFacing::~DialogUserFacing() = default;

void DialogUserFacing::attachTo(QWidget* mainWindow, QSystemTrayIcon* tray) {
  mainWindow_ = mainWindow;
  prompts_->setParentWindow(mainWindow);
  rolePrompts_->setParentWindow(mainWindow);
  ownerPrompts_->setParentWindow(mainWindow);
  updateDialogs_->setParentWindow(mainWindow);
  notifications_->setTrayIcon(tray);
}

NotificationDisplay& DialogUserFacing::notifications() { return *notifications_; }
Prompts& DialogUserFacing::prompts() { return *prompts_; }
RolePrompts& DialogUserFacing::rolePrompts() { return *rolePrompts_; }
OwnerPrompts& DialogUserFacing::ownerPrompts() { return *ownerPrompts_; }
UpdatePrompts& DialogUserFacing::updatePrompts() { return *updateDialogs_; }

void DialogUserFacing::showRoomLogError(const QString& message) {
  QMessageBox::warning(mainWindow_, QStringLiteral("Zorva"), message);
}

}  // namespace zorva
