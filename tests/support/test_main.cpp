// The main of every test program: each run gets a private, empty home with its
// own configuration, documents and runtime folders, so tests never touch the
// developer's real settings and start from a fresh user account.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#ifdef Q_OS_WIN
#include "support/user_sandbox.h"
#endif

#ifdef ZORVA_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv) {
  QTemporaryDir home;
  if (!home.isValid()) return 2;
  const QByteArray root = home.path().toUtf8();
  qputenv("HOME", root);
  qputenv("XDG_CONFIG_HOME", root + "/.config");
  qputenv("XDG_DATA_HOME", root + "/.local/share");
  qputenv("XDG_CACHE_HOME", root + "/.cache");
  qputenv("XDG_RUNTIME_DIR", root + "/run");
  QDir(home.path()).mkpath(QStringLiteral("run"));
  QFile::setPermissions(home.path() + QStringLiteral("/run"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  // Texts as written in the program, whatever language the developer uses;
  // the programs the tests start inherit this.
  qunsetenv("LANGUAGE");
  qunsetenv("LC_ALL");
  qunsetenv("LC_MESSAGES");
  qputenv("LANG", "C.UTF-8");
  // No Wine prefix of the developer's: the client's port is looked up there.
  qunsetenv("WINEPREFIX");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

  TestApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
#ifdef Q_OS_WIN
  // The registry is the settings store there and the documents folder comes from
  // the shell: every test gets its own user key and documents folder.
  ::testing::UnitTest::GetInstance()->listeners().Append(new zorva::testing::UserSandbox);
#endif
  return RUN_ALL_TESTS();
}
