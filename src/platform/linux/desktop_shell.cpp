#include "platform/linux/desktop_shell.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace zorva::platform {

void DesktopShell::open(const QString& address) {
  const QUrl url = QFileInfo::exists(address) ? QUrl::fromLocalFile(address) : QUrl::fromUserInput(address);
  QDesktopServices::openUrl(url);
}

void DesktopShell::beep(Beep) { QApplication::beep(); }

}  // namespace zorva::platform
