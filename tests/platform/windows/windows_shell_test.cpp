#include "platform/windows/windows_shell.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/test_files.h"
#include "support/wait_for.h"

namespace zorva::platform {
namespace {

// A file opens with the handler the shell has for its kind; for a batch file
// that runs it, which leaves a mark the test can see.
TEST(WindowsShell, OpensAFileWithItsHandler) {
  QTemporaryDir dir;
  const QString marker = QDir::toNativeSeparators(dir.filePath(QStringLiteral("opened.txt")));
  const QString script = dir.filePath(QStringLiteral("open me.bat"));  // forward slashes and a blank
  testing::writeFile(script, "@echo opened> \"" + marker.toLocal8Bit() + "\"\r\n");
  WindowsShell shell;
  shell.open(script);
  EXPECT_TRUE(testing::waitFor([&] { return QFile::exists(marker); }, 60000));
}

}  // namespace
}  // namespace zorva::platform
