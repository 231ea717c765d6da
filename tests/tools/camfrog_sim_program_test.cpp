// The camfrog-sim program as people run it, with the client link of Zorva.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <csignal>

#include "camfrog-sim/camfrog_sim.h"
#include "link/client_link.h"
#include "link/comm_port_lookup.h"
#include "link/packet_handler.h"
#include "platform/fake/fake_platform.h"
#include "settings/registry_store.h"
#include "support/memory_store.h"

namespace camfrog_sim {
namespace {

using namespace std::chrono_literals;
namespace wire = zorva::wire;

// Gathers what the link hands to its packet handler: the room name from RoomEnter, the distinct
// nicknames from every UserListChange, and a count of RoomText packets. Because `users` is a set,
// a nickname that comes in several list changes counts once, so the wait below measures distinct
// users, not packets.
class RoomWatcher : public zorva::PacketHandler {
 public:
  void dispatchPacket(const wire::PacketView& packet) override {
    switch (packet.type()) {
      case wire::MessageType::RoomEnter:
        // Without a single text the packet leaves `room` as it was.
        if (const auto name = packet.singleText())
          room = QString::fromLocal8Bit(name->data(), static_cast<qsizetype>(name->size()));
        break;
      case wire::MessageType::UserListChange: {
        const auto change = packet.userListChange();
        // A list change that does not parse is skipped, not counted.
        if (!change) break;
        for (const wire::UserRecord& user : change->users)
          users.insert(QByteArray(user.nickname.data(), static_cast<qsizetype>(user.nickname.size())));
        break;
      }
      case wire::MessageType::RoomText: ++lines; break;
      default: break;
    }
  }
  QString room;
  QSet<QByteArray> users;
  int lines = 0;
};

TEST(CamfrogSimProgram, PlaysTheDemoRoomToTheLinkAndRemovesItsPortOnExit) {
  QProcess sim;
  sim.setProgram(QStringLiteral(CAMFROG_SIM_PROGRAM));
  // A 100 ms keep-alive and a small pause scale keep the demo run short, so the 30-second wait
  // below is enough.
  sim.setArguments({QStringLiteral("--demo"), QStringLiteral("--keepalive-ms"), QStringLiteral("100"),
                    QStringLiteral("--pause-scale"), QStringLiteral("0.02")});
  sim.start();
  ASSERT_TRUE(sim.waitForStarted());
  zorva::RegistryStore camfrog(zorva::RegistryStore::camfrogKey());
  // The link finds the client through the port value in the Camfrog key, so it is started only
  // once the simulator has written that value.
  ASSERT_TRUE(waitUntil([&] { return zorva::CommPortLookup::readOwn().has_value(); }));

  zorva::platform::FakeClientStatusWindow window;
  zorva::testing::MemoryStore settings;
  zorva::ClientLink link(window, settings, zorva::LinkTimings{100ms, 20ms, 100ms});
  RoomWatcher watcher;
  link.setPacketHandler(&watcher);
  link.start();
  // The thresholds match the demo scenario's own check further down (at least 24 users), plus a
  // few room lines to show text flows too.
  ASSERT_TRUE(waitUntil([&] { return watcher.users.size() >= 24 && watcher.lines >= 3; }, 30s))
      << "users " << watcher.users.size() << ", lines " << watcher.lines;
  EXPECT_EQ(watcher.room, QStringLiteral("Night Owls Lounge"));

  // The simulator writes each text it receives as one JSON line on its standard output, which is
  // read here.
  link.sendPacket(wire::buildSendText(u"/kick MoonRiver bye", "Zorva", false));
  ASSERT_TRUE(waitUntil([&] { return sim.canReadLine(); }));
  QJsonObject record = QJsonDocument::fromJson(sim.readLine()).object();
  // Taking "at" out of the object leaves only the fixed fields, so the rest can be compared as
  // exact compact JSON.
  EXPECT_GT(record.take(QStringLiteral("at")).toInteger(-1), 0);  // milliseconds since the simulator started
  EXPECT_EQ(QJsonDocument(record).toJson(QJsonDocument::Compact),
            QByteArray(R"({"label":"Zorva","text":"/kick MoonRiver bye","visible":false})"));

  ::kill(static_cast<pid_t>(sim.processId()), SIGTERM);
  ASSERT_TRUE(sim.waitForFinished(10000));
  EXPECT_EQ(sim.exitCode(), 0);
  // The port value is checked only after a pass of the event loop; before that, the settings could
  // still show the removed value.
  QCoreApplication::processEvents();  // the settings take in other programs' changes once per pass
  EXPECT_FALSE(camfrog.valueExists(QString(), QStringLiteral("CurrentCommPort")));
  // The simulator's complaints go to standard error; none may mention the link's Identify.
  EXPECT_FALSE(sim.readAllStandardError().contains("Identify"));
}

TEST(DemoScenario, IsALivelyRoomThatParses) {
  QFile file(QStringLiteral(DEMO_SCENARIO));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const ParsedScenario parsed = parseScenarioText(QString::fromUtf8(file.readAll()));
  ASSERT_TRUE(parsed.ok()) << parsed.error.toStdString();
  QSet<QString> users;
  QSet<ScenarioStep::Kind> kinds;
  for (const ScenarioStep& step : parsed.steps) {
    kinds.insert(step.kind);
    for (const SimUser& user : step.users) users.insert(user.nickname);
  }
  EXPECT_GE(users.size(), 24);
  // Each of these step kinds has to occur at least once in the demo.
  for (ScenarioStep::Kind kind : {ScenarioStep::Kind::Say, ScenarioStep::Kind::Speaker, ScenarioStep::Kind::Release,
                                  ScenarioStep::Kind::Users, ScenarioStep::Kind::Quit, ScenarioStep::Kind::Wait})
    EXPECT_TRUE(kinds.contains(kind)) << static_cast<int>(kind);
}

}  // namespace
}  // namespace camfrog_sim
