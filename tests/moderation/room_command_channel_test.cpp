/*
 * Exercises RoomCommandChannel against a link that records raw packets and a pauser that records
 * requested delays, decoding each packet back through the wire codec to check the text, label and
 * visible byte the client would read. The fixture wires a real settings store and shortcode
 * expander into the channel, so tests steer its behavior by writing Settings values such as inick,
 * pwrcmd and bulkcmd. Further tests cover the target helpers SplitTargets, JoinTargets and
 * actionTargets, the real BlockingPauser, and a kick whose notification is still raised through
 * EventDispatcher while the link is down.
 */
#include "moderation/room_command_channel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <vector>

#include "automation/event_dispatcher.h"
#include "automation/notification_sink.h"
#include "link/wire_codec.h"
#include "messages/shortcode_expander.h"
#include "moderation/command_targets.h"
#include "moderation/outbound_link.h"
#include "moderation/pauser.h"
#include "platform/fake/fake_platform.h"
#include "settings/registry_store.h"

namespace zorva {
namespace {

// Stands in for the connection: tests flip connected to simulate a dropped link, and every written
// packet is kept in order for only() to take.
class RecordingLink : public OutboundLink {
 public:
  bool isConnected() const override { return connected; }
  void writePacket(const QByteArray& packet) override { packets.append(packet); }
  bool connected = true;
  QList<QByteArray> packets;
};

// Records each requested delay instead of waiting, so tests can check how many pauses happen and
// how long each asks for.
class RecordingPauser : public Pauser {
 public:
  void pause(int milliseconds) override { pauses.push_back(milliseconds); }
  std::vector<int> pauses;
};

// What the client reads from a SendText packet.
struct Sent {
  QString text;
  // Kept as the raw byte from the packet rather than a bool, so any value other than 0 or 1 would
  // show up in a failure.
  quint8 visibleByte;
  QByteArray label;
  // UTF-8 length of the text field, compared with the expected string's UTF-8 length to prove the
  // cut leaves no stray bytes.
  int textBytes;
};

// Parses a packet with the wire codec; on a wrong type or unparseable body it records a failure
// and returns an empty Sent, so the calling test goes on with failing expectations instead of
// crashing.
Sent decode(const QByteArray& packet) {
  const wire::PacketView view(reinterpret_cast<const std::uint8_t*>(packet.constData()), size_t(packet.size()));
  EXPECT_EQ(view.type(), wire::MessageType::SendText);
  const auto fields = view.sendText();
  if (!fields) {
    ADD_FAILURE() << "not a SendText packet";
    return {};
  }
  const int textBytes = int(fields->text.size());
  // The visible flag is read straight from the packet at 26 plus the text's byte count, not
  // through the parsed fields.
  return {QString::fromUtf8(fields->text.data(), qsizetype(fields->text.size())), quint8(packet.at(26 + textBytes)),
          QByteArray(fields->label.data(), qsizetype(fields->label.size())), textBytes};
}

class ChannelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store is shared between tests, so the Settings section is erased first; own name and
    // room give [ME] and [ROOM] their values.
    settings.eraseSection(QStringLiteral("Settings"));
    values.values.roomName = QStringLiteral("Lobby");
    values.values.ownUserName = QStringLiteral("mod1");
  }
  void setSetting(const QString& name, const QString& value) {
    settings.writeString(QStringLiteral("Settings"), name, value);
  }
  // Expects exactly one packet since the last call and removes it, so consecutive calls each check
  // only the newest send; with none it returns an empty Sent.
  Sent only() {
    EXPECT_EQ(link.packets.size(), 1);
    return link.packets.isEmpty() ? Sent{} : decode(link.packets.takeFirst());
  }

  RegistryStore settings{RegistryStore::settingsKey()};
  ShortcodeValuesHolder values;
  platform::FakeSystemInfo system;
  ShortcodeExpander shortcodes{values, settings, system};
  RecordingLink link;
  RecordingPauser pauser;
  // Declared last because it holds the link, expander, store and pauser declared above, which must
  // already be constructed.
  RoomCommandChannel channel{link, shortcodes, settings, pauser};
};

TEST_F(ChannelTest, ShortcodesAreExpandedInCommandsToo) {
  // A text starting with a slash is still expanded: [ROOM] becomes Lobby regardless of case, the
  // label is the default one since no label was loaded, and visibility 0 gives byte 0.
  channel.SendToRoom(channel.senderLabel(), QStringLiteral("/kick bob spam in [ROOM]"), 0);
  const Sent sent = only();
  EXPECT_EQ(sent.text, QStringLiteral("/kick bob spam in Lobby"));
  EXPECT_EQ(sent.label, QByteArray("Zorva"));
  EXPECT_EQ(sent.visibleByte, 0);
}

