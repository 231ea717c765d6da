// The simulated Camfrog client, driven by a bare extension socket.
#include "camfrog-sim/camfrog_sim.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTcpSocket>

#include "settings/registry_store.h"

namespace camfrog_sim {
namespace {

using namespace std::chrono_literals;
namespace wire = zorva::wire;

// Copies wire bytes into a QByteArray so they can be written to a socket.
QByteArray qbytes(const wire::Bytes& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// An extension reduced to its socket: collects whole packets, sends bytes.
class BareExtension {
 public:
  // Packets are split out of the byte stream here. Each read is appended to `inbound_`, and the
  // loop takes off one whole frame at a time while the head is ready and the buffer holds the full
  // length. So several packets in one read become separate entries, and a partial packet waits for
  // the next read.
  explicit BareExtension(quint16 port) {
    QObject::connect(&socket_, &QTcpSocket::readyRead, [this] {
      inbound_ += socket_.readAll();
      for (;;) {
        const auto head = wire::peekFrame(reinterpret_cast<const std::uint8_t*>(inbound_.constData()),
                                          static_cast<std::size_t>(inbound_.size()));
        if (head.state != wire::HeadState::Ready || head.totalLength > static_cast<std::uint32_t>(inbound_.size()))
          return;
        packets.emplace_back(inbound_.begin(), inbound_.begin() + head.totalLength);
        inbound_.remove(0, head.totalLength);
      }
    });
    // The connection is asynchronous; tests wait for a first packet (the greeting) before they
    // send anything.
    socket_.connectToHost(QStringLiteral("127.0.0.1"), port);
  }
  void send(const QByteArray& bytes) { socket_.write(bytes); }
  void send(const wire::Bytes& packet) { send(qbytes(packet)); }
  void sendText(std::u16string_view text) { send(wire::buildSendText(text, "Zorva", false)); }

  // Builds views of the stored packets of the given type, in arrival order.
  std::vector<wire::PacketView> ofType(wire::MessageType type) const {
    std::vector<wire::PacketView> out;
    for (const wire::Bytes& p : packets)
      if (wire::PacketView(p).type() == type) out.emplace_back(p);
    return out;
  }
  std::vector<std::string> serverLines() const {
    std::vector<std::string> out;
    // Assumes every ServerOutput packet carries a single text.
    for (const auto& p : ofType(wire::MessageType::ServerOutput)) out.emplace_back(*p.singleText());
    return out;
  }
  std::vector<wire::Bytes> packets;

 private:
  QTcpSocket socket_;
  QByteArray inbound_;
};

// Every test on this fixture begins with a simulator holding exactly one greeted connection that
// has sent exactly one Identify; the waits make the greeting and the Identify count certain before
// the test body runs.
class SimFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sim.start());
    extension = std::make_unique<BareExtension>(sim.port());
    ASSERT_TRUE(waitUntil([&] { return extension->ofType(wire::MessageType::Greeting).size() == 1; }));
    extension->send(wire::buildIdentify());
    ASSERT_TRUE(waitUntil([&] { return sim.identifyCount() == 1; }));
  }
  CamfrogSim sim;
  std::unique_ptr<BareExtension> extension;
};

// ---------------------------------------------------------------------------

TEST(SimPortValue, WrittenOnStartAndRemovedOnStop) {
  // The simulator lives only in the inner block, so the check after it shows what its destruction
  // did to the Camfrog key.
  zorva::RegistryStore camfrog(zorva::RegistryStore::camfrogKey());
  {
    CamfrogSim sim;
    ASSERT_TRUE(sim.start());
    // Starting writes the listening port as the CurrentCommPort value.
    EXPECT_EQ(camfrog.readInteger(QString(), QStringLiteral("CurrentCommPort"), 0), sim.port());
  }
  EXPECT_FALSE(camfrog.valueExists(QString(), QStringLiteral("CurrentCommPort")));
}

