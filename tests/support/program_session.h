// Starting the built programs as a user would, for system tests: each program
// runs in an environment of the test's own, is stopped at the end of the test,
// and may be given a virtual X display (Xvfb) whose windows `xdotool` finds.
#pragma once

#include <gtest/gtest.h>

#include <QLocalSocket>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "support/test_files.h"
#include "support/wait_for.h"

namespace zorva::testing {

class ProgramSession : public ::testing::Test {
 protected:
  ProgramSession() : environment_(QProcessEnvironment::systemEnvironment()) {
    environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  }

  // Starts a virtual display of the given screen size for the programs started
  // after it. Skips the test when one of `tools` (besides Xvfb) is missing;
  // callers return from SetUp when IsSkipped() or HasFatalFailure().
  void startDisplay(const QStringList& tools = {QStringLiteral("xdotool")},
                    const QString& screen = QStringLiteral("1280x1024x24")) {
    for (const QString& tool : QStringList{QStringLiteral("Xvfb")} + tools)
      if (QStandardPaths::findExecutable(tool).isEmpty())
        GTEST_SKIP() << tool.toStdString() << " is not installed (scripts/install-deps.sh installs it)";
    // Xvfb picks a free display number itself and writes it on the given descriptor.
    xvfb_.start(QStringLiteral("Xvfb"),
                {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                 screen, QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    ASSERT_TRUE(xvfb_.waitForStarted(5000));
    ASSERT_TRUE(
        waitFor([&] { return xvfb_.canReadLine() || (xvfb_.waitForReadyRead(100) && xvfb_.canReadLine()); }, 10000))
        << "Xvfb printed no display";
    const QString number = QString::fromLatin1(xvfb_.readLine().trimmed());
    display_ = u':' + number;
    // The display takes connections before anything is started on it.
    ASSERT_TRUE(waitFor(
        [&] {
          QLocalSocket socket;
          socket.connectToServer(QStringLiteral("/tmp/.X11-unix/X") + number);
          return socket.waitForConnected(100);
        },
        10000))
        << "Xvfb on " << display_.toStdString() << " takes no connection; it is "
        << (xvfb_.state() == QProcess::Running ? "running" : "gone");
    environment_.insert(QStringLiteral("DISPLAY"), display_);
    environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  }

  // Stops the programs the test started that are still there, the last first, then the display.
  void TearDown() override {
    for (auto it = started_.rbegin(); it != started_.rend(); ++it)
      if (*it) stop(**it);
    stop(xvfb_);
  }

  void start(QProcess& process, const QString& program, const QStringList& arguments,
             QProcess::ProcessChannelMode channels = QProcess::ForwardedErrorChannel) {
    process.setProcessEnvironment(environment_);
    process.setProcessChannelMode(channels);
    process.start(program, arguments);
    if (std::find(started_.begin(), started_.end(), &process) == started_.end()) started_.emplace_back(&process);
    ASSERT_TRUE(process.waitForStarted(5000)) << program.toStdString();
  }

  // Runs a short program to its end and returns what it printed, trimmed.
  QString run(const QString& program, const QStringList& arguments, int timeoutMs = 10000) {
    QProcess process;
    process.setProcessEnvironment(environment_);
    process.start(program, arguments);
    process.waitForFinished(timeoutMs);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
  }
  QString xdotool(const QStringList& arguments) { return run(QStringLiteral("xdotool"), arguments); }
  // Whether a shown window's title matches the pattern (a regular expression).
  bool visibleWindow(const QString& titlePattern) {
    return !xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), titlePattern})
                .isEmpty();
  }

  QProcessEnvironment environment_;
  QString display_;

 private:
  static void stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    if (!process.waitForFinished(5000)) process.kill();
    process.waitForFinished(2000);
  }
  QProcess xvfb_;
  std::vector<QPointer<QProcess>> started_;  // a process object gone before the end drops out
};

}  // namespace zorva::testing
