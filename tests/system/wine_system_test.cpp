// The Camfrog client run under Wine writes its port into Wine's registry, not
// into Zorva's own copy of the Camfrog key. Here Wine's own `reg add` writes
// the simulated client's port into a fresh prefix, and the built `zorva`,
// finding no port of its own, connects to the client through that prefix.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "settings/registry_store.h"
#include "support/program_session.h"

namespace zorva {
namespace {

using testing::waitFor;

class ZorvaUnderWine : public testing::ProgramSession {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable(QStringLiteral("wine")).isEmpty())
      GTEST_SKIP() << "wine is not installed (scripts/install-deps.sh installs it)";
    ASSERT_TRUE(folder_.isValid());
  }

  // Starts the simulated client and takes back the port it announced in
  // Zorva's own copy of the Camfrog key, leaving no port file there.
  quint16 startClientWithoutOwnPort() {
    start(sim_, QStringLiteral(CAMFROG_SIM_PROGRAM), {}, QProcess::MergedChannels);
    const RegistryStore camfrog(RegistryStore::camfrogKey());
    const QString portValue = QStringLiteral("CurrentCommPort");
    if (!waitFor([&] { return camfrog.valueExists(QString(), portValue); }, 10000)) return 0;
    const int port = camfrog.readInteger(QString(), portValue, 0);
    QFile::remove(RegistryStore::locate(RegistryStore::camfrogKey()).file);
    return static_cast<quint16>(port);
  }

  // Runs a Wine program in `prefix` (empty: Wine's default, ~/.wine) to its
  // end; true when it ended with status 0.
  bool runWine(const QString& prefix, const QString& program, const QStringList& arguments) {
    QProcessEnvironment environment = environment_;
    environment.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    environment.remove(QStringLiteral("DISPLAY"));  // no dialogs at the first start
    if (!prefix.isEmpty()) environment.insert(QStringLiteral("WINEPREFIX"), prefix);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(300000)) {
      process.kill();
      process.waitForFinished();
      ADD_FAILURE() << program.toStdString() << " did not end";
      return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  }

  // Makes the prefix and has Wine write the port where the client writes it,
  // then waits until Wine has saved its registry to user.reg.
  void writePortWithWine(const QString& prefix, quint16 port) {
    ASSERT_TRUE(runWine(prefix, QStringLiteral("wineboot"), {QStringLiteral("-i")}));
    ASSERT_TRUE(
        runWine(prefix, QStringLiteral("wine"),
                {QStringLiteral("reg"), QStringLiteral("add"), QStringLiteral("HKCU\\Software\\Camfrog"),
                 QStringLiteral("/v"), QStringLiteral("CurrentCommPort"), QStringLiteral("/t"),
                 QStringLiteral("REG_DWORD"), QStringLiteral("/d"), QString::number(port), QStringLiteral("/f")}));
    ASSERT_TRUE(runWine(prefix, QStringLiteral("wineserver"), {QStringLiteral("-w")}));
  }

  // Starts Zorva and waits until the simulated client greets its connection.
  void expectZorvaConnects() {
    ASSERT_FALSE(QFile::exists(RegistryStore::locate(RegistryStore::camfrogKey()).file));
    start(zorva_, QStringLiteral(ZORVA_PROGRAM), {});
    QByteArray said;
    EXPECT_TRUE(waitFor(
        [&] {
          sim_.waitForReadyRead(100);
          said += sim_.readAll();
          return said.contains("extension connected and greeted");
        },
        20000))
        << said.toStdString();
    EXPECT_EQ(zorva_.state(), QProcess::Running);
  }

  QTemporaryDir folder_;
  QProcess sim_, zorva_;
};

TEST_F(ZorvaUnderWine, FindsTheClientInThePrefixOfWineprefix) {
  const QString prefix = folder_.filePath(QStringLiteral("camfrog-prefix"));
  const quint16 port = startClientWithoutOwnPort();
  ASSERT_NE(port, 0);
  writePortWithWine(prefix, port);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(QFile::exists(prefix + QStringLiteral("/user.reg")));
  environment_.insert(QStringLiteral("WINEPREFIX"), prefix);
  expectZorvaConnects();
}

TEST_F(ZorvaUnderWine, FindsTheClientInTheDefaultPrefix) {
  const quint16 port = startClientWithoutOwnPort();
  ASSERT_NE(port, 0);
  writePortWithWine(QString(), port);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(QFile::exists(QDir::homePath() + QStringLiteral("/.wine/user.reg")));
  environment_.remove(QStringLiteral("WINEPREFIX"));
  expectZorvaConnects();
}

}  // namespace
}  // namespace zorva