TEST_F(SimFixture, AcceptsAByteExactIdentifyAndReportsAnotherOne) {
  EXPECT_TRUE(sim.problems().isEmpty()) << sim.problems().join('\n').toStdString();
  wire::Bytes wrong = wire::buildIdentify();
  // Only the final byte is changed, so the packet keeps the length it was built with but is no
  // longer byte-exact.
  wrong.back() = '1';  // "..._61"
  // A second connection, so the fixture's correct Identify and this wrong one are both counted.
  BareExtension second(sim.port());
  ASSERT_TRUE(waitUntil([&] { return !second.packets.empty(); }));
  second.send(wrong);
  ASSERT_TRUE(waitUntil([&] { return sim.identifyCount() == 2; }));
  // One problem only: the fixture's correct Identify raised none (checked above), the altered one
  // raises this one.
  ASSERT_EQ(sim.problems().size(), 1);
  EXPECT_TRUE(sim.problems()[0].startsWith(QStringLiteral("Identify is not the expected 43 bytes")));
}

TEST(SimKeepAlive, ReportsACadenceFarFromTheExpectedOne) {
  // An expected keep-alive cadence of one second, so a keep-alive sent at once is far from it.
  CamfrogSim sim(CamfrogSim::Options{1000ms, true});
  ASSERT_TRUE(sim.start());
  BareExtension extension(sim.port());
  ASSERT_TRUE(waitUntil([&] { return !extension.packets.empty(); }));
  extension.send(wire::buildIdentify());
  extension.send(wire::buildKeepAlive());  // at once, not after a second
  ASSERT_TRUE(waitUntil([&] { return sim.keepAliveCount() == 1; }));
  ASSERT_EQ(sim.problems().size(), 1);
  EXPECT_TRUE(sim.problems()[0].startsWith(QStringLiteral("keep-alive after"))) << sim.problems()[0].toStdString();
}

TEST_F(SimFixture, RecordsEverySendTextAsAJsonLine) {
  QBuffer record;
  record.open(QIODevice::ReadWrite);
  // From here on each SendText received is appended to this buffer as a JSON line.
  sim.setRecordDevice(&record);
  extension->send(wire::buildSendText(u"h\u00e9llo", "Zorva", true));
  extension->send(wire::buildSendText(u"/msg bob hi", "Mod", false));
  ASSERT_TRUE(waitUntil([&] { return sim.sentTexts().size() == 2; }));
  const QList<QByteArray> lines = record.data().split('\n');
  ASSERT_EQ(lines.size(), 3);  // two lines and the empty rest
  const QJsonObject first = QJsonDocument::fromJson(lines[0]).object();
  EXPECT_EQ(first.value(QStringLiteral("text")).toString(), QString::fromUtf16(u"h\u00e9llo"));
  EXPECT_EQ(first.value(QStringLiteral("visible")).toBool(), true);
  EXPECT_EQ(first.value(QStringLiteral("label")).toString(), QStringLiteral("Zorva"));
  const QJsonObject second = QJsonDocument::fromJson(lines[1]).object();
  EXPECT_EQ(second.value(QStringLiteral("text")).toString(), QStringLiteral("/msg bob hi"));
  EXPECT_EQ(second.value(QStringLiteral("visible")).toBool(), false);
  EXPECT_EQ(second.value(QStringLiteral("label")).toString(), QStringLiteral("Mod"));
}

