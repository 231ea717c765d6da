// The Windows program as a user gets it: the installer, run silently in a
// fresh Wine prefix (the test's CTest fixture makes one), puts Zorva into the
// user's programs folder; the installed simulated client writes its port into
// the registry as the client does; the installed `zorva.exe` finds it, is
// greeted, identifies once, follows a room visit, punishes and then kicks with
// the pause between commands, writes its program record, and a second start
// with "-runscript:" hands the script over to the first through WM_COPYDATA.
#include <gtest/gtest.h>

#include <windows.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>

#include "settings/registry_store.h"
#include "support/test_files.h"
#include "support/wait_for.h"

namespace zorva {
namespace {

using testing::readAll;
using testing::waitFor;

// One text the simulated client received, as its record file holds it.
struct Received {
  QString text;
  qint64 at = 0;
};

QList<Received> received(const QString& record) {
  QList<Received> texts;
  for (const QString& line : readAll(record).split(u'\n', Qt::SkipEmptyParts)) {
    const QJsonObject object = QJsonDocument::fromJson(line.toUtf8()).object();
    texts.append({object.value(QStringLiteral("text")).toString(),
                  static_cast<qint64>(object.value(QStringLiteral("at")).toDouble())});
  }
  return texts;
}

const Received* find(const QList<Received>& texts, const QString& start) {
  for (const Received& text : texts)
    if (text.text.startsWith(start)) return &text;
  return nullptr;
}

class InstalledProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    // The installed programs use the prefix's own user, and so does this test:
    // no sandbox key of its own (the prefix is new and serves only this test).
    ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, nullptr), ERROR_SUCCESS);
    // The installed programs find their libraries beside themselves, or not at
    // all: only Windows' own folders on the search path, and no platform chosen
    // for them (they show their windows as a user's would).
    environment_ = QProcessEnvironment::systemEnvironment();
    environment_.insert(QStringLiteral("PATH"), QStringLiteral("C:\\windows\\system32;C:\\windows"));
    environment_.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment_.remove(QStringLiteral("QT_PLUGIN_PATH"));
  }

  void TearDown() override {
    for (QProcess* process : {&second_, &zorva_, &sim_}) {
      if (process->state() == QProcess::NotRunning) continue;
      process->kill();
      process->waitForFinished(10000);
    }
  }

  void start(QProcess& process, const QString& program, const QStringList& arguments) {
    process.setProcessEnvironment(environment_);
    process.start(program, arguments);
    ASSERT_TRUE(process.waitForStarted(30000)) << program.toStdString() << ": " << process.errorString().toStdString();
  }

  QString stderrOf(QProcess& process) {
    process.waitForReadyRead(10);
    errors_[&process] += QString::fromLocal8Bit(process.readAllStandardError());
    return errors_[&process];
  }

  QProcessEnvironment environment_;
  QProcess sim_, zorva_, second_;
  QHash<QProcess*, QString> errors_;
};

