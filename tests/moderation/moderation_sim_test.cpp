// Moderation over loopback: the simulated Camfrog client records the commands
// a total ban with both follow-ups sends, in order, while the pauses and the
// events are recorded on this side.
#include <gtest/gtest.h>

#include "app/client_link_outbound.h"
#include "automation/event_context.h"
#include "automation/event_raiser.h"
#include "camfrog-sim/camfrog_sim.h"
#include "link/client_link.h"
#include "messages/shortcode_expander.h"
#include "moderation/moderation_actions.h"
#include "moderation/pauser.h"
#include "moderation/room_command_channel.h"
#include "platform/fake/fake_platform.h"
#include "settings/registry_store.h"

namespace zorva {
namespace {

using namespace std::chrono_literals;
using camfrog_sim::waitUntil;

// Stands in for both the pauser and the event raiser, writing into one list so pauses and events
// can be checked in order together; a pause only records its length and returns at once.
struct Recorder : Pauser, EventRaiser {
  void pause(int ms) override { journal.append(QStringLiteral("pause %1").arg(ms)); }
  void RaiseEvent(const QString& name) override { journal.append(name); }
  QStringList journal;
};

// Uses the real settings store, client link, channel and shortcode expander, with only the client
// simulated.
TEST(ModerationOverLoopback, TotalBanWithBothFollowUpsReachesTheClientInOrder) {
  RegistryStore settings(RegistryStore::settingsKey());
  // The value under which the 900 pauses below are expected; the kick signature written next
  // should appear on the kick alone.
  settings.writeBool(QStringLiteral("Settings"), QStringLiteral("pwrcmd"), false);
  settings.writeString(QStringLiteral("Settings"), QStringLiteral("kicksig"), QStringLiteral("by mod"));
  platform::FakePlatform platform;
  ShortcodeValuesHolder values;
  ShortcodeExpander shortcodes(values, settings, platform.systemInfo);
  camfrog_sim::CamfrogSim sim;
  ASSERT_TRUE(sim.start());
  sim.play({QStringLiteral("own 2 1 mod1"), QStringLiteral("enter Lounge"), QStringLiteral("users alice:0:30")});
  ClientLink link(platform.clientStatusWindow, settings, LinkTimings{50ms, 20ms, 3000ms});
  link.start();
  // Nothing is sent until the simulated client has seen one identification and the link reports
  // open.
  ASSERT_TRUE(waitUntil([&] { return sim.identifyCount() == 1 && link.isOpen(); }));

  Recorder recorder;
  ClientLinkOutbound outbound(link);
  RoomCommandChannel channel(outbound, shortcodes, settings, recorder);
  EventContext context;
  ModerationActions actions(channel, context, recorder, settings, false);
  actions.banWithFollowUps(ModerationActions::BanKind::Total, QStringLiteral("alice"), QStringLiteral("spam"));

  // The texts reach the client asynchronously, so the test polls until all four have arrived.
  ASSERT_TRUE(waitUntil([&] { return sim.sentTexts().size() == 4; }));
  QStringList texts;
  for (const camfrog_sim::SentText& sent : sim.sentTexts()) {
    texts.append(sent.text);
    // Each text arrives hidden, under the label "Zorva".
    EXPECT_FALSE(sent.visible);
    EXPECT_EQ(sent.label, QStringLiteral("Zorva"));
  }
  EXPECT_EQ(texts, (QStringList{QStringLiteral("/ban alice"), QStringLiteral("/banip alice"),
                                QStringLiteral("/punish alice spam"), QStringLiteral("/kick alice spam by mod")}));
  // RaiseEvent receives only the event name, so the journal holds bare names, with one pause
  // between consecutive steps.
  EXPECT_EQ(recorder.journal,
            (QStringList{QStringLiteral("onBan"), QStringLiteral("pause 900"), QStringLiteral("onBan"),
                         QStringLiteral("pause 900"), QStringLiteral("onPunish"), QStringLiteral("pause 900"),
                         QStringLiteral("onKick")}));
  // The simulated server answered the ban: alice is gone.
  ASSERT_TRUE(waitUntil([&] { return sim.findUser(QStringLiteral("alice")) == nullptr; }));
  // Any problem the simulated client noticed fails the test, listed one per line.
  EXPECT_TRUE(sim.problems().isEmpty()) << sim.problems().join(u'\n').toStdString();
}

}  // namespace
}  // namespace zorva