TEST_F(SimFixture, PlaysAScenarioAsClientPackets) {
  ASSERT_TRUE(sim.play({
      QStringLiteral("# a small room"),
      QStringLiteral("own 2 5 me"),
      QStringLiteral("enter The Lounge"),
      QStringLiteral("users alice:4:22:100 bob:8 carol"),
      QStringLiteral("join dave 0 30 7"),
      QStringLiteral("say alice hello   there"),
      QStringLiteral("speaker bob"),
      QStringLiteral("release"),
      QStringLiteral("topic Be nice"),
      QStringLiteral("pm carol see you"),
      QStringLiteral("menu bob 3 777"),
      QStringLiteral("command bob 3 40001"),
      QStringLiteral("quit carol"),
      QStringLiteral("leave"),
  }));
  // The scenario ends with "leave", and packets arrive in order, so once RoomLeave is in every
  // earlier packet is too.
  ASSERT_TRUE(waitUntil([&] { return extension->ofType(wire::MessageType::RoomLeave).size() == 1; }));

  const auto own = extension->ofType(wire::MessageType::OwnState).at(0).ownState();
  ASSERT_TRUE(own);
  EXPECT_EQ(own->statusFlags, 5);
  EXPECT_EQ(own->nickname, "me");
  EXPECT_EQ(*extension->ofType(wire::MessageType::RoomEnter).at(0).singleText(), "The Lounge");

  const auto lists = extension->ofType(wire::MessageType::UserListChange);
  // Three list changes: the "users" batch, dave joining, carol quitting.
  ASSERT_EQ(lists.size(), 3u);
  const auto batch = lists[0].userListChange();
  ASSERT_TRUE(batch);
  // "alice:4:22:100" gives flags 4, age 22 and gift points 100; "bob:8" sets only the flags;
  // "carol" takes no values.
  ASSERT_EQ(batch->joinCount, 3);
  EXPECT_EQ(batch->users[0].nickname, "alice");
  EXPECT_EQ(batch->users[0].flags, 4);
  EXPECT_EQ(batch->users[0].age, 22);
  EXPECT_EQ(batch->users[0].giftPoints, 100);
  EXPECT_EQ(batch->users[1].flags, 8);
  // In "join dave 0 30 7" the last number, 7, lands in gift points, the same place as in alice's
  // entry.
  EXPECT_EQ(lists[1].userListChange()->users.at(0).giftPoints, 7);
  EXPECT_EQ(lists[2].userListChange()->departed, "carol");

  const auto said = extension->ofType(wire::MessageType::RoomText).at(0).roomText();
  EXPECT_EQ(said->nickname, "alice");
  // The spaces inside the line are kept as written.
  EXPECT_EQ(said->text, "hello   there");
  const auto speakers = extension->ofType(wire::MessageType::Speaker);
  ASSERT_EQ(speakers.size(), 2u);
  EXPECT_EQ(speakers[0].speaker()->nickname, "bob");
  // "release" turns into a Speaker packet that says nobody speaks.
  EXPECT_TRUE(speakers[1].speaker()->nobody);
  EXPECT_EQ(extension->ofType(wire::MessageType::RoomTopic).at(0).roomTopic()->topic, "Be nice");
  // The private message comes as a server line with an opening quote and no closing one.
  EXPECT_EQ(extension->serverLines(), std::vector<std::string>{"Private message from carol: \"see you"});
  const auto menu = extension->ofType(wire::MessageType::UserMenuOpen).at(0).userMenu();
  EXPECT_EQ(menu->context, 3);
  EXPECT_EQ(menu->value, 777);
  EXPECT_EQ(extension->ofType(wire::MessageType::UserMenuCommand).at(0).userMenu()->value, 40001);
  // After "leave" the simulator's own user list is empty.
  EXPECT_TRUE(sim.users().empty());  // the room was left
}

TEST_F(SimFixture, ABurstSendsNumberedLinesInOneWrite) {
  int told = 0;
  QObject::connect(&sim, &CamfrogSim::burstSent, [&told](int lines) { told = lines; });
  ASSERT_TRUE(sim.play({QStringLiteral("burst 3 alice line")}));
  ASSERT_TRUE(waitUntil([&] { return extension->ofType(wire::MessageType::RoomText).size() == 3; }));
  EXPECT_EQ(told, 3);
  const auto said = extension->ofType(wire::MessageType::RoomText);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(said[i].roomText()->nickname, "alice");
    EXPECT_EQ(said[i].roomText()->text, "line " + std::to_string(i + 1));
  }
}

// Each packet in a line of its own: "join NICK", "gone NICK", "nobody speaks" or "NICK: TEXT".
std::vector<std::string> describe(const std::vector<wire::Bytes>& packets) {
  // Packets other than list changes, room text and speaker releases add nothing.
  std::vector<std::string> out;
  for (const wire::Bytes& bytes : packets) {
    const wire::PacketView p(bytes);
    if (p.type() == wire::MessageType::UserListChange) {
      const auto change = p.userListChange();
      for (const auto& user : change->users) out.push_back("join " + std::string(user.nickname));
      if (change->departed) out.push_back("gone " + std::string(*change->departed));
    } else if (p.type() == wire::MessageType::RoomText) {
      out.push_back(std::string(p.roomText()->nickname) + ": " + std::string(p.roomText()->text));
    } else if (p.type() == wire::MessageType::Speaker && p.speaker()->nobody) {
      out.push_back("nobody speaks");
    }
  }
  return out;
}