// The program's own texts carry its sender label, hidden unless asked for.
TEST_F(ChannelTest, TheProgramsOwnCommandsCarryItsLabelAndAreHiddenUnlessAsked) {
  channel.setSenderLabel(QStringLiteral("ModBot"));
  // sendCommand uses the label set just above and sends hidden when no visibility is given.
  channel.sendCommand(QStringLiteral("/blockmic [ME]"));
  const Sent hidden = only();
  EXPECT_EQ(hidden.text, QStringLiteral("/blockmic mod1"));
  EXPECT_EQ(hidden.label, QByteArray("ModBot"));
  EXPECT_EQ(hidden.visibleByte, 0);
  channel.sendCommand(QStringLiteral("Welcome!"), RoomCommandChannel::Visibility::Visible);
  // The first only() already removed the hidden packet, so this checks the visible send alone.
  const Sent shown = only();
  EXPECT_EQ(shown.label, QByteArray("ModBot"));
  EXPECT_EQ(shown.visibleByte, 1);
}

TEST_F(ChannelTest, PasswordCommandsAreSentAsTyped) {
  // sendToRoomUnexpanded leaves [me] as typed, yet it still drops the text when the link is down,
  // as the second send shows.
  channel.sendToRoomUnexpanded(channel.senderLabel(), QStringLiteral("/setopt password pa[me]ss"), 0);
  EXPECT_EQ(only().text, QStringLiteral("/setopt password pa[me]ss"));
  link.connected = false;
  channel.sendToRoomUnexpanded(channel.senderLabel(), QStringLiteral("/setopt password x"), 0);
  EXPECT_TRUE(link.packets.isEmpty());
}

TEST_F(ChannelTest, PacketIsTheWireSendTextOfTheExpandedText) {
  // The label [Script] looks like a shortcode but goes out unchanged; only the text is expanded,
  // and the packet must equal buildSendText byte for byte.
  channel.SendToRoom(QStringLiteral("[Script]"), QStringLiteral("hi [me] ü"), 1);
  ASSERT_EQ(link.packets.size(), 1);
  const wire::Bytes expected = wire::buildSendText(u"hi mod1 ü", "[Script]", true);
  EXPECT_EQ(link.packets[0], QByteArray(reinterpret_cast<const char*>(expected.data()), qsizetype(expected.size())));
}

TEST_F(ChannelTest, TextIsCutTo499CodeUnitsWithoutSplittingAPair) {
  const QString emoji = QStringLiteral("\U0001F600");  // two UTF-16 code units, four UTF-8 bytes
  const struct {
    QString text;
    QString expected;
  } cases[] = {
      {QString(499, u'a'), QString(499, u'a')},
      {QString(500, u'a'), QString(499, u'a')},
      {QString(600, u'b'), QString(499, u'b')},
      // A pair ending exactly at unit 499 stays whole.
      {QString(497, u'a') + emoji, QString(497, u'a') + emoji},
      // A pair across the cut goes whole rather than leaving its first half.
      {QString(498, u'a') + emoji, QString(498, u'a')},
      {QString(), QString()},
  };
  // Worked example: 498 letters plus the two-unit emoji make 500 units; cutting at 499 would keep
  // half the pair, so the whole emoji goes and 498 letters remain, while 497 plus 2 is exactly 499
  // and fits.
  for (const auto& c : cases) {
    channel.SendToRoom(QStringLiteral("Zorva"), c.text, 0);
    const Sent sent = only();
    EXPECT_EQ(sent.text, c.expected) << c.text.size();
    EXPECT_EQ(sent.textBytes, c.expected.toUtf8().size());
  }
}

TEST_F(ChannelTest, OnlyVisibleByteOneCounts) {
  const struct {
    int visible;
    quint8 byte;
  } cases[] = {{1, 1}, {true, 1}, {0, 0}, {2, 0}, {-1, 0}, {256, 0}};
  // Only exactly 1 sets the byte; true converts to 1, while 2, -1 and 256 all give 0, so the flag
  // is neither a nonzero test nor a cast to the low byte.
  for (const auto& c : cases) {
    channel.SendToRoom(QStringLiteral("Zorva"), QStringLiteral("x"), c.visible);
    EXPECT_EQ(only().visibleByte, c.byte) << c.visible;
  }
}

