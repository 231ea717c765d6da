// The client link over real loopback TCP, against the simulated Camfrog client.
#include "link/client_link.h"

#include <gtest/gtest.h>

#include "camfrog-sim/camfrog_sim.h"
#include "link/packet_handler.h"
#include "platform/fake/fake_platform.h"
#include "settings/registry_store.h"
#include "support/memory_store.h"

namespace zorva {
namespace {

using namespace std::chrono_literals;
using camfrog_sim::CamfrogSim;
using camfrog_sim::waitUntil;

QByteArray qbytes(const wire::Bytes& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

QByteArray serverLine(std::string_view text) {
  return qbytes(wire::buildTextPacket(wire::MessageType::ServerOutput, text));
}

// Keeps a copy of every packet handed over, and notices a handler that is
// entered again while it runs.
class RecordingHandler : public PacketHandler {
 public:
  void dispatchPacket(const wire::PacketView& packet) override {
    ++depth;
    maxDepth = std::max(maxDepth, depth);
    packets.emplace_back(packet.bytes().begin(), packet.bytes().end());
    if (during) during(packet);
    --depth;
  }
  // The server-output lines handed over, in order.
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (const wire::Bytes& bytes : packets) {
      const wire::PacketView view(bytes);
      if (view.type() == wire::MessageType::ServerOutput) out.emplace_back(*view.singleText());
    }
    return out;
  }
  int count(wire::MessageType type) const {
    int n = 0;
    for (const wire::Bytes& bytes : packets) n += wire::PacketView(bytes).type() == type;
    return n;
  }
  std::vector<wire::Bytes> packets;
  std::function<void(const wire::PacketView&)> during;
  int depth = 0;
  int maxDepth = 0;
};

class LinkOverLoopback : public ::testing::Test {
 protected:
  static constexpr auto kKeepAlive = 40ms;

  explicit LinkOverLoopback(LinkTimings timings = {50ms, 20ms, kKeepAlive})
      : sim_(CamfrogSim::Options{kKeepAlive, true}), link_(platform_.clientStatusWindow, settings_, timings) {
    link_.setPacketHandler(&handler_);
  }

  // Starts the client and the link and waits for the identification.
  void connectAndIdentify() {
    ASSERT_TRUE(sim_.start());
    link_.start();
    ASSERT_TRUE(waitUntil([&] { return sim_.identifyCount() == 1 && link_.isOpen(); }));
    ASSERT_EQ(link_.state(), ClientLink::State::Identified);
  }

