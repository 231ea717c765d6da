#include "ui/dialog_prompts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "platform/shell.h"

namespace zorva {

void DialogPrompts::showError(const QString& text, bool beep) {
  if (beep) shell_.beep(platform::Beep::Error);
  QMessageBox::critical(parent_, QStringLiteral("Zorva"), text);
}

bool DialogPrompts::confirm(const QString& text) {
  return QMessageBox::question(parent_, QStringLiteral("Zorva"), text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

std::optional<QString> DialogPrompts::askName(const QString& title, const QString& instruction, const QString& content,
                                              const QString& allowed) {
  QDialog dialog(parent_);
  dialog.setWindowTitle(title);
  auto* layout = new QVBoxLayout(&dialog);
  auto* heading = new QLabel(QStringLiteral("<b>%1</b>").arg(instruction.toHtmlEscaped()), &dialog);
  layout->addWidget(heading);
  layout->addWidget(new QLabel(content, &dialog));
  auto* edit = new QLineEdit(&dialog);
  edit->setObjectName(QStringLiteral("nameEdit"));
  if (!allowed.isEmpty()) {
    // Characters outside the set are dropped as they are typed.
    const QString pattern = QStringLiteral("[%1]*").arg(QRegularExpression::escape(allowed));
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
  }
  layout->addWidget(edit);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return edit->text();
}

}  // namespace zorva