TEST_F(ChannelTest, LinkDownDropsTheTextSilently) {
  link.connected = false;
  // Both room and private sends are dropped while disconnected.
  channel.SendToRoom(QStringLiteral("Zorva"), QStringLiteral("hello"), 1);
  channel.SendPrivate(QStringLiteral("bob"), QStringLiteral("hello"), 0, QStringLiteral("Zorva"));
  EXPECT_TRUE(link.packets.isEmpty());
  // Nothing was kept for later.
  link.connected = true;
  // After reconnecting, only() must find exactly one packet, the new one, so anything kept from
  // the dropped sends would fail it.
  channel.SendToRoom(QStringLiteral("Zorva"), QStringLiteral("now"), 0);
  EXPECT_EQ(only().text, QStringLiteral("now"));
}

TEST_F(ChannelTest, PrivateAndAddressedShapes) {
  // The name is trimmed and the text follows /msg and a single space.
  channel.SendPrivate(QStringLiteral(" bob "), QStringLiteral("please stop"), 0, QStringLiteral("Zorva"));
  EXPECT_EQ(only().text, QStringLiteral("/msg bob please stop"));
  // Addressed texts start with :) and the trimmed names, then a comma and space before the
  // expanded text; the given label and visibility are kept.
  channel.SendAddressed(QStringLiteral("alice, bob "), QStringLiteral("welcome to [room]"), 1, QStringLiteral("Ads"));
  const Sent sent = only();
  EXPECT_EQ(sent.text, QStringLiteral(":) alice, bob, welcome to Lobby"));
  EXPECT_EQ(sent.visibleByte, 1);
  EXPECT_EQ(sent.label, QByteArray("Ads"));
}

TEST_F(ChannelTest, SenderLabelIsReadOnceWhenLoaded) {
  // inick is written before loading, yet senderLabel keeps the default until loadSenderLabel reads
  // it, and a later write is not seen until the next load.
  setSetting(QStringLiteral("inick"), QStringLiteral("Guard"));
  EXPECT_EQ(channel.senderLabel(), QStringLiteral("Zorva"));
  channel.loadSenderLabel();
  EXPECT_EQ(channel.senderLabel(), QStringLiteral("Guard"));
  setSetting(QStringLiteral("inick"), QStringLiteral("Other"));
  EXPECT_EQ(channel.senderLabel(), QStringLiteral("Guard"));

  settings.deleteKey(QStringLiteral("Settings"), QStringLiteral("inick"));
  // With the key gone, a reload falls back to the default label.
  channel.loadSenderLabel();
  EXPECT_EQ(channel.senderLabel(), QStringLiteral("Zorva"));
}

TEST_F(ChannelTest, CommandPauseOnlyWhenImmediateCommandsAreOff) {
  channel.CommandPause(900);  // pwrcmd absent: immediate
  // A pwrcmd of 1 also skips the pause; only 0 makes CommandPause ask the pauser, passing the
  // requested length each time.
  setSetting(QStringLiteral("pwrcmd"), QStringLiteral("1"));
  channel.CommandPause(900);
  EXPECT_TRUE(pauser.pauses.empty());
  setSetting(QStringLiteral("pwrcmd"), QStringLiteral("0"));
  channel.CommandPause(900);
  channel.CommandPause(250);
  EXPECT_EQ(pauser.pauses, (std::vector<int>{900, 250}));
}

TEST_F(ChannelTest, BulkTargetsRunInOrderWithAPauseAfterEach) {
  // pwrcmd 0 lets pauses happen, and bulkcmd 1 makes actionTargets split the box at semicolons and
  // spaces.
  setSetting(QStringLiteral("pwrcmd"), QStringLiteral("0"));
  setSetting(QStringLiteral("bulkcmd"), QStringLiteral("1"));
  const QStringList targets = actionTargets(settings, QStringLiteral("alice;bob  carol"));
  EXPECT_EQ(targets, QStringList({"alice", "bob", "carol"}));
  QStringList order;
  // Each callback records how many pauses came before it: alice sees 0, bob 1, carol 2, so every
  // pause comes after its target's callback, and three targets bring three 900 ms pauses.
  channel.forEachTarget(targets, [&](const QString& nick) {
    order.append(nick + QLatin1Char('@') + QString::number(pauser.pauses.size()));
  });
  EXPECT_EQ(order, QStringList({"alice@0", "bob@1", "carol@2"}));
  EXPECT_EQ(pauser.pauses, (std::vector<int>{900, 900, 900}));

  // One target: no pause after it.
  pauser.pauses.clear();
  const QStringList one = actionTargets(settings, QStringLiteral(" alice "));
  EXPECT_EQ(one, QStringList{"alice"});
  channel.forEachTarget(one, [](const QString&) {});
  EXPECT_TRUE(pauser.pauses.empty());

  // Only separators: no target, nothing runs.
  int runs = 0;
  channel.forEachTarget(actionTargets(settings, QStringLiteral(" ; ;")), [&](const QString&) { ++runs; });
  EXPECT_EQ(runs, 0);
}

