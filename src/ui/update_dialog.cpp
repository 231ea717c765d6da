/*
 * Shows the update check's prompts as message boxes over parent_. showUpdate builds a rich-text
 * box from an UpdateNotice, sends its links to OpenInBrowser through shell_ and reports the button
 * pressed as a number. showNoUpdateService is a plain information box.
 */
#include "ui/update_dialog.h"

#include <QCommandLinkButton>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "platform/shell.h"
#include "translation/catalogs.h"
#include "ui/pictures.h"

namespace zorva {

int UpdateDialogs::showUpdate(const UpdateNotice& notice) {
  QMessageBox box(parent_);
  box.setObjectName(QStringLiteral("msgbx"));
  box.setWindowTitle(_("Zorva Update"));
  box.setIconPixmap(Pictures::programIcon().pixmap(48, 48));
  box.setTextFormat(Qt::RichText);
  box.setText(QStringLiteral("<b>") + notice.instruction.toHtmlEscaped() + QStringLiteral("</b>"));
  // Only the instruction is escaped; the content keeps its HTML, with CRLF line breaks turned into
  // <br>.
  box.setInformativeText(QString(notice.content).replace(QStringLiteral("\r\n"), QStringLiteral("<br>")));
  // Links in the content open in the browser.
  for (QLabel* label : box.findChildren<QLabel*>()) {
    label->setOpenExternalLinks(false);
    QObject::connect(label, &QLabel::linkActivated, &box,
                     [this](const QString& address) { OpenInBrowser(shell_, address); });
  }
  QCommandLinkButton* upgrade = nullptr;
  QCommandLinkButton* later = nullptr;
  if (notice.upgrade) {
    upgrade = new QCommandLinkButton(_("Upgrade to Zorva %1 now!").arg(notice.version));
    later = new QCommandLinkButton(_("I will do it later"));
    box.addButton(upgrade, QMessageBox::AcceptRole);
    box.addButton(later, QMessageBox::RejectRole);
  } else {
    // Nothing to choose: a Close button ends it.
    box.setStandardButtons(QMessageBox::Close);
    box.button(QMessageBox::Close)->setText(_("Close"));
  }
  box.exec();
  // Returns 100 for the upgrade button, 101 for the later button, and 0 otherwise, including the
  // Close button.
  if (upgrade && box.clickedButton() == upgrade) return 100;
  if (later && box.clickedButton() == later) return 101;
  return 0;
}

void UpdateDialogs::showNoUpdateService(const QString& text) {
  QMessageBox::information(parent_, _("Zorva Update"), text);
}

}  // namespace zorva
