// The own-status request to a Camfrog client under Wine, through the Windows
// relay as Zorva runs it, against a stand-in for the client's main window that
// prints the messages it gets.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include "link/own_status_request.h"
#include "platform/linux/wine_client_status_window.h"
#include "support/program_session.h"

namespace zorva {
namespace {

class ClientStatusUnderWine : public testing::ProgramSession {
 protected:
  void SetUp() override {
    startDisplay({QStringLiteral("wine"), QStringLiteral("wineboot")});
    if (IsSkipped() || HasFatalFailure()) return;
    environment_.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    // A fresh prefix in the test's own home, made on the display its windows
    // will use (a prefix made without one has no desktop for them at first),
    // without asking to install the .NET and HTML engines.
    QProcess boot;
    QProcessEnvironment quiet = environment_;
    quiet.insert(QStringLiteral("WINEDLLOVERRIDES"), QStringLiteral("mscoree=d;mshtml=d"));
    boot.setProcessEnvironment(quiet);
    boot.start(QStringLiteral("wineboot"), {QStringLiteral("-i")});
    ASSERT_TRUE(boot.waitForFinished(90000)) << "wineboot did not finish";
    // The relay runs as Zorva runs it: with this process's environment, on
    // the display, in the prefix the client uses.
    qputenv("DISPLAY", display_.toLocal8Bit());
    qputenv("WINEDEBUG", "-all");
    relay_.emplace(QStringLiteral(CLIENT_STATUS_PROGRAM), [] { return QDir::homePath() + QStringLiteral("/.wine"); });
  }
  // The relay and Wine's server end before the display and the test's home go.
  void TearDown() override {
    relay_.reset();
    if (!IsSkipped()) run(QStringLiteral("wineserver"), {QStringLiteral("-k")});
    ProgramSession::TearDown();
  }

  // Asks for `status` the way the status menu does, through the link's
  // request over the Wine relay, while the stand-in window answers 1755 with
  // `accepts` and 1757 with `online`; the messages the window got.
  QStringList request(int status, int accepts, int online) {
    QProcess window;
    start(window, QStringLiteral("wine"),
          {QStringLiteral(CLIENT_STATUS_WINDOW), QString::number(accepts), QString::number(online)},
          QProcess::SeparateChannels);
    QStringList lines;
    const auto readLines = [&] {
      window.waitForReadyRead(100);
      while (window.canReadLine()) lines.append(QString::fromLatin1(window.readLine()).trimmed());
    };
    EXPECT_TRUE(testing::waitFor(
        [&] {
          readLines();
          return lines.contains(QStringLiteral("ready"));
        },
        30000))
        << "the stand-in window did not open";
    requestOwnStatus(*relay_, status);
    // The sends are synchronous: every message is printed once the request is done.
    window.terminate();
    window.waitForFinished(5000);
    readLines();
    lines.append(QString::fromLatin1(window.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts));
    lines.removeAll(QStringLiteral("ready"));
    return lines;
  }

  std::optional<platform::WineClientStatusWindow> relay_;
};

TEST_F(ClientStatusUnderWine, TheStatusRequestReachesTheClientsWindow) {
  struct Case {
    const char* name;
    int status, accepts, online;
    QStringList messages;
  };
  const Case cases[] = {
      {"away, client offline: set online first", 4, 22, 0, {"1755 0 0", "1757 0 0", "1756 1 0", "1756 4 0"}},
      {"privacy, client online", 16, 22, 1, {"1755 0 0", "1757 0 0", "1756 16 0"}},
      {"client refuses status requests", 2, 0, 0, {"1755 0 0"}},
  };
  for (const Case& c : cases) EXPECT_EQ(request(c.status, c.accepts, c.online), c.messages) << c.name;
  // No client window: nothing is found, nothing sent.
  EXPECT_EQ(relay_->find(), std::nullopt);
}

// A client not found in a Wine prefix, or no helper: no window is found and
// Wine is not started.
TEST(ClientStatusWithoutWine, FindsNoWindow) {
  platform::WineClientStatusWindow notUnderWine(QStringLiteral(CLIENT_STATUS_PROGRAM), [] { return QString(); });
  EXPECT_EQ(notUnderWine.find(), std::nullopt);
  platform::WineClientStatusWindow noHelper(QStringLiteral("/nonexistent/zorva-client-status.exe"),
                                            [] { return QDir::homePath() + QStringLiteral("/.wine"); });
  EXPECT_EQ(noHelper.find(), std::nullopt);
}

}  // namespace
}  // namespace zorva
