/*
 * Tests the startup path: switches and -runscript: parameters passed to processParameter, and the
 * byte block that carries parameters to an instance that is already running. It also covers the
 * hand-over between two instances over linked fake channels and the program record written into
 * the settings key. StartupFlags.firstShowDone splits the rules: switches count only before the
 * first show, and scripts run only after it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "app/command_line.h"
#include "app/program_record.h"
#include "app/single_instance.h"
#include "platform/fake/fake_platform.h"
#include "settings/registry_store.h"

namespace zorva {
namespace {

class CommandLineTest : public ::testing::Test {
 protected:
  // Creates an empty file so the path exists; a -runscript: path runs only when it names an
  // existing file.
  QString script(const QString& name) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return path;
  }
  // Feeds each parameter to processParameter in order and collects the script paths it asks to
  // run.
  QStringList run(const QStringList& parameters, StartupFlags& flags) {
    QStringList ran;
    for (const QString& p : parameters) processParameter(p, flags, [&](const QString& path) { ran.append(path); });
    return ran;
  }
  QTemporaryDir dir_;
};

TEST_F(CommandLineTest, SwitchesCountOnlyBeforeTheFirstShow) {
  StartupFlags flags;
  // Switch names match in any letter case. An unknown switch such as -other sets no flag and runs
  // nothing.
  EXPECT_TRUE(run({QStringLiteral("-CLOUD"), QStringLiteral("-NoPlugins"), QStringLiteral("-other")}, flags).isEmpty());
  EXPECT_TRUE(flags.cloud);
  EXPECT_TRUE(flags.pluginsOff);

  StartupFlags later;
  later.firstShowDone = true;
  run({QStringLiteral("-cloud"), QStringLiteral("-noplugins")}, later);
  EXPECT_FALSE(later.cloud);
  EXPECT_FALSE(later.pluginsOff);
}

TEST_F(CommandLineTest, ScriptsRunOnlyAfterTheFirstShow) {
  const QString path = script(QStringLiteral("greet.zvs"));
  StartupFlags flags;
  // Before the first show the request is dropped, not held: after firstShowDone is set, the second
  // call runs the script exactly once.
  EXPECT_TRUE(run({QStringLiteral("-runscript:") + path}, flags).isEmpty());
  flags.firstShowDone = true;
  EXPECT_EQ(run({QStringLiteral("-runscript:") + path}, flags), QStringList{path});
}

TEST_F(CommandLineTest, PrefixAndExtensionInAnyLetterCase) {
  struct Case {
    QString parameter;
    bool runs;
  };
  const QString upper = script(QStringLiteral("A.ZVS"));
  const QString text = script(QStringLiteral("b.Txt"));
  const QString other = script(QStringLiteral("c.pas"));
  const Case cases[] = {
      {QStringLiteral("-RunScript:") + upper, true},
      {QStringLiteral("-RUNSCRIPT:") + text, true},
      {QStringLiteral("-runscript:") + other, false},                                      // wrong extension
      {QStringLiteral("-runscript:") + dir_.filePath(QStringLiteral("none.zvs")), false},  // no such file
      {QStringLiteral("-runscript:") + dir_.path(), false},                                // a folder
      {QStringLiteral("runscript:") + upper, false},                                       // not the switch
  };
  for (const Case& c : cases) {
    StartupFlags flags;
    flags.firstShowDone = true;
    EXPECT_EQ(run({c.parameter}, flags).size(), c.runs ? 1 : 0) << c.parameter.toStdString();
  }
}

TEST(runScriptPath, RemovesEveryOccurrenceOfThePrefix) {
  // Each copy of the prefix is removed regardless of case, leaving /a/b.zvs. A parameter that is
  // not -runscript: gives an empty path.
  EXPECT_EQ(runScriptPath(QStringLiteral("-RUNSCRIPT:/a/-runscript:b.zvs")), QStringLiteral("/a/b.zvs"));
  EXPECT_EQ(runScriptPath(QStringLiteral("-cloud")), QString());
}

TEST(ParameterBlock, KeepsTheCopyDataLayout) {
  const QStringList parameters{QStringLiteral("-runscript:/tmp/a.zvs"), QStringLiteral("-cloud")};
  const QByteArray block = encodeParameterBlock(parameters);
  // Each parameter ends with a NUL and one more NUL ends the block: 21 + 1 + 6 + 1 + 1 = 30 bytes.
  // An empty list is a single NUL.
  EXPECT_EQ(block, QByteArray("-runscript:/tmp/a.zvs\0-cloud\0\0", 30));
  EXPECT_EQ(decodeParameterBlock(block), parameters);
  EXPECT_EQ(encodeParameterBlock({}), QByteArray(1, '\0'));
  EXPECT_TRUE(decodeParameterBlock(QByteArray(1, '\0')).isEmpty());
  EXPECT_EQ(decodeParameterBlock(QByteArray("a\0b", 3)), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
  // Decoding stops at the first empty string, so text after a double NUL is ignored. A last string
  // without its NUL is still kept, as "a\0b" shows.
  EXPECT_EQ(decodeParameterBlock(QByteArray("a\0\0b\0\0", 6)), QStringList{QStringLiteral("a")});
}

// A running instance and a second start, joined by linked fake channels.
struct TwoInstances {
  TwoInstances() {
    running.listen();
    second.running = &running;
    // The first handler passes the identifier and data block to ReceiveParameterBlock, which sends
    // each decoded parameter to processParameter or reports an error. The second handler counts
    // window activations.
    running.setHandlers(
        [this](quint32 id, const QByteArray& data) {
          return ReceiveParameterBlock(
              id, data,
              [this](const QString& p) {
                processParameter(p, flags, [this](const QString& path) { scriptsRun.append(path); });
              },
              [this] { ++errors; });
        },
        [this] { ++activations; });
    // Makes the receiving side act as a window already shown, so forwarded scripts run and
    // forwarded switches are ignored.
    flags.firstShowDone = true;
  }
  platform::FakeInstanceChannel running, second;
  StartupFlags flags;
  QStringList scriptsRun;
  int activations = 0;
  int errors = 0;
};

TEST(SingleInstance, SecondStartWithoutParametersBringsTheWindowForward) {
  TwoInstances pair;
  EXPECT_TRUE(handOverToRunningInstance(pair.second, {}));
  EXPECT_EQ(pair.activations, 1);
}

TEST(SingleInstance, SecondStartForwardsAScriptAndEnds) {
  TwoInstances pair;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("Hello.ZvS"));
  QFile(path).open(QIODevice::WriteOnly);
  EXPECT_TRUE(handOverToRunningInstance(pair.second, {QStringLiteral("-RunScript:") + path, QStringLiteral("-cloud")}));
  EXPECT_EQ(pair.scriptsRun, QStringList{path});
  EXPECT_FALSE(pair.flags.cloud);  // a switch given to a second start changes nothing
  EXPECT_EQ(pair.activations, 1);
}

TEST(SingleInstance, WrongIdentifierIsRefusedWithAnError) {
  TwoInstances pair;
  // An identifier other than the one the parameter block uses is answered with 0. It is counted
  // once as an error and does not bring the window forward.
  EXPECT_EQ(pair.second.sendData(0x12345678, encodeParameterBlock({QStringLiteral("-cloud")})), 0);
  EXPECT_EQ(pair.errors, 1);
  EXPECT_EQ(pair.activations, 0);
}

TEST(SingleInstance, NobodyRunningMeansStartingNormally) {
  platform::FakeInstanceChannel alone;
  EXPECT_FALSE(handOverToRunningInstance(alone, {}));
  EXPECT_FALSE(handOverToRunningInstance(alone, {QStringLiteral("-cloud")}));
}

TEST(ProgramRecord, LandsDirectlyInTheSettingsKey) {
  // The program's folder as Qt names it; the record holds it as the system
  // writes paths.
#ifdef Q_OS_WIN
  const QString folder = QStringLiteral("C:/Program Files/Zorva"), recorded = QStringLiteral("C:\\Program Files\\Zorva\\");
#else
  const QString folder = QStringLiteral("/opt/zorva/bin"), recorded = QStringLiteral("/opt/zorva/bin/");
#endif
  // The record lands at the root of the settings key, with an empty section name. path_main holds
  // the folder in native separators with a trailing separator, and runonce is set.
  writeProgramRecord(QDateTime(QDate(2026, 12, 16), QTime(6, 0)), folder);
  RegistryStore settings(RegistryStore::settingsKey());
  EXPECT_EQ(settings.readString(QString(), QStringLiteral("Version"), {}), QStringLiteral("6.0"));
  EXPECT_EQ(settings.readString(QString(), QStringLiteral("path_main"), {}), recorded);
  EXPECT_TRUE(settings.readBool(QString(), QStringLiteral("runonce"), false));
  EXPECT_FALSE(settings.readString(QString(), QStringLiteral("started"), {}).isEmpty());
}

}  // namespace
}  // namespace zorva
