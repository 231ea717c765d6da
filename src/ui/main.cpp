#include <QApplication>
#include <QMessageBox>

#include "app/command_line.h"
#include "app/single_instance.h"
#include "platform/native_platform.h"
#ifndef Q_OS_WIN
#include "platform/linux/termination_signals.h"
#endif
#include "app/application.h"
#include "app/session.h"
#include "link/client_link.h"
#include "script_forms/forms_library.h"
#include "ui/main_window.h"
#include "ui/program.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zorva"));
  // Scripts may build forms; the library is registered before the first script is compiled.
  zorva::scriptforms::registerFormsLibrary();
  QApplication::setQuitOnLastWindowClosed(false);  // the tray keeps a hidden window alive
  const QStringList parameters = QApplication::arguments().mid(1);

  zorva::platform::NativePlatform platform;
  zorva::platform::Services services = platform.services();
  if (zorva::handOverToRunningInstance(services.instanceChannel, parameters)) return 0;
  services.instanceChannel.listen();

#ifndef Q_OS_WIN
  // Caught from here on; handled once the event loop runs.
  zorva::platform::TerminationSignals termination;
#endif
  zorva::Program program(services, parameters);
  zorva::MainWindow& window = program.window();
  zorva::Application& application = program.application();
#ifndef Q_OS_WIN
  // On Linux the client may run under Wine; its status window is reached there.
  platform.setClientWinePrefix([&application] { return application.session().link().clientWinePrefix(); });
#endif
  services.instanceChannel.setHandlers(
      [&window, &application](quint32 id, const QByteArray& data) {
        return zorva::ReceiveParameterBlock(
            id, data, [&application](const QString& parameter) { application.processParameter(parameter); },
            [&window] {
              QMessageBox::critical(&window, QStringLiteral("Zorva"),
                                    QString::fromLatin1(zorva::kInvalidDataStructure));
            });
      },
      [&window] { window.bringToFront(); });
  // The end of the desktop session and a plain kill end the program like "Exit Zorva".
#ifndef Q_OS_WIN
  QObject::connect(&termination, &zorva::platform::TerminationSignals::received, &window,
                   &zorva::MainWindow::exitProgram);
#endif
  QObject::connect(&app, &QGuiApplication::commitDataRequest, &window, &zorva::MainWindow::exitProgram);
  window.show();
  // A signal handled while the first show ran its pending events ended the
  // program before the event loop started.
  if (window.exitRequested()) return 0;
  return QApplication::exec();
}
