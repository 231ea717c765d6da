#include "ui/exit_dialog.h"

#include <QMessageBox>
#include <QPushButton>

#include "translation/catalogs.h"

namespace zorva {

ExitChoice askExit(QWidget* parent) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Zorva"), _("Do you really want to exit Zorva?"),
                  QMessageBox::NoButton, parent);
  QPushButton* exit = box.addButton(_("Exit Zorva"), QMessageBox::AcceptRole);
  QPushButton* hide = box.addButton(_("Hide"), QMessageBox::ActionRole);
  QPushButton* cancel = box.addButton(_("Cancel"), QMessageBox::RejectRole);
  box.setDefaultButton(cancel);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == exit) return ExitChoice::Exit;
  if (box.clickedButton() == hide) return ExitChoice::Hide;
  return ExitChoice::Cancel;
}

}  // namespace zorva
