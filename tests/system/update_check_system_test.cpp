// The update check of the running program, on a virtual X display: with the
// service host pointing at a local test server that says "UPGRADE 6.4", the
// built `zorva` asks for the version at start-up and shows "Zorva Update".
// Needs Xvfb and xdotool (scripts/install-deps.sh).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>

#include "settings/registry_store.h"
#include "support/http_test_server.h"
#include "support/wait_for.h"

namespace zorva {
namespace {

using testing::HttpTestServer;
using testing::waitFor;

class UpdateCheckSystem : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool"})
      if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
        GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh installs it)";
    display_ = QStringLiteral(":%1").arg(QRandomGenerator::global()->bounded(400, 600));
    environment_ = QProcessEnvironment::systemEnvironment();
    environment_.insert(QStringLiteral("DISPLAY"), display_);
    environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    start(xvfb_, QStringLiteral("Xvfb"), {display_, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    ASSERT_TRUE(waitFor([this] { return run({"getdisplaygeometry"}).startsWith("1280"); }, 10000));
    settings_.writeString("Settings", "site_service", server_.base());
  }
  void TearDown() override {
    settings_.deleteKey("Settings", "site_service");
    for (QProcess* process : {&zorva_, &xvfb_}) {
      if (process->state() == QProcess::NotRunning) continue;
      process->terminate();
      if (!process->waitForFinished(5000)) process->kill();
      process->waitForFinished(2000);
    }
  }
  void start(QProcess& process, const QString& program, const QStringList& arguments) {
    process.setProcessEnvironment(environment_);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    ASSERT_TRUE(process.waitForStarted(5000)) << program.toStdString();
  }
  QString run(const QStringList& arguments) {
    QProcess process;
    process.setProcessEnvironment(environment_);
    process.start(QStringLiteral("xdotool"), arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
  }
  // The test server answers from this thread's event loop, so waits run it.
  bool waitServing(const std::function<bool()>& condition, int timeoutMs) {
    return waitFor(
        [&] {
          QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
          return condition();
        },
        timeoutMs, 10);
  }
  bool updateDialogShown() { return !run({"search", "--onlyvisible", "--name", "^Zorva Update$"}).isEmpty(); }

  RegistryStore settings_{RegistryStore::settingsKey()};
  HttpTestServer server_;
  QString display_;
  QProcessEnvironment environment_;
  QProcess xvfb_, zorva_;
};

TEST_F(UpdateCheckSystem, AtStartUpANewerVersionShowsTheUpdateDialog) {
  server_.answer("/ver.php", {"UPGRADE 6.4"});
  start(zorva_, QStringLiteral(ZORVA_PROGRAM), {});
  ASSERT_TRUE(waitServing([&] { return !server_.requests().isEmpty(); }, 30000));
  const HttpTestServer::Request& asked = server_.requests().first();
  EXPECT_EQ(asked.path, "/ver.php");
  EXPECT_EQ(asked.body, "ver=6.3");
  EXPECT_EQ(asked.headers.value("user-agent"), "Zorva6");
  EXPECT_TRUE(waitServing([&] { return updateDialogShown(); }, 20000));
  EXPECT_EQ(zorva_.state(), QProcess::Running);
}

TEST_F(UpdateCheckSystem, AtStartUpTheLatestVersionShowsNothing) {
  server_.answer("/ver.php", {"LATEST 6.3"});
  start(zorva_, QStringLiteral(ZORVA_PROGRAM), {});
  ASSERT_TRUE(waitServing([&] { return !server_.requests().isEmpty(); }, 30000));
  // The main window is up after the check; no update dialog came with it.
  ASSERT_TRUE(waitServing([&] { return !run({"search", "--onlyvisible", "--name", "^Zorva 6.3$"}).isEmpty(); }, 20000));
  waitServing([] { return false; }, 500);
  EXPECT_FALSE(updateDialogShown());
}

}  // namespace
}  // namespace zorva
