#pragma once

#include "shared/prompts.h"

class QWidget;

namespace zorva::platform {
class Shell;
}

namespace zorva {

// Answers the program's questions with modal dialogs.
class DialogPrompts : public Prompts {
 public:
  DialogPrompts(QWidget* parent, platform::Shell& shell) : parent_(parent), shell_(shell) {}
  // The window the dialogs are shown over.
  void setParentWindow(QWidget* parent) { parent_ = parent; }
  void showError(const QString& text, bool beep) override;
  bool confirm(const QString& text) override;
  std::optional<QString> askName(const QString& title, const QString& instruction, const QString& content,
                                 const QString& allowed) override;
  std::optional<QString> customReason(const QString& actionTitle) override;

 private:
  QString lastReason_;  // the reason box keeps what was typed last
  QWidget* parent_;
  platform::Shell& shell_;
};

}  // namespace zorva
