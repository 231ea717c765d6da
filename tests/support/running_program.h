#pragma once

#include <memory>

#include "app/application.h"
#include "ui/main_window.h"
#include "ui/program.h"

namespace zorva::testing {

// The program as `main` builds it, held like a pointer to its main window, so
// a window test reads `window->tabs()`; the application is one call away.
class RunningProgram {
 public:
  RunningProgram(platform::Services services, const QStringList& parameters = {})
      : program_(std::make_unique<Program>(services, parameters)) {}

  MainWindow* get() const { return &program_->window(); }
  MainWindow* operator->() const { return get(); }
  MainWindow& operator*() const { return *get(); }
  Application& application() const { return program_->application(); }
  // Ends the program as the window test wants it gone.
  void reset() { program_.reset(); }

 private:
  std::unique_ptr<Program> program_;
};

}  // namespace zorva::testing
