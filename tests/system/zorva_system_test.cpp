// Zorva as a user starts it: the built `camfrog-sim` plays its demo room, the
// built `zorva` finds it through the Camfrog key, follows the room and writes
// the room log; a second start hands over to the first and ends.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <csignal>

#include "settings/data_folders.h"
#include "settings/registry_store.h"
#include "support/program_session.h"

namespace zorva {
namespace {

using testing::waitFor;
using testing::readAll;

class ZorvaSystem : public testing::ProgramSession {
 protected:
  void SetUp() override {
    RegistryStore settings(RegistryStore::settingsKey());
    settings.writeBool(QStringLiteral("Settings"), QStringLiteral("log_room"), true);
    settings.writeString(QStringLiteral("Settings"), QStringLiteral("log_dir"), logs());
  }
  QString logs() const { return documentsFolder() + QStringLiteral("/logs"); }
  QString roomLog() const {
    return logs() + QStringLiteral("/Night Owls Lounge/") + QDate::currentDate().toString(QStringLiteral("yyyy")) +
           QStringLiteral("/") + QDate::currentDate().toString(QStringLiteral("M"));
  }

  QProcess sim_, zorva_;
};

TEST_F(ZorvaSystem, FollowsTheDemoRoomOfTheSimulatedClient) {
  start(sim_, QStringLiteral(CAMFROG_SIM_PROGRAM),
        {QStringLiteral("--demo"), QStringLiteral("--pause-scale"), QStringLiteral("0.05")});
  ASSERT_TRUE(waitFor(
      [] {
        return RegistryStore(RegistryStore::camfrogKey()).valueExists(QString(), QStringLiteral("CurrentCommPort"));
      },
      10000));
  start(zorva_, QStringLiteral(ZORVA_PROGRAM), {});

  // The demo room's lines reach the room log of its room.
  QString log;
  ASSERT_TRUE(waitFor(
      [&] {
        const QStringList files = QDir(roomLog()).entryList({QStringLiteral("*.txt")}, QDir::Files);
        if (files.isEmpty()) return false;
        log = readAll(roomLog() + u'/' + files.first());
        return log.contains(QStringLiteral("Bram.Stoker : back"));
      },
      20000))
      << log.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("\r\n")));
  EXPECT_EQ(zorva_.state(), QProcess::Running);

  // A second start without parameters hands over to the running one and ends.
  QProcess second;
  start(second, QStringLiteral(ZORVA_PROGRAM), {});
  ASSERT_TRUE(second.waitForFinished(10000));
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_EQ(zorva_.state(), QProcess::Running);
}

TEST_F(ZorvaSystem, ATerminationSignalEndsItLikeExitAndKeepsThePlace) {
  for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
    RegistryStore settings(RegistryStore::settingsKey());
    settings.writeString(QStringLiteral("Settings"), QStringLiteral("PosMainBox"), QStringLiteral("30,40,920,390"));
    RegistryStore record(RegistryStore::programRecordKey());
    record.deleteKey(QStringLiteral("Zorva"), QStringLiteral("started"));
    start(zorva_, QStringLiteral(ZORVA_PROGRAM), {});
    // Up and running once it has written its program record.
    ASSERT_TRUE(waitFor([&] { return record.valueExists(QStringLiteral("Zorva"), QStringLiteral("started")); }, 20000));
    settings.writeString(QStringLiteral("Settings"), QStringLiteral("PosMainBox"), QString());
    ::kill(static_cast<pid_t>(zorva_.processId()), signalNumber);
    ASSERT_TRUE(zorva_.waitForFinished(10000)) << signalNumber;
    EXPECT_EQ(zorva_.exitStatus(), QProcess::NormalExit) << signalNumber;
    EXPECT_EQ(zorva_.exitCode(), 0) << signalNumber;
    // The restored place was saved again on the way out (seen here after a
    // pass of the event loop, as another program's change always is).
    QCoreApplication::processEvents();
    EXPECT_EQ(settings.readString(QStringLiteral("Settings"), QStringLiteral("PosMainBox"), QString()),
              QStringLiteral("30,40,920,390"))
        << signalNumber;
  }
}

// The example "echo" plug-in, in a sub-folder of the plug-in folder, answers
// "!echo" lines and adds "Say hello" to the client's user menu; with
// "-noplugins" nothing of it happens, while the program's own menu commands
// still work. The last menu command (a built-in one) marks the end: the
// plug-in's answers, when there are any, were sent before it.
class ZorvaWithPlugins : public ZorvaSystem, public ::testing::WithParamInterface<bool> {};