// Trace of "churn 12" on alice, Mod, bob and carol with bob speaking: joins and departures
// alternate and packets 4, 8 and 12 are lines from alice. The departures take the user present
// longest, skipping alice and Mod, so bob, then carol, guest1 and guest2 leave. Bob, the speaker,
// is released by a Speaker packet before he goes; that packet is not one of the 12 counted. Five
// guests have joined and two have left, so guest3 to guest5 remain.
TEST_F(SimFixture, AChurnMixesJoinsDeparturesAndLines) {
  int told = 0;
  QObject::connect(&sim, &CamfrogSim::churnSent, [&told](int packets) { told = packets; });
  ASSERT_TRUE(sim.play({QStringLiteral("own 2 1 Mod"), QStringLiteral("users alice Mod bob carol"),
                        QStringLiteral("speaker bob")}));
  ASSERT_TRUE(waitUntil([&] { return extension->ofType(wire::MessageType::Speaker).size() == 1; }));
  const std::size_t before = extension->packets.size();
  ASSERT_TRUE(sim.play({QStringLiteral("churn 12 alice chat")}));
  ASSERT_TRUE(waitUntil([&] { return extension->ofType(wire::MessageType::RoomText).size() == 3; }));
  EXPECT_EQ(told, 12);
  const std::vector<wire::Bytes> churned(extension->packets.begin() + static_cast<std::ptrdiff_t>(before),
                                         extension->packets.end());
  // Every fourth packet is a line; the others a guest joining and the user
  // present longest leaving, in turn, never alice (who speaks) or Mod (the own user).
  EXPECT_EQ(describe(churned), (std::vector<std::string>{
                                   "join guest1", "nobody speaks", "gone bob", "join guest2", "alice: chat 1",
                                   "gone carol", "join guest3", "gone guest1", "alice: chat 2", "join guest4",
                                   "gone guest2", "join guest5", "alice: chat 3"}));
  std::vector<QString> left;
  for (const SimUser& user : sim.users()) left.push_back(user.nickname);
  EXPECT_EQ(left, (std::vector<QString>{"alice", "Mod", "guest3", "guest4", "guest5"}));

  // Guests are counted across steps.
  ASSERT_TRUE(sim.play({QStringLiteral("leave"), QStringLiteral("users alice Mod"), QStringLiteral("churn 3 alice x")}));
  ASSERT_TRUE(waitUntil([&] { return sim.users().size() == 3 && sim.users()[2].nickname == u"guest7"; }));
}

TEST_F(SimFixture, PausesBetweenSteps) {
  bool finished = false;
  QObject::connect(&sim, &CamfrogSim::scenarioFinished, [&finished] { finished = true; });
  ASSERT_TRUE(sim.play({QStringLiteral("server one"), QStringLiteral("wait 30"), QStringLiteral("server two")}));
  // `play` returns while the pause is pending, so the scenario is still playing right after it.
  EXPECT_TRUE(sim.playing());
  ASSERT_TRUE(waitUntil([&] { return finished; }));
  ASSERT_TRUE(waitUntil([&] { return extension->serverLines().size() == 2; }));
  EXPECT_EQ(extension->serverLines(), (std::vector<std::string>{"one", "two"}));
}

