#include "platform/windows/windows_system_info.h"

#include <windows.h>

#include <vector>

namespace zorva::platform {

namespace {
const wchar_t kVersionKey[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
const wchar_t kProcessorKey[] = L"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";
}  // namespace

WindowsSystemInfo::WindowsSystemInfo(HKEY machine) : machine_(machine ? machine : HKEY_LOCAL_MACHINE) {}

// A text value of the machine's registry, empty when missing or not text.
QString WindowsSystemInfo::text(const wchar_t* key, const wchar_t* name) const {
  // Strings; expandable ones come expanded.
  const DWORD kinds = RRF_RT_REG_SZ;
  DWORD size = 0;
  if (RegGetValueW(machine_, key, name, kinds, nullptr, nullptr, &size) != ERROR_SUCCESS) return QString();
  std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1);
  size = DWORD(buffer.size() * sizeof(wchar_t));
  if (RegGetValueW(machine_, key, name, kinds, nullptr, buffer.data(), &size) != ERROR_SUCCESS) return QString();
  return QString::fromWCharArray(buffer.data()).trimmed();
}

QString WindowsSystemInfo::osProductName() const {
  const QString product = text(kVersionKey, L"ProductName");
  if (product.isEmpty()) return QString();
  return (product + u' ' + text(kVersionKey, L"CSDVersion")).trimmed();
}

QString WindowsSystemInfo::processorName() const { return text(kProcessorKey, L"ProcessorNameString"); }

std::chrono::milliseconds WindowsSystemInfo::uptime() const {
  return std::chrono::milliseconds(static_cast<qint64>(GetTickCount64()));
}

}  // namespace zorva::platform