TEST_P(ZorvaWithPlugins, TheEchoPluginAnswersInTheRoomAndAddsItsMenuEntry) {
  const bool pluginsOn = GetParam();
  ASSERT_TRUE(QDir().mkpath(pluginsFolder() + QStringLiteral("/examples")));
  const QString installed = pluginsFolder() + QStringLiteral("/examples/echo.zvp");
  QFile::remove(installed);
  ASSERT_TRUE(QFile::copy(QStringLiteral(ECHO_PLUGIN), installed));
  RegistryStore(RegistryStore::settingsKey()).writeInteger(QStringLiteral("Settings"), QStringLiteral("rightclick"), 2);

  const QString scenario = documentsFolder() + QStringLiteral("/echo_room.txt");
  const QString record = documentsFolder() + QStringLiteral("/sent.jsonl");
  QFile::remove(record);
  {
    QFile file(scenario);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(
        "own 2 1 Host\nenter Echo Room\nusers Host:8 bob\nwait 500\n"
        "say bob !echo hi there\nsay bob no echo here\nmenu bob 3 4660\nmenu Host 3 4661\n"
        "command bob 3 40901\ncommand bob 3 40805\n");
  }
  environment_.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("zorva.clientmenu.info=true"));
  start(sim_, QStringLiteral(CAMFROG_SIM_PROGRAM),
        {QStringLiteral("--scenario"), scenario, QStringLiteral("--record"), record});
  ASSERT_TRUE(waitFor(
      [] {
        return RegistryStore(RegistryStore::camfrogKey()).valueExists(QString(), QStringLiteral("CurrentCommPort"));
      },
      10000));
  QStringList arguments;
  if (!pluginsOn) arguments << QStringLiteral("-noplugins");
  start(zorva_, QStringLiteral(ZORVA_PROGRAM), arguments, QProcess::SeparateChannels);

  QString sent;
  QString errors;
  ASSERT_TRUE(waitFor(
      [&] {
        zorva_.waitForReadyRead(10);
        errors += QString::fromUtf8(zorva_.readAllStandardError());
        sent = readAll(record);
        return sent.contains(QStringLiteral("/oplist add bob +"));
      },
      30000))
      << sent.toStdString();
  // What was logged while the last command was handled.
  zorva_.waitForReadyRead(200);
  errors += QString::fromUtf8(zorva_.readAllStandardError());
  const bool echoed = sent.contains(QStringLiteral("\"label\":\"Echo\",\"text\":\"hi there\""));
  const bool greeted = sent.contains(QStringLiteral("\"label\":\"Echo\",\"text\":\"Hello bob\""));
  // The entry is offered on bob's menu, not on the user's own.
  const bool onBobsMenu = errors.contains(QStringLiteral("menu 4660 entry 40901 Say hello"));
  EXPECT_EQ(echoed, pluginsOn) << sent.toStdString();
  EXPECT_EQ(greeted, pluginsOn) << sent.toStdString();
  EXPECT_EQ(onBobsMenu, pluginsOn) << errors.toStdString();
  EXPECT_FALSE(errors.contains(QStringLiteral("menu 4661 entry"))) << errors.toStdString();
  EXPECT_FALSE(sent.contains(QStringLiteral("no echo here"))) << sent.toStdString();
  EXPECT_EQ(sent.indexOf(QStringLiteral("hi there")) < sent.indexOf(QStringLiteral("Hello bob")), pluginsOn);
  QFile::remove(installed);
}

// A plug-in that brings the program down while it is initialised is skipped
// at the next start, which says so, until it is enabled again.
TEST_F(ZorvaSystem, APluginThatEndedTheLastRunIsSkippedAtTheNext) {
  ASSERT_TRUE(QDir().mkpath(pluginsFolder()));
  const QString installed = pluginsFolder() + QStringLiteral("/crash.zvp");
  QFile::remove(installed);
  ASSERT_TRUE(QFile::copy(QStringLiteral(CRASH_PLUGIN), installed));
  RegistryStore record(RegistryStore::programRecordKey());

  start(zorva_, QStringLiteral(ZORVA_PROGRAM), {}, QProcess::SeparateChannels);
  ASSERT_TRUE(zorva_.waitForFinished(20000));
  EXPECT_EQ(zorva_.exitStatus(), QProcess::CrashExit);

  record.deleteKey(QStringLiteral("Zorva"), QStringLiteral("started"));
  zorva_.start(QStringLiteral(ZORVA_PROGRAM), {});
  ASSERT_TRUE(zorva_.waitForStarted(5000));
  QString errors;
  ASSERT_TRUE(waitFor(
      [&] {
        zorva_.waitForReadyRead(10);
        errors += QString::fromUtf8(zorva_.readAllStandardError());
        return errors.contains(QStringLiteral("plug-in skipped until it is enabled again"));
      },
      20000))
      << errors.toStdString();
  EXPECT_TRUE(errors.contains(QStringLiteral("the last run ended while loading a plug-in"))) << errors.toStdString();
  EXPECT_TRUE(readAll(settingsFolder() + QStringLiteral("/plugins_skipped.txt")).contains(installed));
  EXPECT_EQ(zorva_.state(), QProcess::Running);
  QFile::remove(installed);
}

INSTANTIATE_TEST_SUITE_P(PluginsOnAndOff, ZorvaWithPlugins, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Loaded" : "NoPluginsSwitch");
                         });

}  // namespace
}  // namespace zorva
