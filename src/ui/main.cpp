#include <QApplication>
#include <QMessageBox>

#include "core/command_line.h"
#include "core/single_instance.h"
#include "platform/linux/linux_platform.h"
#include "platform/linux/termination_signals.h"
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

  // Caught from here on; handled once the event loop runs.
  zorva::platform::TerminationSignals termination;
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
  // The end of the desktop session and a plain kill end the program like "Exit Zorva".
  QObject::connect(&termination, &zorva::platform::TerminationSignals::received, &window, &zorva::TForm1::exitProgram);
  QObject::connect(&app, &QGuiApplication::commitDataRequest, &window, &zorva::TForm1::exitProgram);
  window.show();
  return QApplication::exec();
}
