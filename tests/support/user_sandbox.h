// Windows test programs: each test runs in a fresh user account of its own, as
// each test program does on Linux (support/test_main.cpp): an empty
// HKEY_CURRENT_USER and an empty documents folder, so no test reads or writes
// the developer's real settings or data, nor what an earlier test left.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>
#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace zorva::testing {

// While a test runs, HKEY_CURRENT_USER of this process is a new key
// "Software\Zorva tests\<process>-<test>" of the real one, deleted with all it
// holds when the test ends. Other programs the test starts (reg.exe) see the
// real HKEY_CURRENT_USER: they reach the test's through userKeyPath(). The
// documents folder is a new temporary folder, named in that key as the shell
// names it ("Personal" of the user's shell folders), removed when the test ends.
class UserSandbox : public ::testing::EmptyTestEventListener {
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
    documents_ = std::make_unique<QTemporaryDir>();
    const QString folder = QDir::toNativeSeparators(documents_->path());
    if (!documents_->isValid() ||
        RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders",
                        L"Personal", REG_EXPAND_SZ, wide(folder), DWORD((folder.size() + 1) * sizeof(wchar_t))) !=
            ERROR_SUCCESS) {
      ADD_FAILURE() << "no documents folder of the test's own";
    }
  }

  void OnTestEnd(const ::testing::TestInfo&) override {
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegDeleteTreeW(HKEY_CURRENT_USER, wide(path()));
    RegDeleteKeyW(HKEY_CURRENT_USER, wide(path()));
    // The parent goes once the last program's last test is done.
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Zorva tests");
    documents_.reset();
  }

 private:
  static QString& path() {
    static QString current;
    return current;
  }
  static LPCWSTR wide(const QString& text) { return reinterpret_cast<LPCWSTR>(text.utf16()); }

  std::unique_ptr<QTemporaryDir> documents_;
};

}  // namespace zorva::testing
