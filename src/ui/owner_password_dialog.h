#pragma once

#include <QDialog>
#include <optional>

#include "moderation/role_prompts.h"

class QLineEdit;

namespace zorva {

// "Owner permission required": a masked single-line input, built anew (and so
// empty) each time it is asked for.
class OwnerPasswordDialog : public QDialog {
  Q_OBJECT
 public:
  static inline const QString kTitle = QStringLiteral("Owner permission required");
  static inline const QString kInstruction = QStringLiteral("Owner Password");
  static inline const QString kFooter = QStringLiteral(
      "When you enter the room owner password, you confirm the command. Be sure you know what you are doing. If you "
      "don't, it can be a good idea to ask your room administrator or hoster.");

  explicit OwnerPasswordDialog(QWidget* parent = nullptr);
  QLineEdit* input() const { return input_; }

 private:
  QLineEdit* input_;
};

// Answers the role commands' questions with modal dialogs.
class DialogRolePrompts : public RolePrompts {
 public:
  explicit DialogRolePrompts(QWidget* parent) : parent_(parent) {}
  // The window the dialogs are shown over.
  void setParentWindow(QWidget* parent) { parent_ = parent; }
  std::optional<QString> OwnerPassword() override;

 private:
  QWidget* parent_;
};

}  // namespace zorva
