// A room visit end to end: the simulated Camfrog client plays it over
// loopback TCP, the client link cuts the packets, the inbound dispatch turns
// them into the room model, the connection panel and the room log.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "camfrog-sim/camfrog_sim.h"
#include "link/client_link.h"
#include "platform/fake/fake_platform.h"
#include "support/dispatch_recorder.h"
#include "support/memory_store.h"

namespace zorva {
namespace {

using namespace std::chrono_literals;
using camfrog_sim::CamfrogSim;
using camfrog_sim::waitUntil;

class RoomVisit : public ::testing::Test {
 protected:
  RoomVisit()
      : log_([] { return QDateTime(QDate(2011, 3, 7), QTime(21, 0, 0)); },
             [this](const QString& message) { logErrors_.append(message); }),
        link_(platform_.clientStatusWindow, settings_, LinkTimings{50ms, 20ms, 40ms}) {
    rec_.logRoomValue = true;
    rec_.logDirValue = logs_.path();
    link_.setPacketHandler(&dispatch_);
  }

  // The room's log file of the injected day, line by line without the time.
  QStringList logTexts() const {
    QFile file(RoomLog::filePathFor(logs_.path(), QStringLiteral("Lounge"), QDate(2011, 3, 7)));
    if (!file.open(QIODevice::ReadOnly)) return {QStringLiteral("<no log file>")};
    const QString prefix = u'[' + RoomLog::timeText(QTime(21, 0, 0)) + QStringLiteral("] ");
    QStringList texts;
    for (QString line : QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
      EXPECT_TRUE(line.startsWith(prefix)) << line.toStdString();
      texts.append(line.mid(prefix.size()));
    }
    return texts;
  }

  QTemporaryDir logs_;
  QStringList logErrors_;
  RoomState state_;
  UserList users_;
  ConnectionPanel panel_;
  EventContext event_;
  testing::DispatchRecorder rec_{event_};
  RoomLog log_;
  InboundDispatch dispatch_{
      DispatchContext{state_, users_, panel_, event_, rec_, rec_, log_, rec_, rec_, rec_, rec_, rec_}};
  platform::FakePlatform platform_;
  testing::MemoryStore settings_;
  CamfrogSim sim_{CamfrogSim::Options{40ms, true}};
  ClientLink link_;
};

TEST_F(RoomVisit, ModelPanelAndLogFollowTheVisit) {
  ASSERT_TRUE(sim_.start());
  link_.start();
  ASSERT_TRUE(waitUntil([&] { return sim_.identifyCount() == 1; }));

  ASSERT_TRUE(sim_.play({
      "own 2 5 Me",  // Online and Away: Away wins
      "enter Lounge",
      "users alice:4:22:0 bob:8:31:5 Me:40:30:0",
      "say alice hello all",
      "speaker bob",
      "topic Welcome",
      "quit alice",
      "server Hello",
      "release",
  }));
  ASSERT_TRUE(waitUntil([&] { return rec_.events.contains(QStringLiteral("onRelease")); }));

  EXPECT_EQ(rec_.events,
            (QStringList{"onConnect", "onRoomEnter", "onJoin", "onJoin", "onJoin", "onTalk", "onQuit", "onRelease"}));
  EXPECT_EQ(state_.ownNickname, QStringLiteral("Me"));
  EXPECT_EQ(state_.statusName, QStringLiteral("Away"));
  EXPECT_EQ(state_.roomName, QStringLiteral("Lounge"));
  EXPECT_EQ(state_.topic, QStringLiteral("Welcome"));
  EXPECT_TRUE(state_.speaker.isEmpty());
  EXPECT_EQ(state_.ownRoleLetter, QStringLiteral("W"));
  EXPECT_EQ(users_.nicknames(), (QStringList{"bob", "Me"}));
  EXPECT_EQ(users_.records()[0].giftPoints, 5);
  EXPECT_EQ(event_.TARGET, QStringLiteral("bob"));  // the speaker who released the microphone

  EXPECT_EQ(panel_.stateLine, QStringLiteral("<p align=\"center\"><b>Zorva is ready</b></p>"));
  EXPECT_EQ(panel_.statusLine, QStringLiteral("Status: <ind x=\"70\">Away</ind>"));
  EXPECT_EQ(panel_.roomLine,
            QStringLiteral("Room: <ind x=\"70\"><a href=\"https://chat.test/room-info/Lounge\">Lounge</a></ind>"));
  EXPECT_EQ(panel_.speakingLine, QStringLiteral("Speaking: <ind x=\"70\"><i>None</i></ind>"));
  EXPECT_EQ(panel_.userCountLine, QStringLiteral("Users: <ind x=\"70\">2</ind>"));
  EXPECT_EQ(panel_.topicLine, QStringLiteral("<p align=\"left\"><small>Welcome</small></p>"));
  EXPECT_EQ(panel_.ownStatus.name, QStringLiteral("Away"));

  ASSERT_TRUE(sim_.play({"leave"}));
  ASSERT_TRUE(waitUntil([&] { return rec_.events.contains(QStringLiteral("onRoomLeave")); }));
  EXPECT_TRUE(state_.roomName.isEmpty());
  EXPECT_EQ(users_.count(), 0);

  EXPECT_EQ(logTexts(), (QStringList{
                            "Connected to room \"Lounge\".",
                            "Join: alice (Age:22, Gift points:0, Flags:4, Count:3)",
                            "Join: bob (Age:31, Gift points:5, Flags:8, Count:3)",
                            "Join: Me (Age:30, Gift points:0, Flags:40, Count:3)",
                            "alice : hello all",
                            "Speaking > \"bob\"",
                            "Room Topic > Welcome",
                            "Quit: alice",
                            "Server Output > Hello",
                            "Speaking > Empty",
                            "Disconnected from room.",
                        }));
  EXPECT_TRUE(logErrors_.isEmpty());
  // The keep-alive ran all along. Its cadence is counted in periods with a wide
  // margin: tests share a loaded machine (Wine's tests start whole prefixes
  // beside this one), and a 40 ms timer may well fire a second or more late.
  // A visit on a busy machine can be over before the first keep-alive: wait for one.
  EXPECT_TRUE(waitUntil([&] { return sim_.keepAliveCount() > 0; }));
  QStringList problems = sim_.problems();
  problems.removeIf([](const QString& p) { return p.startsWith(QStringLiteral("keep-alive after")); });
  EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
  for (const qint64 gap : sim_.keepAliveGaps()) EXPECT_LT(gap, 100 * 40) << "a keep-alive gap of " << gap << " ms";
}

}  // namespace
}  // namespace zorva
