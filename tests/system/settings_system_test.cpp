// The settings window in the running program: a script that calls
// ZorvaSettings(), handed to the running Zorva by a second start with
// "-runscript:", opens the window titled "Zorva Settings" on a virtual display.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "settings/registry_store.h"
#include "support/wait_for.h"

namespace zorva {
namespace {

using testing::waitFor;

class SettingsSystem : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool"})
      if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
        GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh installs it)";
    display_ = QStringLiteral(":%1").arg(QRandomGenerator::global()->bounded(400, 600));
    environment_ = QProcessEnvironment::systemEnvironment();
    environment_.insert(QStringLiteral("DISPLAY"), display_);
    environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    xvfb_.setProcessEnvironment(environment_);
    xvfb_.start(QStringLiteral("Xvfb"), {display_, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    ASSERT_TRUE(xvfb_.waitForStarted(5000));
    ASSERT_TRUE(waitFor([this] { return run("xdotool", {"getdisplaygeometry"}).startsWith("1280"); }, 10000));
  }
  void TearDown() override {
    for (QProcess* process : {&zorva_, &xvfb_}) {
      if (process->state() == QProcess::NotRunning) continue;
      process->terminate();
      if (!process->waitForFinished(5000)) process->kill();
      process->waitForFinished(2000);
    }
  }
  QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessEnvironment(environment_);
    process.start(program, arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
  }
  bool visibleWindow(const QString& title) {
    return !run("xdotool", {"search", "--onlyvisible", "--name", title}).isEmpty();
  }

  QTemporaryDir dir_;
  QString display_;
  QProcessEnvironment environment_;
  QProcess xvfb_, zorva_;
};

TEST_F(SettingsSystem, AScriptCallingZorvaSettingsOpensTheWindow) {
  const QString script = dir_.filePath(QStringLiteral("settings.zvs"));
  QFile file(script);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("begin\n  ZorvaSettings();\nend.\n");
  file.close();

  zorva_.setProcessEnvironment(environment_);
  zorva_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  zorva_.start(QStringLiteral(ZORVA_PROGRAM), {QStringLiteral("-noplugins")});
  ASSERT_TRUE(zorva_.waitForStarted(5000));
  ASSERT_TRUE(waitFor([this] { return visibleWindow(QStringLiteral("^Zorva [0-9]")); }, 20000))
      << "the main window did not show";
  EXPECT_FALSE(visibleWindow(QStringLiteral("^Zorva Settings$")));

  // A second start hands the script over to the running program and ends.
  QProcess second;
  second.setProcessEnvironment(environment_);
  second.start(QStringLiteral(ZORVA_PROGRAM), {QStringLiteral("-runscript:") + script});
  ASSERT_TRUE(second.waitForFinished(10000));
  EXPECT_TRUE(waitFor([this] { return visibleWindow(QStringLiteral("^Zorva Settings$")); }, 10000))
      << "no window titled \"Zorva Settings\"";
  EXPECT_EQ(zorva_.state(), QProcess::Running);
}

}  // namespace
}  // namespace zorva
