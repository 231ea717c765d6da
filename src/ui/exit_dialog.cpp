#include "ui/exit_dialog.h"

#include <QMessageBox>
#include <QPushButton>

namespace zorva {

ExitChoice AskExit(QWidget* parent) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Zorva"), QStringLiteral("Do you really want to exit Zorva?"),
                  QMessageBox::NoButton, parent);
  QPushButton* exit = box.addButton(QStringLiteral("Exit Zorva"), QMessageBox::AcceptRole);
  QPushButton* hide = box.addButton(QStringLiteral("Hide"), QMessageBox::ActionRole);
  QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
  box.setDefaultButton(cancel);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == exit) return ExitChoice::Exit;
  if (box.clickedButton() == hide) return ExitChoice::Hide;
  return ExitChoice::Cancel;
}

}  // namespace zorva
