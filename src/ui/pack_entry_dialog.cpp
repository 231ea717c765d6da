/*
 * Builds a modal dialog with a menu title field, a text field and Cancel/Save buttons, and reuses
 * it for each edit. edit() loads a caption and an entry into the fields, focuses the title and
 * runs exec(). On Save it returns both fields as typed; on Cancel it returns nothing.
 */
#include "ui/pack_entry_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zorva {

PackEntryDialog::PackEntryDialog(QWidget* parent)
    : QDialog(parent), title_(new QLineEdit(this)), text_(new QLineEdit(this)) {
  setObjectName(QStringLiteral("PackEntryDialog"));
  setWindowTitle(QStringLiteral("New entry"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Menu title"), this));
  title_->setAccessibleName(QStringLiteral("Menu title"));
  title_->setObjectName(QStringLiteral("menuTitle"));
  layout->addWidget(title_);
  layout->addWidget(new QLabel(QStringLiteral("Text to send"), this));
  text_->setAccessibleName(QStringLiteral("Text to send"));
  text_->setObjectName(QStringLiteral("textToSend"));
  layout->addWidget(text_);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  auto* save = new QPushButton(QStringLiteral("&Save"), this);
  // As the default button, Save is pressed by Enter in either field.
  save->setDefault(true);
  row->addWidget(cancel);
  row->addWidget(save);
  layout->addLayout(row);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(save, &QPushButton::clicked, this, &QDialog::accept);
  // A width of 420 and the smallest height the layout allows.
  resize(420, minimumSizeHint().height());
}

std::optional<PackEntry> PackEntryDialog::edit(const QString& caption, const PackEntry& entry) {
  setWindowTitle(caption);
  // Both fields are overwritten on every call, so a reused dialog never shows the previous entry.
  title_->setText(entry.menu);
  text_->setText(entry.text);
  title_->setFocus();
  if (exec() != QDialog::Accepted) return std::nullopt;
  // The fields are returned untrimmed, and empty fields are accepted as they are.
  return PackEntry{title_->text(), text_->text()};
}

}  // namespace zorva
