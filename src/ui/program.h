#pragma once

#include <QStringList>
#include <memory>

#include "platform/platform.h"

namespace zorva {

class Application;
class DialogUserFacing;
class MainWindow;

// The program as it runs: the application, whose user-facing side is the
// dialogs, and the main window observing it. Building it runs the start-up up
// to the reason pack; showing the window runs the rest. The window goes
// before the application, since its widgets use the session.
class Program {
 public:
  // `parameters` are the program's command-line parameters, without the
  // program itself.
  Program(platform::Services services, const QStringList& parameters);
  ~Program();

  Application& application() { return *application_; }
  MainWindow& window() { return *window_; }

 private:
  DialogUserFacing* dialogs_ = nullptr;  // owned by the application
  std::unique_ptr<Application> application_;
  std::unique_ptr<MainWindow> window_;
};

}  // namespace zorva