TEST_F(InstalledProgram, InstallsSilentlyFollowsTheRoomAndTakesAScriptFromASecondStart) {
  const QString installer = QStringLiteral(ZORVA_INSTALLER);
  ASSERT_TRUE(QFileInfo::exists(installer)) << installer.toStdString() << " is made by scripts/windows/build.sh";

  // The silent install into the user's programs folder, registered for uninstalling.
  QProcess setup;
  start(setup, installer, {QStringLiteral("/S")});
  ASSERT_TRUE(setup.waitForFinished(300000));
  ASSERT_EQ(setup.exitCode(), 0);
  const QString folder = qEnvironmentVariable("LOCALAPPDATA") + QStringLiteral("\\Programs\\Zorva");
  const QString program = folder + QStringLiteral("\\zorva.exe");
  for (const char* file : {"zorva.exe", "camfrog-sim.exe", "uninstall.exe", "Qt6Core.dll", "platforms\\qwindows.dll",
                           "locale\\de\\LC_MESSAGES\\mainbox.mo", "sdk\\include\\zorva_plugin.h"})
    EXPECT_TRUE(QFileInfo::exists(folder + u'\\' + QString::fromLatin1(file))) << file;
  RegistryStore uninstall(QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zorva"));
  EXPECT_EQ(QDir::cleanPath(uninstall.readString(QString(), QStringLiteral("InstallLocation"), {})),
            QDir::cleanPath(QDir::fromNativeSeparators(folder)));

  // Punishing kicks as well, after the pause between commands (commands are
  // not sent at once); the program's entries are added to the client's menu
  // on a user.
  RegistryStore settings(RegistryStore::settingsKey());
  settings.writeBool(QStringLiteral("Settings"), QStringLiteral("onpunishkick"), true);
  settings.writeBool(QStringLiteral("Settings"), QStringLiteral("pwrcmd"), false);
  settings.writeInteger(QStringLiteral("Settings"), QStringLiteral("rightclick"), 2);

  // The room: the user is an operator; bob is punished from the client's menu.
  const QString scenario = QDir::tempPath() + QStringLiteral("/installed_room.txt");
  const QString record = QDir::tempPath() + QStringLiteral("/installed_sent.jsonl");
  QFile::remove(record);
  {
    QFile file(scenario);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("own 2 1 Host\nenter Test Room\nusers Host:8 bob\nwait 500\nmenu bob 3 4660\ncommand bob 3 40200\n");
  }
  start(sim_, folder + QStringLiteral("\\camfrog-sim.exe"),
        {QStringLiteral("--scenario"), scenario, QStringLiteral("--record"), record});
  // The port, a DWORD value as the client writes it.
  DWORD port = 0, size = sizeof port;
  ASSERT_TRUE(waitFor(
      [&] {
        return RegGetValueW(HKEY_CURRENT_USER, L"Software\\Camfrog", L"CurrentCommPort", RRF_RT_REG_DWORD, nullptr,
                            &port, &size) == ERROR_SUCCESS;
      },
      30000))
      << stderrOf(sim_).toStdString();
  EXPECT_GT(port, 0u);

  start(zorva_, program, {});
  QList<Received> texts;
  ASSERT_TRUE(waitFor(
      [&] {
        texts = received(record);
        return find(texts, QStringLiteral("/kick bob")) != nullptr;
      },
      120000))
      << readAll(record).toStdString() << stderrOf(sim_).toStdString();
  const QString simulator = stderrOf(sim_);
  EXPECT_EQ(simulator.count(QStringLiteral("extension connected and greeted")), 1) << simulator.toStdString();
  EXPECT_EQ(simulator.count(QStringLiteral("extension identified")), 1) << simulator.toStdString();
  // Whatever the simulated client found wrong (an Identify or keep-alive not
  // as the client expects) it reports on its own line.
  for (const QString& line : simulator.split(u'\n', Qt::SkipEmptyParts))
    EXPECT_TRUE(line.contains(QStringLiteral("listening on")) || line.contains(QStringLiteral("extension ")))
        << line.toStdString();
  const Received* punish = find(texts, QStringLiteral("/punish bob"));
  const Received* kick = find(texts, QStringLiteral("/kick bob"));
  ASSERT_TRUE(punish && kick) << readAll(record).toStdString();
  EXPECT_LT(punish, kick);  // the punishment came first
  EXPECT_GE(kick->at - punish->at, 900 * 9 / 10);

  // The program record, beside the settings.
  EXPECT_EQ(settings.readString(QString(), QStringLiteral("path_main"), {}), folder + u'\\');
  EXPECT_FALSE(settings.readString(QString(), QStringLiteral("started"), {}).isEmpty());

  // A second start hands its script over to the first one and ends.
  {
    QFile script(QStringLiteral("C:/hello.zvs"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    script.write("begin\n  SendRoom('hello from the second start', True);\nend.\n");
  }
  start(second_, program, {QStringLiteral("-runscript:C:\\hello.zvs")});
  ASSERT_TRUE(second_.waitForFinished(60000));
  EXPECT_EQ(second_.exitCode(), 0);
  EXPECT_TRUE(waitFor(
      [&] { return find(received(record), QStringLiteral("hello from the second start")) != nullptr; }, 60000))
      << readAll(record).toStdString();
  EXPECT_EQ(zorva_.state(), QProcess::Running);
}

}  // namespace
}  // namespace zorva
