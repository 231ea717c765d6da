#include "ui/dialog_prompts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

#include <QStyle>
#include "platform/shell.h"
#include "shared/text_helpers.h"
#include "translation/catalogs.h"

namespace zorva {

void DialogPrompts::showError(const QString& text, bool beep) {
  if (beep) shell_.beep(platform::Beep::Error);
  QMessageBox::critical(parent_, QStringLiteral("Zorva"), text);
}

bool DialogPrompts::confirm(const QString& text) {
  return QMessageBox::question(parent_, QStringLiteral("Zorva"), text, QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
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
    // Characters outside the set are dropped as they are typed or pasted; the
    // rest of the input stays.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, allowed](const QString& text) {
      QString kept;
      for (QChar c : text) {
        if (allowed.contains(c)) kept += c;
      }
      if (kept == text) return;
      const int caret = edit->cursorPosition() - int(text.size() - kept.size());
      edit->setText(kept);
      edit->setCursorPosition(std::max(0, caret));
    });
  }
  layout->addWidget(edit);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return edit->text();
}

std::optional<QString> DialogPrompts::customReason(const QString& actionTitle) {
  QDialog dialog(parent_);
  dialog.setWindowTitle(actionTitle);
  auto* layout = new QVBoxLayout(&dialog);
  auto* head = new QHBoxLayout;
  auto* icon = new QLabel(&dialog);
  icon->setPixmap(dialog.style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
  head->addWidget(icon);
  head->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(actionTitle.toHtmlEscaped()), &dialog), 1);
  layout->addLayout(head);
  layout->addWidget(new QLabel(_("Type you reason here:"), &dialog));
  auto* edit = new QLineEdit(lastReason_, &dialog);
  edit->setObjectName(QStringLiteral("reasonEdit"));
  edit->selectAll();
  layout->addWidget(edit);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  dialog.resize(360, dialog.sizeHint().height());
  const bool accepted = dialog.exec() == QDialog::Accepted;
  lastReason_ = edit->text();
  if (!accepted) return std::nullopt;
  return trimText(edit->text());
}

}  // namespace zorva
