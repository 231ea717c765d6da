#include "platform/windows/run_key_startup.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <optional>
#include <vector>

namespace zorva::platform {
namespace {

const wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// The "Zorva" value of a root's Run key as a registry string, or nothing.
std::optional<QString> runValue(HKEY root) {
  DWORD size = 0;
  if (RegGetValueW(root, kRunKey, L"Zorva", RRF_RT_REG_SZ, nullptr, nullptr, &size) != ERROR_SUCCESS)
    return std::nullopt;
  std::vector<wchar_t> text(size / sizeof(wchar_t) + 1);
  size = DWORD(text.size() * sizeof(wchar_t));
  if (RegGetValueW(root, kRunKey, L"Zorva", RRF_RT_REG_SZ, nullptr, text.data(), &size) != ERROR_SUCCESS)
    return std::nullopt;
  return QString::fromWCharArray(text.data());
}

TEST(RunKeyStartup, OnWritesTheQuotedProgramPathInTheUsersRunKeyOffDeletesIt) {
  const std::optional<QString> machineBefore = runValue(HKEY_LOCAL_MACHINE);
  RunKeyStartup startup;
  startup.setRegistered(true);
  const QString program = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
  EXPECT_EQ(runValue(HKEY_CURRENT_USER), u'"' + program + u'"');
  EXPECT_TRUE(program.contains(u'\\'));
  // The machine's Run key is left alone.
  EXPECT_EQ(runValue(HKEY_LOCAL_MACHINE), machineBefore);

  startup.setRegistered(false);
  EXPECT_FALSE(runValue(HKEY_CURRENT_USER));
  // Switching off what is already off is no error.
  startup.setRegistered(false);
  EXPECT_FALSE(runValue(HKEY_CURRENT_USER));
}

}  // namespace
}  // namespace zorva::platform
