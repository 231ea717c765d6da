// Windows test programs: each test gets its own empty HKEY_CURRENT_USER, so no
// test reads or writes the developer's real settings, and each starts from a
// fresh user account as it does on Linux.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>
#include <QCoreApplication>
#include <QString>

namespace zorva::testing {

// While a test runs, HKEY_CURRENT_USER of this process is a new key
// "Software\Zorva tests\<process>-<test>" of the real one, deleted with all it
// holds when the test ends. Other programs the test starts (reg.exe) see the
// real HKEY_CURRENT_USER: they reach the test's through userKeyPath().
class RegistrySandbox : public ::testing::EmptyTestEventListener {
 public:
  // The test's user key, relative to the real HKEY_CURRENT_USER.
  static QString userKeyPath() { return path(); }

  void OnTestStart(const ::testing::TestInfo&) override {
    static int count = 0;
    path() = QStringLiteral("Software\\Zorva tests\\%1-%2").arg(QCoreApplication::applicationPid()).arg(++count);
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, wide(path()), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                        &key, nullptr) != ERROR_SUCCESS ||
        RegOverridePredefKey(HKEY_CURRENT_USER, key) != ERROR_SUCCESS) {
      ADD_FAILURE() << "no registry sandbox for the test";
    }
    if (key) RegCloseKey(key);
  }

  void OnTestEnd(const ::testing::TestInfo&) override {
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegDeleteTreeW(HKEY_CURRENT_USER, wide(path()));
    RegDeleteKeyW(HKEY_CURRENT_USER, wide(path()));
    // The parent goes once the last program's last test is done.
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Zorva tests");
  }

 private:
  static QString& path() {
    static QString current;
    return current;
  }
  static LPCWSTR wide(const QString& text) { return reinterpret_cast<LPCWSTR>(text.utf16()); }
};

}  // namespace zorva::testing
