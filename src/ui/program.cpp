/*
 * Builds the application with a dialog factory that records a raw pointer to the dialogs it hands
 * over. It then builds the main window on the application and attaches the dialogs to it before
 * start-up. Teardown detaches the dialogs and drops the window first.
 */
#include "ui/program.h"

#include "app/application.h"
#include "ui/dialog_user_facing.h"
#include "ui/main_window.h"

namespace zorva {

Program::Program(platform::Services services, const QStringList& parameters)
    : application_(std::make_unique<Application>(services, parameters,
                                                 [this, &services] {
                                                   auto dialogs = std::make_unique<DialogUserFacing>(services.shell);
                                                   dialogs_ = dialogs.get();
                                                   return dialogs;
                                                 })),
      window_(std::make_unique<MainWindow>(*application_)) {
  // Attached before start(), so dialogs raised during start-up have the window and its tray icon
  // to sit over.
  dialogs_->attachTo(window_.get(), window_->trayIcon());
  application_->start();
}

Program::~Program() {
  // Whatever the session still asks while it ends is shown without the window.
  dialogs_->attachTo(nullptr, nullptr);
  window_.reset();
}

}  // namespace zorva
