#include "platform/windows/windows_system_info.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>

namespace zorva::platform {
namespace {

LPCWSTR wide(const QString& text) { return reinterpret_cast<LPCWSTR>(text.utf16()); }

// A stand-in for the machine's registry: a key of the test's own user key,
// holding the two keys the system information is read from.
class MachineKey {
 public:
  MachineKey() {
    RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Machine", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &root_, nullptr);
  }
  ~MachineKey() {
    if (root_) RegCloseKey(root_);
  }
  MachineKey(const MachineKey&) = delete;
  MachineKey& operator=(const MachineKey&) = delete;

  HKEY root() const { return root_; }
  void set(const QString& key, const QString& name, const std::optional<QString>& text) {
    if (!text) return;
    HKEY handle = nullptr;
    ASSERT_EQ(RegCreateKeyExW(root_, wide(key), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(handle, wide(name), 0, REG_SZ, reinterpret_cast<const BYTE*>(wide(*text)),
                   DWORD((text->size() + 1) * sizeof(wchar_t)));
    RegCloseKey(handle);
  }

 private:
  HKEY root_ = nullptr;
};

const QString kVersionKey = QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion");
const QString kProcessorKey = QStringLiteral("HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0");

struct NameCase {
  std::optional<QString> product, servicePack, processor;
  QString os, processorName;
};

TEST(WindowsSystemInfo, ProductServicePackAndProcessorFromTheRegistry) {
  const NameCase cases[] = {
      {QStringLiteral("Windows 7 Ultimate"), QStringLiteral("Service Pack 1"),
       QStringLiteral("Intel(R) Core(TM) i5 CPU"), QStringLiteral("Windows 7 Ultimate Service Pack 1"),
       QStringLiteral("Intel(R) Core(TM) i5 CPU")},
      // No service pack: the product alone, without a trailing blank; the
      // processor name's padding goes.
      {QStringLiteral("Windows 10 Pro"), std::nullopt, QStringLiteral("   AMD Ryzen 5 3600  "),
       QStringLiteral("Windows 10 Pro"), QStringLiteral("AMD Ryzen 5 3600")},
      {QStringLiteral("Windows 8.1"), QString(), std::nullopt, QStringLiteral("Windows 8.1"), QString()},
      {std::nullopt, QStringLiteral("Service Pack 2"), std::nullopt, QString(), QString()},
  };
  for (const NameCase& c : cases) {
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Machine");
    MachineKey machine;
    machine.set(kVersionKey, QStringLiteral("ProductName"), c.product);
    machine.set(kVersionKey, QStringLiteral("CSDVersion"), c.servicePack);
    machine.set(kProcessorKey, QStringLiteral("ProcessorNameString"), c.processor);
    const WindowsSystemInfo info(machine.root());
    EXPECT_EQ(info.osProductName(), c.os) << c.os.toStdString();
    EXPECT_EQ(info.processorName(), c.processorName) << c.os.toStdString();
  }
}

TEST(WindowsSystemInfo, TheRunningSystem) {
  const WindowsSystemInfo info;
  EXPECT_FALSE(info.osProductName().isEmpty());
  EXPECT_FALSE(info.processorName().isEmpty());
  const auto before = std::chrono::milliseconds(GetTickCount64());
  const std::chrono::milliseconds uptime = info.uptime();
  const auto after = std::chrono::milliseconds(GetTickCount64());
  EXPECT_GT(uptime.count(), 0);
  EXPECT_LE(before, uptime);
  EXPECT_LE(uptime, after);
}

}  // namespace
}  // namespace zorva::platform
