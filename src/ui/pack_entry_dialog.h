#pragma once

#include <QDialog>

#include "moderation/reason_pack.h"

class QLineEdit;

namespace zorva {

// The "New entry" dialog: a menu title and the text to send.
class PackEntryDialog : public QDialog {
  Q_OBJECT
 public:
  explicit PackEntryDialog(QWidget* parent = nullptr);
  // Opens the dialog with a caption and an entry; the edited entry, or
  // nothing when cancelled.
  std::optional<PackEntry> edit(const QString& caption, const PackEntry& entry);

  QLineEdit* titleEdit() const { return title_; }
  QLineEdit* textEdit() const { return text_; }

 private:
  QLineEdit* title_;
  QLineEdit* text_;
};

}  // namespace zorva
