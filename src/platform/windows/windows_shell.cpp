#include "platform/windows/windows_shell.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

namespace zorva::platform {

Q_LOGGING_CATEGORY(lcShell, "zorva.shell", QtWarningMsg)

namespace {

UINT beepSound(Beep kind) {
  switch (kind) {
    case Beep::Information: return MB_ICONINFORMATION;
    case Beep::Warning: return MB_ICONWARNING;
    case Beep::Error: return MB_ICONERROR;
    case Beep::Question: return MB_ICONQUESTION;
    case Beep::Default: break;
  }
  return MB_OK;
}

}  // namespace

void WindowsShell::open(const QString& address) {
  // The shell wants backslashes in a path; addresses keep their slashes.
  const QString target = QFileInfo::exists(address) ? QDir::toNativeSeparators(address) : address;
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", reinterpret_cast<LPCWSTR>(target.utf16()), nullptr, nullptr, SW_SHOWNORMAL));
  // Values up to 32 are the shell's error codes.
  if (result <= 32) qCWarning(lcShell) << "the shell could not open" << address << "error" << result;
}

void WindowsShell::beep(Beep kind) { MessageBeep(beepSound(kind)); }

}  // namespace zorva::platform