TEST_F(SimFixture, AnswersRoomServerCommands) {
  // The own user is Mod, so the answers name Mod as the one who acted.
  ASSERT_TRUE(sim.play({QStringLiteral("own 2 1 Mod"), QStringLiteral("users alice:4 bob:0 carol:0")}));
  struct Case {
    std::u16string command;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {u"/kick bob spamming", {"bob was kicked by Mod (spamming)"}},
      {u"/kick ghost", {"User not found!"}},
      {u"/punish ALICE", {"alice was punished by Mod"}},
      {u"/blockmic carol", {"carol's microphone was blocked by Mod"}},
      {u"/unblockmic carol", {"carol's microphone was unblocked by Mod"}},
      {u"/msg carol hi there", {"Private message to carol: \"hi there"}},
      {u"/ip ghost", {"User not found!"}},
      {u"/setopt talk_time 60", {"Command /setopt done."}},
      {u"/topic Fresh topic", {"Topic changed by Mod"}},
  };
  std::size_t seen = 0;
  // Each command must add exactly its expected lines, and only the lines after `seen` are
  // compared, so a missing line or an extra line fails the case.
  for (const Case& c : cases) {
    extension->sendText(c.command);
    ASSERT_TRUE(waitUntil([&] { return extension->serverLines().size() == seen + c.lines.size(); }));
    const auto lines = extension->serverLines();
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(seen), lines.end()), c.lines);
    seen = lines.size();
  }
  EXPECT_EQ(sim.findUser(QStringLiteral("bob")), nullptr);
  // "/punish ALICE" found alice whatever the case and added the punished flag to her flags 4;
  // carol's block and unblock left her flags at 0.
  EXPECT_EQ(sim.findUser(QStringLiteral("alice"))->flags, 4 | wire::user_flag::Punished);
  EXPECT_EQ(sim.findUser(QStringLiteral("carol"))->flags, 0);
  EXPECT_EQ(sim.topic(), QStringLiteral("Fresh topic"));

  // The kick took bob out of the list; the flag changes came as updates.
  const auto lists = extension->ofType(wire::MessageType::UserListChange);
  ASSERT_EQ(lists.size(), 5u);  // the batch, bob gone, three updates
  EXPECT_EQ(lists[1].userListChange()->departed, "bob");
  // The first update, after bob's departure, is alice's punishment.
  EXPECT_EQ(lists[2].userListChange()->users.at(0).flags, 4 | wire::user_flag::Punished);
  EXPECT_EQ(extension->ofType(wire::MessageType::RoomTopic).back().roomTopic()->topic, "Fresh topic");

  // "/ip" answers with four tokens, the last one an address.
  extension->sendText(u"/ip alice");
  ASSERT_TRUE(waitUntil([&] { return extension->serverLines().size() == seen + 1; }));
  const QString answer = QString::fromStdString(extension->serverLines().back());
  // Splitting on runs of spaces, commas and colons must leave exactly four tokens.
  const QStringList tokens = answer.split(QRegularExpression(QStringLiteral("[ ,:]+")), Qt::SkipEmptyParts);
  ASSERT_EQ(tokens.size(), 4) << answer.toStdString();
  EXPECT_EQ(tokens[0], QStringLiteral("User"));
  EXPECT_EQ(tokens[3].count(u'.'), 3);

  // A plain line comes back as the user's own line.
  extension->sendText(u"hello room");
  // Plain text, not a command, comes back as an OwnText packet with the same text.
  ASSERT_TRUE(waitUntil([&] { return extension->ofType(wire::MessageType::OwnText).size() == 1; }));
  EXPECT_EQ(*extension->ofType(wire::MessageType::OwnText)[0].singleText(), "hello room");
}