  platform::FakePlatform platform_;
  testing::MemoryStore settings_;
  RecordingHandler handler_;
  CamfrogSim sim_;
  ClientLink link_;
};

TEST_F(LinkOverLoopback, ViewsAreToldOncePerReadNotPerPacket) {
  connectAndIdentify();
  int told = 0;
  std::size_t packetsWhenTold = 0;
  QObject::connect(&link_, &ClientLink::packetsHandled, [&] {
    ++told;
    packetsWhenTold = handler_.packets.size();
  });
  const std::size_t before = handler_.packets.size();
  // Three packets in one write arrive in one read.
  sim_.sendRaw(serverLine("one") + serverLine("two") + serverLine("three"));
  ASSERT_TRUE(waitUntil([&] { return handler_.packets.size() == before + 3; }));
  ASSERT_TRUE(waitUntil([&] { return told > 0; }));
  EXPECT_EQ(told, 1);
  EXPECT_EQ(packetsWhenTold, before + 3);  // after the last of them
}

TEST_F(LinkOverLoopback, AnswersTheGreetingOnceAlsoAfterAReconnect) {
  connectAndIdentify();
  EXPECT_EQ(handler_.count(wire::MessageType::Greeting), 1);

  sim_.closeConnections();
  ASSERT_TRUE(waitUntil([&] { return handler_.count(wire::MessageType::Greeting) == 2; }));
  EXPECT_EQ(sim_.acceptedConnections(), 2);
  // The renewed connection gets keep-alives but no second Identify.
  const int before = sim_.keepAliveCount();
  ASSERT_TRUE(waitUntil([&] { return sim_.keepAliveCount() >= before + 3; }));
  EXPECT_EQ(sim_.identifyCount(), 1);
  EXPECT_EQ(link_.state(), ClientLink::State::Identified);
  EXPECT_TRUE(sim_.problems().filter(QStringLiteral("Identify")).isEmpty()) << sim_.problems().join('\n').toStdString();
}

TEST_F(LinkOverLoopback, SendsKeepAlivesAtTheInjectedInterval) {
  connectAndIdentify();
  ASSERT_TRUE(waitUntil([&] { return sim_.keepAliveCount() >= 6; }));
  // Timers may fire late on a busy machine, never much early.
  for (const qint64 gap : sim_.keepAliveGaps()) EXPECT_GE(gap, kKeepAlive.count() / 2);
  EXPECT_TRUE(sim_.problems().filter(QStringLiteral("not the expected")).isEmpty())
      << sim_.problems().join('\n').toStdString();
}

TEST_F(LinkOverLoopback, HandsOverAPacketSplitAcrossReadsOnlyWhenWhole) {
  connectAndIdentify();
  const QByteArray packet = serverLine("a line split in two");
  const qsizetype half = 13;  // inside the text, past the head
  sim_.sendRaw(packet.left(half));
  ASSERT_TRUE(waitUntil([&] { return link_.fillCount() == static_cast<std::size_t>(half); }));
  EXPECT_TRUE(handler_.lines().empty());
  sim_.sendRaw(packet.mid(half));
  ASSERT_TRUE(waitUntil([&] { return handler_.lines().size() == 1; }));
  EXPECT_EQ(handler_.lines()[0], "a line split in two");
  EXPECT_EQ(link_.fillCount(), 0u);
  EXPECT_EQ(handler_.packets.back(), wire::Bytes(packet.begin(), packet.end()));
}

TEST_F(LinkOverLoopback, SendTextReachesTheClient) {
  connectAndIdentify();
  link_.sendPacket(wire::buildSendText(u"/kick bob spam", "Zorva", false));
  link_.sendPacket(wire::buildSendText(u"h\u00e9llo room", "Mod", true));
  ASSERT_TRUE(waitUntil([&] { return sim_.sentTexts().size() == 2; }));
  EXPECT_EQ(sim_.sentTexts()[0].text, QStringLiteral("/kick bob spam"));
  EXPECT_FALSE(sim_.sentTexts()[0].visible);
  EXPECT_EQ(sim_.sentTexts()[0].label, QStringLiteral("Zorva"));
  EXPECT_EQ(sim_.sentTexts()[1].text, QString::fromUtf16(u"h\u00e9llo room"));
  EXPECT_TRUE(sim_.sentTexts()[1].visible);
}

TEST_F(LinkOverLoopback, SkipsGarbageAndHeadsBelowTenUpToTheNextPacket) {
  connectAndIdentify();
  // Bytes without a head, a head declaring 5 bytes, and a head cut off by
  // garbage, each followed by a good packet.
  sim_.sendRaw(QByteArray("garbage C garbage") + serverLine("after garbage"));
  sim_.sendRaw(QByteArray("C6\x05\0\0\0\x09\0\0\0", 10) + serverLine("after a short head"));
  sim_.sendRaw(QByteArray("C6\0\0\0\0", 6) + serverLine("after a zero-length head"));
  ASSERT_TRUE(waitUntil([&] { return handler_.lines().size() == 3; }));
  EXPECT_EQ(handler_.lines(),
            (std::vector<std::string>{"after garbage", "after a short head", "after a zero-length head"}));
  EXPECT_EQ(link_.fillCount(), 0u);
  EXPECT_EQ(sim_.acceptedConnections(), 1);
}

TEST_F(LinkOverLoopback, DropsTheConnectionOnAnOversizedHeadAndRecovers) {
  connectAndIdentify();
  // 300000 declared bytes cannot fit in the 256000-byte buffer.
  sim_.sendRaw(serverLine("before") + QByteArray("C6\xE0\x93\x04\0\x09\0\0\0", 10) + QByteArray(1000, 'x') +
               serverLine("lost with the connection"));
  ASSERT_TRUE(waitUntil([&] { return sim_.acceptedConnections() == 2 && sim_.openConnections() == 1; }));
  ASSERT_TRUE(waitUntil([&] { return link_.isOpen(); }));
  sim_.sendRaw(serverLine("after the reconnect"));
  ASSERT_TRUE(waitUntil([&] { return handler_.lines().size() == 2; }));
  EXPECT_EQ(handler_.lines(), (std::vector<std::string>{"before", "after the reconnect"}));
}

TEST_F(LinkOverLoopback, FollowsTheClientToItsNewPort) {
  connectAndIdentify();
  // The client goes away and comes back on another port.
  CamfrogSim restarted(CamfrogSim::Options{kKeepAlive, false});
  ASSERT_TRUE(restarted.start());
  ASSERT_NE(restarted.port(), sim_.port());
  sim_.stop();
  RegistryStore(RegistryStore::camfrogKey())
      .writeInteger(QString(), QStringLiteral("CurrentCommPort"), restarted.port());
  ASSERT_TRUE(waitUntil([&] { return restarted.openConnections() == 1 && link_.port() == restarted.port(); }));
  restarted.sendRaw(serverLine("from the new port"));
  ASSERT_TRUE(waitUntil([&] { return handler_.lines().size() == 1; }));
  EXPECT_EQ(handler_.lines()[0], "from the new port");
  EXPECT_EQ(restarted.identifyCount(), 0);  // identified once per run, on the first port
}

TEST_F(LinkOverLoopback, WaitsForTheClientWhileThePortValueIsMissing) {
  int missing = 0;
  QObject::connect(&link_, &ClientLink::clientMissing, [&missing] { ++missing; });
  link_.start();
  EXPECT_EQ(link_.state(), ClientLink::State::WaitingForClient);
  ASSERT_TRUE(waitUntil([&] { return missing >= 3; }));  // shown anew on every tick
  EXPECT_FALSE(link_.isOpen());

  ASSERT_TRUE(sim_.start());
  ASSERT_TRUE(waitUntil([&] { return link_.state() == ClientLink::State::Identified; }));

  // The value disappears while the link is up: waiting state, socket closed.
  RegistryStore(RegistryStore::camfrogKey()).deleteKey(QString(), QStringLiteral("CurrentCommPort"));
  ASSERT_TRUE(waitUntil([&] { return link_.state() == ClientLink::State::WaitingForClient; }));
  ASSERT_TRUE(waitUntil([&] { return sim_.openConnections() == 0; }));
  EXPECT_FALSE(link_.isOpen());

  // Back again: the link reconnects and, identified once, stays identified.
  RegistryStore(RegistryStore::camfrogKey()).writeInteger(QString(), QStringLiteral("CurrentCommPort"), sim_.port());
  ASSERT_TRUE(waitUntil([&] { return link_.isOpen() && link_.state() == ClientLink::State::Identified; }));
  EXPECT_EQ(sim_.identifyCount(), 1);
}

TEST_F(LinkOverLoopback, SendsNothingWhileClosed) {
  link_.sendPacket(wire::buildKeepAlive());  // no socket: lost without a message
  connectAndIdentify();
  EXPECT_TRUE(sim_.problems().isEmpty()) << sim_.problems().join('\n').toStdString();
}

TEST_F(LinkOverLoopback, NeverReentersTheHandlerFromANestedEventLoop) {
  connectAndIdentify();
  // The first line's handler runs a nested event loop (as a blocking web
  // request would) while more packets arrive.
  handler_.during = [&](const wire::PacketView& packet) {
    if (packet.type() != wire::MessageType::ServerOutput || *packet.singleText() != "first") return;
    sim_.sendRaw(serverLine("second") + serverLine("third"));
    waitUntil([&] { return handler_.lines().size() >= 3; }, 200ms);
  };
  sim_.sendRaw(serverLine("first"));
  ASSERT_TRUE(waitUntil([&] { return handler_.lines().size() == 3; }));
  EXPECT_EQ(handler_.lines(), (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(handler_.maxDepth, 1);
}

// With a drain tick that never comes, only reads can hand packets over.
class LinkWithoutDrain : public LinkOverLoopback {
 protected:
  LinkWithoutDrain() : LinkOverLoopback({50ms, 1h, kKeepAlive}) {}
};

TEST_F(LinkWithoutDrain, HandsOverEveryPacketOfOneRead) {
  connectAndIdentify();
  QByteArray burst;
  std::vector<std::string> expected;
  for (int i = 0; i < 50; ++i) {
    expected.push_back("line " + std::to_string(i));
    burst += serverLine(expected.back());
  }
  sim_.sendRaw(burst);
  ASSERT_TRUE(waitUntil([&] { return handler_.lines().size() == expected.size(); }, 5s));
  EXPECT_EQ(handler_.lines(), expected);
  EXPECT_EQ(link_.fillCount(), 0u);
}

TEST_F(LinkWithoutDrain, BurstLargerThanTheBufferArrivesWhole) {
  connectAndIdentify();
  // About 600000 bytes in one write: more than twice the receive buffer.
  const std::string text(1000, 'z');
  QByteArray burst;
  for (int i = 0; i < 600; ++i) burst += serverLine(text);
  sim_.sendRaw(burst);
  ASSERT_TRUE(waitUntil([&] { return handler_.lines().size() == 600; }, 20s));
  EXPECT_EQ(link_.fillCount(), 0u);
  EXPECT_EQ(sim_.acceptedConnections(), 1);
}

}  // namespace
}  // namespace zorva
