#pragma once

#include "web/update_check.h"

class QWidget;

namespace zorva {

namespace platform {
class Shell;
}

// The update check's dialogs: "Zorva Update" with the program's icon, the
// instruction, the content with its link, and the two command-link buttons
// when an upgrade is offered; and the note that no update service is set.
class UpdateDialogs : public UpdatePrompts {
 public:
  UpdateDialogs(QWidget* parent, platform::Shell& shell) : parent_(parent), shell_(shell) {}
  // The window the dialogs are shown over.
  void setParentWindow(QWidget* parent) { parent_ = parent; }
  int showUpdate(const UpdateNotice& notice) override;
  void showNoUpdateService(const QString& text) override;

 private:
  QWidget* parent_;
  platform::Shell& shell_;
};

}  // namespace zorva
