// The update check of the running program, on a virtual X display: with the
// service host pointing at a local test server that says "UPGRADE 6.4", the
// built `zorva` asks for the version at start-up and shows "Zorva Update".
// Needs Xvfb and xdotool (scripts/install-deps.sh).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

#include "settings/registry_store.h"
#include "support/http_test_server.h"
#include "support/program_session.h"

namespace zorva {
namespace {

using testing::HttpTestServer;
using testing::waitFor;

class UpdateCheckSystem : public testing::ProgramSession {
 protected:
  void SetUp() override {
    startDisplay();
    if (IsSkipped() || HasFatalFailure()) return;
    settings_.writeString("Settings", "site_service", server_.base());
  }
  void TearDown() override {
    settings_.deleteKey("Settings", "site_service");
    ProgramSession::TearDown();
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
  bool updateDialogShown() { return visibleWindow(QStringLiteral("^Zorva Update$")); }

  RegistryStore settings_{RegistryStore::settingsKey()};
  HttpTestServer server_;
  QProcess zorva_;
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
  ASSERT_TRUE(waitServing([&] { return visibleWindow(QStringLiteral("^Zorva 6.3$")); }, 20000));
  waitServing([] { return false; }, 500);
  EXPECT_FALSE(updateDialogShown());
}

}  // namespace
}  // namespace zorva
