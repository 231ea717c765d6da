#pragma once

#include <QString>

namespace zorva::platform {

// The kinds of system beep the program asks for.
enum class Beep { Default, Information, Warning, Error, Question };

// The desktop shell: opening addresses and files, and the system beeps.
class Shell {
 public:
  virtual ~Shell() = default;
  // Opens a web address, a "mailto:" address or a file with the shell's default
  // handler. No result is reported.
  virtual void open(const QString& address) = 0;
  virtual void beep(Beep kind) = 0;
};

}  // namespace zorva::platform

namespace zorva {
// Asks the desktop shell to open the address; nothing is checked.
inline void OpenInBrowser(platform::Shell& shell, const QString& address) { shell.open(address); }
}  // namespace zorva