TEST(CommandTargets, SplitKeepsOrderDuplicatesAndCase) {
  // Splitting keeps order, case and duplicates, drops empty pieces between separators, treats a
  // tab like a space, and leaves me as a plain name.
  EXPECT_EQ(SplitTargets(QStringLiteral("alice;bob  carol")), QStringList({"alice", "bob", "carol"}));
  EXPECT_EQ(SplitTargets(QStringLiteral(" Bob;;bob ;me\t")), QStringList({"Bob", "bob", "me"}));
  EXPECT_TRUE(SplitTargets(QStringLiteral(";")).isEmpty());
}

TEST(CommandTargets, JoinTurnsSemicolonsIntoCommas) {
  const struct {
    QString in, out;
  } cases[] = {
      {QStringLiteral(" alice; bob "), QStringLiteral("alice, bob")},
      {QStringLiteral("alice;bob"), QStringLiteral("alice,bob")},
      {QStringLiteral("alice; bob;"), QStringLiteral("alice, bob")},
      {QStringLiteral("alice"), QStringLiteral("alice")},
      {QStringLiteral(";"), QString()},
  };
  // Worked example: alice; bob; is trimmed, its trailing semicolon dropped and the remaining
  // semicolon turned into a comma, giving alice, bob; a lone semicolon gives an empty string.
  for (const auto& c : cases) EXPECT_EQ(JoinTargets(c.in), c.out) << c.in.toStdString();
}

TEST(CommandTargets, WithoutBulkTheWholeTextIsOneTarget) {
  RegistryStore settings(RegistryStore::settingsKey());
  // With the Settings section erased, bulkcmd is absent, so actionTargets keeps the trimmed box as
  // one target, semicolon included.
  settings.eraseSection(QStringLiteral("Settings"));
  const QString box = QStringLiteral(" alice; bob ");
  // A kick gets one target; a public warning addresses the joined names.
  EXPECT_EQ(actionTargets(settings, box), QStringList{"alice; bob"});
  EXPECT_EQ(JoinTargets(box), QStringLiteral("alice, bob"));
}

TEST(BlockingPauser, BlocksWithoutRunningEvents) {
  bool fired = false;
  QTimer::singleShot(0, [&] { fired = true; });
  QElapsedTimer clock;
  clock.start();
  // Holds the calling thread for at least the given time, as measured by the clock started above.
  BlockingPauser().pause(20);
  EXPECT_GE(clock.elapsed(), 20);
  EXPECT_FALSE(fired);  // the pending timer had no chance during the pause
  QCoreApplication::processEvents();
  EXPECT_TRUE(fired);
}

// Collects each queued notification as event, title and text joined by bars, ignoring the icon and
// the final number.
class RecordingSink : public NotificationSink {
 public:
  void QueueNotification(const QString& event, const QString& title, const QString& text, const QString&,
                         int) override {
    queued.append(event + QLatin1Char('|') + title + QLatin1Char('|') + text);
  }
  QStringList queued;
};

TEST_F(ChannelTest, KickWithTheLinkDownStillRaisesItsEvent) {
  // The onKick notification settings live in the Events section: the enable flag, the title, and a
  // text whose [target] the dispatcher expands.
  settings.writeString(QStringLiteral("Events"), QStringLiteral("onKick_notif"), QStringLiteral("1"));
  settings.writeString(QStringLiteral("Events"), QStringLiteral("onKick_notiftitle"), QStringLiteral("Kick"));
  settings.writeString(QStringLiteral("Events"), QStringLiteral("onKick_notiftext"), QStringLiteral("[target] out"));
  EventContext context;
  RecordingSink sink;
  platform::FakeSoundPlayer sound;
  EventDispatcher dispatcher(context, settings, shortcodes, sink, sound, QStringLiteral("/icon.png"));

  // The kick's steps: the command, then the event context and the event.
  link.connected = false;
  // The link is down, so this command is dropped, which must not stop the steps after it.
  channel.SendToRoom(channel.senderLabel(), QStringLiteral("/kick bob flooding"), 0);
  // The context is filled before RaiseEvent, so [target] expands to bob in the notification text.
  context.TARGET = QStringLiteral("bob");
  context.REASON = QStringLiteral("flooding");
  dispatcher.RaiseEvent(QStringLiteral("onKick"));

  EXPECT_TRUE(link.packets.isEmpty());
  // One entry: the event onKick, its title, and the expanded text bob out.
  EXPECT_EQ(sink.queued, QStringList{"onKick|Kick|bob out"});
}

}  // namespace
}  // namespace zorva
