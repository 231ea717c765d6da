/*
 * Builds the owner password dialog and uses it to answer the role commands' password question. The
 * constructor lays out a shield header, a masked line edit, Ok/Cancel buttons and a warning
 * footer. OwnerPassword() runs one such dialog on the stack. It returns the trimmed text on Ok, or
 * nothing on Cancel or close.
 */
#include "ui/owner_password_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

#include "shared/text_helpers.h"

namespace zorva {

OwnerPasswordDialog::OwnerPasswordDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(kTitle);
  auto* layout = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  auto* icon = new QLabel(this);
  QIcon shield = style()->standardIcon(QStyle::SP_VistaShield);
  // Styles without a shield picture get the warning one, as in the owner dashboard dialogs.
  if (shield.isNull()) shield = style()->standardIcon(QStyle::SP_MessageBoxWarning);
  icon->setPixmap(shield.pixmap(32, 32));
  head->addWidget(icon);
  head->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(kInstruction.toHtmlEscaped()), this), 1);
  layout->addLayout(head);
  input_ = new QLineEdit(this);
  // Named "passwordEdit" so the field can be found by name.
  input_->setObjectName(QStringLiteral("passwordEdit"));
  input_->setEchoMode(QLineEdit::Password);
  layout->addWidget(input_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  auto* footer = new QHBoxLayout;
  auto* warning = new QLabel(this);
  warning->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
  footer->addWidget(warning, 0, Qt::AlignTop);
  auto* footerText = new QLabel(kFooter, this);
  footerText->setObjectName(QStringLiteral("footer"));
  footerText->setWordWrap(true);
  footer->addWidget(footerText, 1);
  layout->addLayout(footer);
  // A fixed width of 380 and the height the layout asks for, so the footer wraps inside that
  // width.
  resize(380, sizeHint().height());
}

std::optional<QString> DialogRolePrompts::OwnerPassword() {
  OwnerPasswordDialog dialog(parent_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // Surrounding whitespace is removed. A trimmed copy is taken before the field is cleared, so the
  // returned value survives the clearing.
  const QString password = trimText(dialog.input()->text());
  dialog.input()->clear();
  return password;
}

}  // namespace zorva
