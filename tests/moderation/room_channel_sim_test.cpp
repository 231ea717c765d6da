// Text sent through the room command channel, over the client link on
// loopback, as the simulated Camfrog client receives it.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>

#include "camfrog-sim/camfrog_sim.h"
#include "moderation/room_command_channel.h"
#include "platform/fake/fake_platform.h"
#include "settings/registry_store.h"
#include "support/channel_over_sim.h"

namespace zorva {
namespace {

using namespace std::chrono_literals;
using camfrog_sim::waitUntil;

class ChannelOverLoopback : public ::testing::Test, protected testing::ChannelOverSim<> {
 protected:
  // Every test starts from an empty Settings section, so a label or other value written by an
  // earlier test cannot leak in; the three values set here are what [ME], [room] and [speaker]
  // expand to.
  void SetUp() override {
    settings.eraseSection(QStringLiteral("Settings"));
    values.values.ownUserName = QStringLiteral("mod1");
    values.values.roomName = QStringLiteral("Lobby");
    values.values.speaker = QStringLiteral("bob");
    // The record buffer is opened before it is handed to the simulated client, which writes one
    // JSON line per received packet into it.
    record.open(QIODevice::ReadWrite);
    sim.setRecordDevice(&record);
    ASSERT_TRUE(sim.start());
    link.start();
    // Sending begins only once the client has identified exactly once and the link reports open;
    // the last test shows that a text sent while the link is down is dropped.
    ASSERT_TRUE(waitUntil([&] { return sim.identifyCount() == 1 && link.isOpen(); }));
  }

};

TEST_F(ChannelOverLoopback, ExpandedTextArrivesWithLabelAndVisibleFlag) {
  settings.writeString(QStringLiteral("Settings"), QStringLiteral("inick"), QStringLiteral("Guard"));
  channel.loadSenderLabel();
  // Worked example: [ME] becomes mod1, [room] Lobby, [speaker] bob, [br] a CR LF pair and the
  // [upcase] block BE NICE, while ü passes through unchanged; visibility 1 arrives as visible, and
  // the label is the inick value loaded just above.
  channel.SendToRoom(channel.senderLabel(),
                     QStringLiteral("Hi from [ME] in [room]: [speaker] talks[br][upcase]be nice[/upcase] ü"), 1);
  ASSERT_TRUE(waitUntil([&] { return sim.sentTexts().size() == 1; }));
  const camfrog_sim::SentText got = sim.sentTexts().first();
  EXPECT_EQ(got.text, QStringLiteral("Hi from mod1 in Lobby: bob talks\r\nBE NICE ü"));
  EXPECT_TRUE(got.visible);
  EXPECT_EQ(got.label, QStringLiteral("Guard"));

  // The client's record of the packet, as one JSON line.
  const QJsonObject line = QJsonDocument::fromJson(record.data().split('\n').first()).object();
  EXPECT_EQ(line.value(QStringLiteral("text")).toString(), got.text);
  EXPECT_EQ(line.value(QStringLiteral("visible")).toBool(), true);
  EXPECT_EQ(line.value(QStringLiteral("label")).toString(), QStringLiteral("Guard"));
}

TEST_F(ChannelOverLoopback, LongTextIsCutAndOnlyVisibleOneCounts) {
  // The name is trimmed and prefixed as /msg alice followed by a space, 11 code units, so of the
  // 600 x characters only 499 - 11 = 488 fit under the cut; visibility 2 is not 1 and so arrives
  // hidden.
  channel.SendPrivate(QStringLiteral(" alice "), QString(600, u'x'), 2, channel.senderLabel());
  ASSERT_TRUE(waitUntil([&] { return sim.sentTexts().size() == 1; }));
  const camfrog_sim::SentText got = sim.sentTexts().first();
  EXPECT_EQ(got.text, QStringLiteral("/msg alice ") + QString(499 - 11, u'x'));
  EXPECT_FALSE(got.visible);
  EXPECT_EQ(got.label, QStringLiteral("Zorva"));
}

TEST_F(ChannelOverLoopback, NothingArrivesWhileTheLinkIsDown) {
  sim.stop();
  ASSERT_TRUE(waitUntil([&] { return !link.isOpen(); }));
  // The link is down, so this text is dropped on the spot.
  channel.SendToRoom(channel.senderLabel(), QStringLiteral("lost"), 0);
  // The client comes back; the lost text is not sent afterwards.
  ASSERT_TRUE(sim.start());
  // Both conditions are needed before the next send: the link must be open again and the client
  // must hold a single fresh connection.
  ASSERT_TRUE(waitUntil([&] { return link.isOpen() && sim.openConnections() == 1; }));
  channel.SendToRoom(channel.senderLabel(), QStringLiteral("after"), 0);
  // A text kept back and sent on reconnection would have arrived before this one.
  ASSERT_TRUE(waitUntil([&] { return !sim.sentTexts().isEmpty(); }));
  // Exactly one text, and that text being after, shows lost was neither delivered late nor kept
  // back for the new connection.
  ASSERT_EQ(sim.sentTexts().size(), 1);
  EXPECT_EQ(sim.sentTexts().first().text, QStringLiteral("after"));
}

}  // namespace
}  // namespace zorva
