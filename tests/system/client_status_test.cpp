// The own-status helper, run under Wine as Zorva runs it, against a stand-in
// for the Camfrog client's main window that prints the messages it gets.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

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
  }
  // Wine's server ends before the display and the test's home go.
  void TearDown() override {
    if (!IsSkipped()) run(QStringLiteral("wineserver"), {QStringLiteral("-k")});
    ProgramSession::TearDown();
  }

  // Runs the helper with `status` while the stand-in window answers 1755 with
  // `accepts` and 1757 with `online`; the helper's exit status and the
  // messages the window got.
  std::pair<int, QStringList> request(int status, int accepts, int online) {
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
    QProcess helper;
    start(helper, QStringLiteral("wine"), {QStringLiteral(CLIENT_STATUS_PROGRAM), QString::number(status)});
    EXPECT_TRUE(helper.waitForFinished(30000));
    // The window prints each message as it gets it; the sends are synchronous,
    // so all are printed once the helper has ended.
    window.terminate();
    window.waitForFinished(5000);
    readLines();
    lines.append(QString::fromLatin1(window.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts));
    lines.removeAll(QStringLiteral("ready"));
    return {helper.exitCode(), lines};
  }
};

TEST_F(ClientStatusUnderWine, DeliversTheRequestAsTheClientTakesIt) {
  struct Case {
    const char* name;
    int status, accepts, online;
    int exitCode;
    QStringList messages;
  };
  const Case cases[] = {
      {"away, client offline: set online first", 4, 22, 0, 0, {"1755 0 0", "1757 0 0", "1756 1 0", "1756 4 0"}},
      {"privacy, client online", 16, 22, 1, 0, {"1755 0 0", "1757 0 0", "1756 16 0"}},
      {"client refuses status requests", 2, 0, 0, 3, {"1755 0 0"}},
  };
  for (const Case& c : cases) {
    const auto [exitCode, messages] = request(c.status, c.accepts, c.online);
    EXPECT_EQ(exitCode, c.exitCode) << c.name;
    EXPECT_EQ(messages, c.messages) << c.name;
  }
  // No client window: nothing to send to.
  QProcess helper;
  start(helper, QStringLiteral("wine"), {QStringLiteral(CLIENT_STATUS_PROGRAM), QStringLiteral("4")});
  ASSERT_TRUE(helper.waitForFinished(30000));
  EXPECT_EQ(helper.exitCode(), 2);
}

}  // namespace
}  // namespace zorva