TEST(SimMessages, GlobalMessagesAndDemoReplies) {
  CamfrogSim::Options options;
  // With replies on, a message to a present user is answered once.
  options.replyToMessages = true;
  CamfrogSim sim(options);
  ASSERT_TRUE(sim.start());
  BareExtension extension(sim.port());
  ASSERT_TRUE(waitUntil([&] { return extension.ofType(wire::MessageType::Greeting).size() == 1; }));
  extension.send(wire::buildIdentify());
  ASSERT_TRUE(waitUntil([&] { return sim.identifyCount() == 1; }));
  ASSERT_TRUE(sim.play({QStringLiteral("users alice:0"), QStringLiteral("gm bob ow hi all"),
                        QStringLiteral("gm carol fopw to everyone")}));
  ASSERT_TRUE(waitUntil([&] { return extension.serverLines().size() == 2; }));
  // A global message comes in as a private message from its sender, whose text is what
  // `globalMessageText` builds for the group letters.
  EXPECT_EQ(extension.serverLines()[0],
            "Private message from bob: \"\r\n<b>(*) GLOBAL MESSAGE TO OPERATORS + OWNERS (*)</b>:\r\n     \"hi all");
  EXPECT_NE(extension.serverLines()[1].find("TO ALL (*)"), std::string::npos);
  EXPECT_EQ(camfrog_sim::globalMessageText(QStringLiteral("opw"), QStringLiteral("x")),
            QStringLiteral("\r\n<b>(*) GLOBAL MESSAGE TO MODERATORS (*)</b>:\r\n     \"x"));

  // The first message to a present user is answered, the second is not; nobody
  // answers for an absent one.
  extension.sendText(u"/msg alice hello");
  ASSERT_TRUE(waitUntil([&] { return extension.serverLines().size() == 4; }));
  EXPECT_EQ(extension.serverLines()[2], "Private message to alice: \"hello");
  // The reply only has to start with this prefix.
  EXPECT_EQ(extension.serverLines()[3].rfind("Private message from alice: \"", 0), 0u);
  extension.sendText(u"/msg alice again");
  extension.sendText(u"/msg ghost hi");
  // The wait stops at six lines; a second reply from alice would take index 5, so the check on
  // that line catches it.
  ASSERT_TRUE(waitUntil([&] { return extension.serverLines().size() == 6; }));
  EXPECT_EQ(extension.serverLines()[4], "Private message to alice: \"again");
  EXPECT_EQ(extension.serverLines()[5], "Private message to ghost: \"hi");
}

struct BadLine {
  const char* line;
  const char* error;
};

TEST(ScenarioFormat, ReportsTheFirstBadLineWithItsNumber) {
  const BadLine cases[] = {
      {"dance alice", "line 2: unknown step \"dance\""},
      {"own two", "line 2: the sign-on state must be a number, not \"two\""},
      {"own 2 1", "line 2: own 2 needs flags and a nickname"},
      {"users alice:x", "line 2: a user value must be a number, not \"x\""},
      {"users", "line 2: users needs at least one user"},
      {"say", "line 2: say needs a nickname"},
      {"gm bob wo hi", "line 2: gm needs a nickname and group letters (f, o, p, w in that order)"},
      {"wait -5", "line 2: a pause cannot be negative"},
      {"raw 4G", "line 2: raw needs hexadecimal byte pairs"},
      {"menu bob x 1", "line 2: the menu context must be a number, not \"x\""},
      {"burst 0 alice hi", "line 2: a burst needs at least one line"},
      {"burst 3", "line 2: burst needs a nickname"},
      {"churn -1 alice hi", "line 2: a churn needs at least one packet"},
      {"churn many alice hi", "line 2: the number of packets must be a number, not \"many\""},
      {"churn 4", "line 2: churn needs a nickname"},
  };
  for (const BadLine& c : cases) {
    const ParsedScenario parsed = parseScenario({QStringLiteral("leave"), QString::fromLatin1(c.line)});
    EXPECT_FALSE(parsed.ok()) << c.line;
    EXPECT_EQ(parsed.error, QString::fromLatin1(c.error)) << c.line;
    EXPECT_TRUE(parsed.steps.empty());
  }
}

TEST(ScenarioFormat, ReadsRawBytesAndEmptyTopics) {
  const ParsedScenario parsed =
      parseScenario({QStringLiteral("raw 43 36 0a00 0000"), QStringLiteral("topic"), QStringLiteral("  # note"),
                     QStringLiteral(""), QStringLiteral("own 0")});
  ASSERT_TRUE(parsed.ok()) << parsed.error.toStdString();
  ASSERT_EQ(parsed.steps.size(), 3u);
  // Hex pairs are read across tokens, whether written one pair each or several together, giving
  // six bytes.
  EXPECT_EQ(parsed.steps[0].raw, QByteArray("C6\x0a\0\0\0", 6));
  EXPECT_EQ(parsed.steps[1].kind, ScenarioStep::Kind::Topic);
  // "topic" without text is accepted as a topic step with empty text.
  EXPECT_TRUE(parsed.steps[1].text.isEmpty());
  EXPECT_EQ(parsed.steps[2].line, 5);
}

}  // namespace
}  // namespace camfrog_sim
