#include <QApplication>
#include <QMessageBox>

#include "core/command_line.h"
#include "core/single_instance.h"
#include "platform/linux/linux_platform.h"
#include "ui/tform1.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zorva"));
  QApplication::setQuitOnLastWindowClosed(false);  // the tray keeps a hidden window alive
  const QStringList parameters = QApplication::arguments().mid(1);

  zorva::platform::LinuxPlatform platform;
  zorva::platform::Services services = platform.services();
  if (zorva::HandOverToRunningInstance(services.instanceChannel, parameters)) return 0;
  services.instanceChannel.listen();

  zorva::TForm1 window(services, parameters);
  services.instanceChannel.setHandlers(
      [&window](quint32 id, const QByteArray& data) {
        return zorva::ReceiveParameterBlock(
            id, data, [&window](const QString& parameter) { window.processParameter(parameter); },
            [&window] {
              QMessageBox::critical(&window, QStringLiteral("Zorva"), QString::fromLatin1(zorva::kInvalidDataStructure));
            });
      },
      [&window] { window.bringToFront(); });
  window.show();
  return QApplication::exec();
}
