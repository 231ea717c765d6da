// Commands sent with pauses between them, over the client link on loopback,
// with the real blocking pauser: the simulated client runs on a thread of its
// own and timestamps every packet, so a packet that waits in the socket's
// buffer until the pause is over shows as texts arriving together.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/script_host.h"
#include "automation/event_context.h"
#include "automation/event_raiser.h"
#include "automation/notification_sink.h"
#include "moderation/moderation_actions.h"
#include "moderation/room_command_channel.h"
#include "platform/fake/fake_platform.h"
#include "plugins/plugin_broadcaster.h"
#include "room/room_state.h"
#include "room/user_list.h"
#include "settings/registry_store.h"
#include "support/channel_over_sim.h"
#include "support/threaded_sim.h"
#include "support/window_requests_recorder.h"

namespace zorva {
namespace {

using namespace std::chrono_literals;
using camfrog_sim::waitUntil;

// Sends commands through the room command channel to a simulated client that runs on its own
// thread, and checks the per-packet arrival times: paced sends must arrive spaced by their pauses,
// and immediate sends must arrive close together. SetUp gets the link identified before each test,
// and each test then turns pacing on or off through the pwrcmd setting before it sends anything.
// NoOne fills the event, notification and plugin interfaces by ignoring every call, so the
// channel's packets are the only output that can be observed.
struct NoOne : EventRaiser, NotificationSink, PluginBroadcaster {
  void RaiseEvent(const QString&) override {}
  void QueueNotification(const QString&, const QString&, const QString&, const QString&, int) override {}
  void Broadcast(const QString&, int) override {}
};

class PacedCommands : public ::testing::Test, protected testing::ChannelOverSim<camfrog_sim::ThreadedSim> {
 protected:
  // Erasing the Settings section first keeps a pwrcmd or onpunishkick value written by an earlier
  // test from carrying into this one. The ASSERTs stop the test here when the simulator or the
  // link fails, instead of letting each later wait time out.
  void SetUp() override {
    settings.eraseSection(QStringLiteral("Settings"));
    ASSERT_TRUE(sim.with([](camfrog_sim::CamfrogSim& s) { return s.start(); }));
    link.start();
    // Requiring identifyCount() to be exactly 1 means the link connected and identified once.
    // sim.with hands the lambda the simulator object and returns the lambda's result.
    ASSERT_TRUE(waitUntil(
        [&] { return link.isOpen() && sim.with([](camfrog_sim::CamfrogSim& s) { return s.identifyCount(); }) == 1; }));
  }

  // As the tests below show, true sends commands at once and false keeps the pause after each
  // send.
  void immediateCommands(bool on) { settings.writeBool(QStringLiteral("Settings"), QStringLiteral("pwrcmd"), on); }

  // The texts once `count` have arrived, and the gaps between their arrivals.
  QList<camfrog_sim::SentText> arrived(int count) {
    // The check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    // On timeout this still returns whatever texts have arrived, and the caller's count checks
    // then fail.
    EXPECT_TRUE(waitUntil([&] { return sim.texts().size() >= count; }));
    return sim.texts();
  }
  static QStringList textsOf(const QList<camfrog_sim::SentText>& texts) {
    QStringList out;
    for (const auto& t : texts) out.append(t.text);
    return out;
  }
  static std::vector<qint64> gapsOf(const QList<camfrog_sim::SentText>& texts) {
    std::vector<qint64> gaps;
    // The gap is the difference between consecutive arrivals, so n texts give n-1 gaps. For
    // example, arrivals at 0, 1310 and 2220 ms give gaps of 1310 and 910.
    for (qsizetype k = 1; k < texts.size(); ++k) gaps.push_back(texts[k].receivedAtMs - texts[k - 1].receivedAtMs);
    return gaps;
  }

  NoOne nobody;
};

TEST_F(PacedCommands, ScriptTextsArriveSpacedByTheirPauses) {
  immediateCommands(false);
  RoomState state;
  state.ownRoleLetter = QStringLiteral("O");
  UserList users;
  EventContext context;
  WindowRequestsRecorder windows;
  ScriptHost host(
      ScriptHost::Bindings{state, users, context, channel, nobody, platform.sound, nobody, settings, windows});
  QTemporaryDir dir;
  QFile file(dir.filePath(QStringLiteral("paced.zvs")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // One is sent, then the script sleeps 400 ms, then two and three are sent back to back. The
  // pauses can only be seen in the arrival timestamps.
  file.write("begin SendRoom('one', true); sleep(400); SendRoom('two', true); SendRoom('three', true); end.");
  file.close();

  host.RunScriptFile(file.fileName(), QString());

  const auto texts = arrived(3);
  EXPECT_EQ(textsOf(texts), (QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}));
  const std::vector<qint64> gaps = gapsOf(texts);
  ASSERT_EQ(gaps.size(), 2u);
  // Both bounds allow 10% slack. Between one and two the gap must be at least (900 + 400) * 9 / 10
  // = 1170 ms. Between two and three it must be at least 900 * 9 / 10 = 810 ms, which shows
  // SendRoom paused even with no sleep in between.
  EXPECT_GE(gaps[0], (900 + 400) * 9 / 10);  // SendRoom's own pause, then sleep(400)
  EXPECT_GE(gaps[1], 900 * 9 / 10);
}

TEST_F(PacedCommands, PunishAndItsKickArriveAPauseApart) {
  immediateCommands(false);
  // With onpunishkick on, the punish is followed by a kick carrying the same nick and reason, as
  // the expected texts show.
  settings.writeBool(QStringLiteral("Settings"), QStringLiteral("onpunishkick"), true);
  EventContext context;
  ModerationActions actions(channel, context, nobody, settings, false);
  actions.punishWithFollowUp(QStringLiteral("alice"), QStringLiteral("spam"));

  const auto texts = arrived(2);
  EXPECT_EQ(textsOf(texts), (QStringList{QStringLiteral("/punish alice spam"), QStringLiteral("/kick alice spam")}));
  // A gap of at least 810 ms shows that the kick waited out the pause after the punish.
  EXPECT_GE(gapsOf(texts).at(0), 900 * 9 / 10);
}

TEST_F(PacedCommands, ImmediateCommandsArriveTogether) {
  immediateCommands(true);
  const QStringList targets{QStringLiteral("alice"), QStringLiteral("bob"), QStringLiteral("carol")};
  const auto started = std::chrono::steady_clock::now();
  // The lambda runs once per nick and sends a /kick under the channel's own sender label.
  channel.forEachTarget(targets, [&](const QString& nick) {
    channel.SendToRoom(channel.senderLabel(), QStringLiteral("/kick ") + nick, 0);
  });
  // No pause ran: three targets would otherwise hold the thread for 2.7 s.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 900ms);
  const auto texts = arrived(3);
  EXPECT_EQ(textsOf(texts).size(), 3);
  // The receiving side also sees all three texts within 900 ms of each other, so no packet was
  // held in the socket buffer.
  EXPECT_LT(texts.last().receivedAtMs - texts.first().receivedAtMs, 900);
}

}  // namespace
}  // namespace zorva
