/*
 * Feeds wire packets built with the codec helpers into the inbound dispatcher through
 * DispatchFixture. Each test checks what a packet leaves behind: the ordered journal in rec of
 * plugin texts, events, page switches and log lines, plus the session state, the connection
 * panel's lines and the user list. Tests call clearRecords() after setup so the journal holds only
 * the packets under test. They set event fields beforehand to show which fields a dispatch resets.
 */
#include "app/inbound_dispatch.h"

#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "link/wire_codec.h"
#include "support/dispatch_recorder.h"

namespace zorva {
namespace {

using testing::DispatchFixture;
using wire::MessageType;

// One user-list record; gift points default to 0.
wire::UserRecord user(std::string_view nick, std::uint16_t flags, std::uint8_t age, std::uint16_t gift = 0) {
  return wire::UserRecord{nick, flags, age, gift};
}

// One users-present packet holding the records in the given order.
wire::Bytes usersPresent(std::vector<wire::UserRecord> users) { return wire::buildUsersPresent(users); }

class DispatchTest : public ::testing::Test, public DispatchFixture {
 protected:
  // Sends sign-on state 2, which these tests treat as connected, with the given flags and
  // nickname.
  void connect(std::uint8_t flags = 1, std::string_view nick = "Me") { feed(wire::buildOwnState(2, flags, nick)); }
  void enterRoom(std::string_view room = "Lounge") { feed(wire::buildTextPacket(MessageType::RoomEnter, room)); }
};

// --- OwnState ------------------------------------------------------------------

TEST_F(DispatchTest, ConnectedWithOnlineAndAwayTellsBothPairsAndEndsAway) {
  // Set beforehand to show that onConnect is raised with REASON cleared.
  event.REASON = QStringLiteral("old");
  // With flags 1|4 the status is told twice, first as 0 Online and then as 1 Away, and Away is
  // what the state and panel keep.
  connect(1 | 4, "Me");
  EXPECT_EQ(rec.journal, (QStringList{
                             "plugin $MYSTATE=online",
                             "page operator",
                             "event onConnect TARGET= REASON= JoinCount=0",
                             "plugin $MYUSERNAME=Me",
                             "plugin $MYSTATUS=0",
                             "plugin $MYSTATUSNAME=Online",
                             "plugin $MYSTATUS=1",
                             "plugin $MYSTATUSNAME=Away",
                             "plugin $MYGENDER=0",
                             "plugin $MYCFPRO=0",
                         }));
  EXPECT_EQ(state.signOnState, SignOnState::Connected);
  EXPECT_EQ(state.previousSignOnState, SignOnState::Connected);
  EXPECT_EQ(state.ownStatusCode, 1);
  EXPECT_EQ(state.statusName, QStringLiteral("Away"));
  EXPECT_EQ(panel.ownStatus.name, QStringLiteral("Away"));
  EXPECT_TRUE(panel.ownStatus.entriesEnabled);
  EXPECT_EQ(panel.stateLine, QStringLiteral("<p align=\"center\"><b>Zorva is ready</b></p>"));
  EXPECT_EQ(panel.nicknameOrNoticeLine,
            QStringLiteral("Nickname: <ind x=\"70\"><a href=\"https://profile.test/Me\">Me</a></ind>"));
  EXPECT_EQ(panel.statusLine, QStringLiteral("Status: <ind x=\"70\">Away</ind>"));
  EXPECT_EQ(panel.genderLine, QStringLiteral("Gender: <ind x=\"70\">Male</ind>"));
  EXPECT_EQ(panel.camfrogProLine, QStringLiteral("Camfrog Pro: <ind x=\"70\">No</ind>"));
  EXPECT_EQ(panel.roomLine, QStringLiteral("Room: <ind x=\"70\"><i>None</i></ind>"));
  EXPECT_EQ(panel.speakingLine, QStringLiteral("Speaking: <ind x=\"70\"><i>None</i></ind>"));
  EXPECT_EQ(panel.tabPicture, ConnectionPanel::TabPicture::Male);
  EXPECT_TRUE(panel.moderationTabsEnabled);
  EXPECT_EQ(panel.pagerPage, ConnectionPanel::Page::Camfrog);
}

TEST_F(DispatchTest, ConnectedFemaleWithCamfrogPro) {
  connect(16 | 32 | 64);
  EXPECT_TRUE(rec.texts.contains(QStringLiteral("$MYGENDER=1")));
  EXPECT_TRUE(rec.texts.contains(QStringLiteral("$MYCFPRO=1")));
  EXPECT_EQ(state.statusName, QStringLiteral("Privacy"));
  EXPECT_EQ(state.ownStatusCode, 3);
  EXPECT_EQ(panel.camfrogProLine, QStringLiteral("Camfrog Pro: <ind x=\"70\">Yes</ind>"));
  EXPECT_EQ(panel.genderLine, QStringLiteral("Gender: <ind x=\"70\">Female</ind>"));
  EXPECT_EQ(panel.tabPicture, ConnectionPanel::TabPicture::Female);
}

TEST_F(DispatchTest, TwoConnectedStatesRaiseOnConnectOnceButResetTheRoomLines) {
  connect();
  enterRoom();
  // A second connected state with flags 8 changes the status to Invisible. It raises no second
  // onConnect or operator page, and it resets the panel's room line while the state keeps the room
  // name.
  connect(8);
  EXPECT_EQ(rec.events.count(QStringLiteral("onConnect")), 1);
  EXPECT_EQ(rec.journal.count(QStringLiteral("page operator")), 1);
  EXPECT_EQ(state.roomName, QStringLiteral("Lounge"));
  EXPECT_EQ(panel.roomLine, QStringLiteral("Room: <ind x=\"70\"><i>None</i></ind>"));
  EXPECT_EQ(state.statusName, QStringLiteral("Invisible"));
}

TEST_F(DispatchTest, SigningOffTellsTheEmptyIdentityAndKeepsTheRoom) {
  connect(1 | 32 | 64);
  enterRoom();
  feed(wire::buildSpeakerNobody());
  event.TARGET = QStringLiteral("someone");
  event.REASON = QStringLiteral("spam");
  clearRecords();
  // Set to show that going offline stops the busy animation.
  panel.busyAnimation = true;
  // State 0 is offline. The identity variables are emptied and $MYSTATUS becomes -1, the
  // connection page is shown, and onDisconnect is raised with TARGET and REASON cleared, yet the
  // room name survives.
  feed(wire::buildOwnState(0, 0, ""));
  EXPECT_EQ(rec.journal, (QStringList{
                             "plugin $MYSTATE=offline",
                             "plugin $MYUSERNAME=",
                             "plugin $MYSTATUSNAME=",
                             "plugin $MYSTATUS=-1",
                             "plugin $MYGENDER=0",
                             "plugin $MYCFPRO=0",
                             "page connection",
                             "plugin $SPEAKER=",
                             "event onDisconnect TARGET= REASON= JoinCount=0",
                         }));
  EXPECT_EQ(state.roomName, QStringLiteral("Lounge"));
  EXPECT_TRUE(state.ownNickname.isEmpty());
  EXPECT_EQ(state.statusName, QStringLiteral("Offline"));
  EXPECT_FALSE(state.female);
  EXPECT_EQ(state.previousSignOnState, SignOnState::Offline);
  EXPECT_EQ(panel.stateLine, QStringLiteral("<p align=\"center\"><b>Zorva is idle</b></p>"));
  const QString notice = QStringLiteral(
      "<p align=\"center\">Camfrog is now <b>offline</b><br>Please sign on your Camfrog client or exit Zorva.</p>");
  EXPECT_EQ(panel.nicknameOrNoticeLine, notice);
  EXPECT_EQ(panel.roomLine, notice);
  EXPECT_TRUE(panel.statusLine.isEmpty() && panel.genderLine.isEmpty() && panel.camfrogProLine.isEmpty());
  EXPECT_TRUE(panel.speakingLine.isEmpty());
  EXPECT_EQ(panel.tabPicture, ConnectionPanel::TabPicture::Disconnected);
  EXPECT_FALSE(panel.moderationTabsEnabled);
  EXPECT_EQ(panel.ownStatus.name, QStringLiteral("Offline"));
  EXPECT_FALSE(panel.busyAnimation);

  // Connecting again raises onConnect again.
  clearRecords();
  connect();
  EXPECT_EQ(rec.events, QStringList{"onConnect"});
}

TEST_F(DispatchTest, LoggingInRaisesNothingAndKeepsTheBusyAnimation) {
  connect();
  clearRecords();
  panel.busyAnimation = true;
  // State 1 is logging in: $MYSTATUS is -2, no event is raised and the busy animation keeps
  // running.
  feed(wire::buildOwnState(1, 0, ""));
  EXPECT_EQ(rec.journal,
            (QStringList{"plugin $MYSTATE=connecting", "plugin $MYSTATUS=-2", "page connection", "plugin $SPEAKER="}));
  EXPECT_EQ(state.signOnState, SignOnState::LoggingIn);
  // previousSignOnState now holds LoggingIn, so the next connected state counts as a new
  // connection.
  EXPECT_EQ(state.previousSignOnState, SignOnState::LoggingIn);
  EXPECT_EQ(panel.stateLine, QStringLiteral("<p align=\"center\"><b>Connecting...</b></p>"));
  EXPECT_EQ(panel.roomLine, QStringLiteral("<p align=\"center\">Camfrog is now logging in.<br>Please wait...</p>"));
  EXPECT_EQ(panel.ownStatus.name, QStringLiteral("Connecting"));
  EXPECT_FALSE(panel.ownStatus.entriesEnabled);
  EXPECT_TRUE(panel.busyAnimation);
  // Logging in counts as leaving the connected state.
  clearRecords();
  connect();
  EXPECT_EQ(rec.events, QStringList{"onConnect"});
}

TEST_F(DispatchTest, UnknownSignOnStateAndUnknownTypesAreIgnored) {
  // State 3 is not a state the dispatcher knows, so nothing is told or stored.
  feed(wire::buildOwnState(3, 0, ""));
  // A packet of type 13 with one item is ignored like any type the dispatcher doesn't handle.
  wire::PacketWriter other(13u);
  feed(other.item(0, "x").finish());
  wire::Bytes truncated = wire::buildTextPacket(MessageType::RoomEnter, "Lounge");
  // Cutting two bytes off a valid room-enter packet makes it unreadable, and the whole packet is
  // dropped.
  truncated.resize(truncated.size() - 2);
  feed(truncated);
  EXPECT_TRUE(rec.journal.isEmpty());
  EXPECT_FALSE(state.signOnState.has_value());
  EXPECT_TRUE(state.roomName.isEmpty());
}

// --- Room entry, leave, speaker, topic ----------------------------------------------

TEST_F(DispatchTest, EnteringAndLeavingTellsAndLogsInOrder) {
  // Turns room logging on, so log lines show up in the journal as "log [folder] room|nick|text",
  // with the nick empty for the program's own lines.
  rec.logRoomValue = true;
  connect();
  event.TARGET = QStringLiteral("x");
  clearRecords();
  enterRoom("Lounge");
  // Entering tells the role letter U before the room name, then the #ROOMENTER text and the event,
  // and last the log line.
  EXPECT_EQ(rec.journal, (QStringList{
                             "plugin $MYROOMSTATUS=U",
                             "plugin $MYROOMNAME=Lounge",
                             "plugin #ROOMENTER",
                             "event onRoomEnter TARGET= REASON= JoinCount=0",
                             "log [/logs] Lounge||Connected to room \"Lounge\".",
                         }));
  EXPECT_EQ(panel.roomLine,
            QStringLiteral("Room: <ind x=\"70\"><a href=\"https://chat.test/room-info/Lounge\">Lounge</a></ind>"));

  feed(usersPresent({user("bob", 0, 30)}));
  feed(wire::buildTextPacket(MessageType::Speaker, "bob"));
  feed(wire::buildTopic("Welcome"));
  clearRecords();
  // Leaving logs first, while the room name is still known, then empties the room variables.
  // onRoomLeave is raised with JoinCount 1, left from bob's one-record join.
  feed(wire::buildRoomLeave());
  EXPECT_EQ(rec.journal, (QStringList{
                             "log [/logs] Lounge||Disconnected from room.",
                             "plugin $MYROOMSTATUS=",
                             "plugin $MYROOMNAME=",
                             "plugin $SPEAKER=",
                             "plugin #ROOMLEAVE",
                             "event onRoomLeave TARGET= REASON= JoinCount=1",
                         }));
  EXPECT_TRUE(state.roomName.isEmpty() && state.topic.isEmpty() && state.speaker.isEmpty());
  // The role letter is kept across the leave, while the user list is emptied.
  EXPECT_EQ(state.ownRoleLetter, QStringLiteral("U"));
  EXPECT_EQ(users.count(), 0);
  EXPECT_TRUE(users.nicknames().isEmpty());
  EXPECT_EQ(panel.roomLine, QStringLiteral("Room: <ind x=\"70\"><i>None</i></ind>"));
  EXPECT_TRUE(panel.speakingLine.isEmpty() && panel.userCountLine.isEmpty() && panel.topicLine.isEmpty());
}

TEST_F(DispatchTest, SpeakerTakesAndReleasesTheMicrophone) {
  rec.logRoomValue = true;
  enterRoom();
  clearRecords();
  feed(wire::buildTextPacket(MessageType::Speaker, "bob"));
  // Releasing names the previous speaker as the TARGET of onRelease.
  feed(wire::buildSpeakerNobody());
  EXPECT_EQ(rec.journal, (QStringList{
                             "plugin $SPEAKER=bob",
                             "event onTalk TARGET=bob REASON= JoinCount=0",
                             "log [/logs] Lounge||Speaking > \"bob\"",
                             "plugin $SPEAKER=",
                             "event onRelease TARGET=bob REASON= JoinCount=0",
                             "log [/logs] Lounge||Speaking > Empty",
                         }));
  EXPECT_TRUE(state.speaker.isEmpty());
  EXPECT_EQ(panel.speakingLine, QStringLiteral("Speaking: <ind x=\"70\"><i>None</i></ind>"));
}

TEST_F(DispatchTest, TopicSetEmptiedOrLeftAloneAndAlwaysLogged) {
  rec.logRoomValue = true;
  enterRoom();
  clearRecords();
  feed(wire::buildTopic("Be nice"));
  EXPECT_EQ(state.topic, QStringLiteral("Be nice"));
  EXPECT_EQ(panel.topicLine, QStringLiteral("<p align=\"left\"><small>Be nice</small></p>"));
  // An unchanged-topic packet keeps the topic and its panel line but still writes an empty log
  // line.
  feed(wire::buildTopicUnchanged());
  EXPECT_EQ(state.topic, QStringLiteral("Be nice"));
  EXPECT_EQ(panel.topicLine, QStringLiteral("<p align=\"left\"><small>Be nice</small></p>"));
  // An empty topic is told as "$MYROOMTOPIC=" and logged as empty, and the panel line is cleared.
  feed(wire::buildTopic(""));
  EXPECT_TRUE(state.topic.isEmpty());
  EXPECT_TRUE(panel.topicLine.isEmpty());
  EXPECT_EQ(rec.journal, (QStringList{
                             "plugin $MYROOMTOPIC=Be nice",
                             "log [/logs] Lounge||Room Topic > Be nice",
                             "log [/logs] Lounge||",
                             "plugin $MYROOMTOPIC=",
                             "log [/logs] Lounge||Room Topic is empty.",
                         }));
}

// --- Lines -----------------------------------------------------------------------

TEST_F(DispatchTest, RoomTextOwnTextAndServerOutput) {
  rec.logRoomValue = true;
  connect(1, "Me");
  enterRoom();
  clearRecords();
  // Room text is logged before it is told. Own text is told with the own nickname and logged
  // after. Server output goes to the server window first, then to $SRV and then to the log.
  feed(wire::buildRoomText("bob", "hi all"));
  feed(wire::buildTextPacket(MessageType::OwnText, "hello bob"));
  feed(wire::buildTextPacket(MessageType::ServerOutput, "Private message from bob: \"hey\""));
  EXPECT_EQ(rec.journal, (QStringList{
                             "log [/logs] Lounge|bob|hi all",
                             "plugin $TXT=bob:hi all",
                             "plugin $TXT=Me:hello bob",
                             "log [/logs] Lounge|Me|hello bob",
                             "server Private message from bob: \"hey\"",
                             "plugin $SRV=Private message from bob: \"hey\"",
                             "log [/logs] Lounge||Server Output > Private message from bob: \"hey\"",
                         }));
}

// Another user's line with a keyword raises onKeyword once, after the line is
// logged and told, with the speaker as TARGET; the user's own lines never do.
TEST_F(DispatchTest, AKeywordInAnotherUsersLineRaisesOnKeyword) {
  // Logging is off here, so the journal shows only texts and events.
  rec.keywordsValue = QStringLiteral("pizza, free nitro");
  connect(1, "Me");
  enterRoom();
  clearRecords();
  // This line holds both keywords yet raises one event, naming pizza, the first keyword of the
  // list. "two pizzas" raises none, because "pizzas" is not taken as the keyword.
  feed(wire::buildRoomText("bob", "free nitro and pizza"));
  feed(wire::buildRoomText("bob", "two pizzas"));
  feed(wire::buildTextPacket(MessageType::OwnText, "pizza for me"));
  // The nickname "me" differs from the own "Me" only in case and is treated as the user's own, so
  // no event is raised.
  feed(wire::buildRoomText("me", "pizza again"));
  EXPECT_EQ(rec.journal, (QStringList{
                             "plugin $TXT=bob:free nitro and pizza",
                             "event onKeyword TARGET=bob REASON= JoinCount=0 keyword=pizza",
                             "plugin $TXT=bob:two pizzas",
                             "plugin $TXT=Me:pizza for me",
                             "plugin $TXT=me:pizza again",
                         }));
}

TEST_F(DispatchTest, NothingIsLoggedWithoutARoomOrWithLoggingOff) {
  rec.logRoomValue = true;
  // Before any room is entered nothing is logged, even with logging on, though $SRV is still told.
  feed(wire::buildTextPacket(MessageType::ServerOutput, "welcome"));
  feed(wire::buildRoomText("bob", "hi"));
  feed(usersPresent({user("bob", 0, 30)}));
  EXPECT_TRUE(rec.logLines.isEmpty());
  EXPECT_EQ(rec.texts.count(QStringLiteral("$SRV=welcome")), 1);

  // With logging off, nothing is logged inside a room either.
  rec.logRoomValue = false;
  enterRoom();
  feed(wire::buildRoomText("bob", "hi"));
  feed(wire::buildRoomLeave());
  EXPECT_TRUE(rec.logLines.isEmpty());
}

// --- Users ------------------------------------------------------------------------

TEST_F(DispatchTest, ThreeJoinsRaiseThreeOnJoinWithCountThree) {
  rec.logRoomValue = true;
  connect(1, "Me");
  enterRoom();
  clearRecords();
  // JoinCount is the number of records in the packet, so each of the three onJoin events carries
  // 3. Each record is told as "nick flags age gift count".
  feed(usersPresent({user("alice", 4, 22, 5), user("bob", 8, 31), user("carol", 2048, 17, 1)}));
  EXPECT_EQ(rec.journal, (QStringList{
                             "plugin $JOIN$ADD=alice 4 22 5 3",
                             "event onJoin TARGET=alice REASON= JoinCount=3",
                             "log [/logs] Lounge||Join: alice (Age:22, Gift points:5, Flags:4, Count:3)",
                             "plugin $JOIN$ADD=bob 8 31 0 3",
                             "event onJoin TARGET=bob REASON= JoinCount=3",
                             "log [/logs] Lounge||Join: bob (Age:31, Gift points:0, Flags:8, Count:3)",
                             "plugin $JOIN$ADD=carol 2048 17 1 3",
                             "event onJoin TARGET=carol REASON= JoinCount=3",
                             "log [/logs] Lounge||Join: carol (Age:17, Gift points:1, Flags:2048, Count:3)",
                         }));
  EXPECT_EQ(users.nicknames(), (QStringList{"alice", "bob", "carol"}));
  EXPECT_EQ(panel.userCountLine, QStringLiteral("Users: <ind x=\"70\">3</ind>"));
}

TEST_F(DispatchTest, AListedUserIsUpdatedWithoutAnEvent) {
  feed(usersPresent({user("Alice", 4, 22)}));
  event.TARGET = QStringLiteral("kept");
  clearRecords();
  // A known nickname, matched without regard to case, is updated in place: the stored spelling
  // "Alice" stays and the flags become 4|64 = 68. No onJoin is raised, so TARGET keeps its value.
  feed(usersPresent({user("ALICE", 4 | 64, 23, 9)}));
  EXPECT_EQ(rec.journal, QStringList{"plugin $JOIN$UPDATE=ALICE 68 23 9 1"});
  EXPECT_EQ(event.TARGET, QStringLiteral("kept"));
  ASSERT_EQ(users.count(), 1);
  EXPECT_EQ(users.records()[0].nickname, QStringLiteral("Alice"));
  EXPECT_EQ(users.records()[0].flags, 68);
  EXPECT_EQ(users.records()[0].age, 23);
  EXPECT_EQ(users.records()[0].giftPoints, 9);
}

TEST_F(DispatchTest, TheOwnRecordSetsTheRoleLetterBeforeTheJoinText) {
  connect(1, "Me");
  enterRoom();
  clearRecords();
  // " me", with its leading blank, is taken as the own record. $MYROOMSTATUS is told before the
  // join text, and flags 40 give the letter W.
  feed(usersPresent({user(" me", 32 | 8, 40)}));
  EXPECT_EQ(rec.texts.mid(0, 2), (QStringList{"$MYROOMSTATUS=W", "$JOIN$ADD= me 40 40 0 1"}));
  EXPECT_EQ(state.ownRoleLetter, QStringLiteral("W"));
  clearRecords();
  // The own record's update sets the letter again, here F for flags 24, again before the update
  // text.
  feed(usersPresent({user(" ME", 8 | 16, 40)}));
  EXPECT_EQ(rec.texts, (QStringList{"$MYROOMSTATUS=F", "$JOIN$UPDATE= ME 24 40 0 1"}));
}

TEST_F(DispatchTest, ADepartureRemovesAListedUserAndIgnoresAnUnknownOne) {
  rec.logRoomValue = true;
  enterRoom();
  feed(usersPresent({user("alice", 0, 22), user("bob", 0, 30)}));
  clearRecords();
  // An unknown nickname leaves the journal, the user count and JoinCount untouched.
  feed(wire::buildUserGone("nobody"));
  EXPECT_TRUE(rec.journal.isEmpty());
  EXPECT_EQ(panel.userCountLine, QStringLiteral("Users: <ind x=\"70\">2</ind>"));
  EXPECT_EQ(event.JoinCount, 0);

  // Removal matches without regard to case; $QUIT and onQuit use the packet's spelling "ALICE".
  feed(wire::buildUserGone("ALICE"));
  EXPECT_EQ(rec.journal, (QStringList{"plugin $QUIT=ALICE", "event onQuit TARGET=ALICE REASON= JoinCount=0",
                                      "log [/logs] Lounge||Quit: ALICE"}));
  EXPECT_EQ(users.nicknames(), QStringList{"bob"});
  EXPECT_EQ(panel.userCountLine, QStringLiteral("Users: <ind x=\"70\">1</ind>"));
}

TEST_F(DispatchTest, AUserListWithoutRecordsOnlyRefreshesTheCount) {
  feed(usersPresent({user("alice", 0, 22)}));
  clearRecords();
  wire::PacketWriter odd(MessageType::UserListChange);
  feed(odd.itemByte(0, 1).item(1, std::string_view("\x05\x00", 2)).finish());  // item 1 not 4 bytes long
  EXPECT_TRUE(rec.journal.isEmpty());
  EXPECT_EQ(event.JoinCount, 0);
  EXPECT_EQ(users.count(), 1);
  EXPECT_EQ(panel.userCountLine, QStringLiteral("Users: <ind x=\"70\">1</ind>"));
}

// --- Client user menu ---------------------------------------------------------------

struct MenuCase {
  // The rightclick setting, whether the main window is hidden, the menu handle from the packet,
  // and whether the menu must be built.
  int rightclick;
  bool hidden;
  std::int32_t handle;
  bool builds;
};

void PrintTo(const MenuCase& c, std::ostream* os) {
  *os << "rightclick " << c.rightclick << (c.hidden ? " hidden" : " shown") << " handle " << c.handle;
}

class MenuOpenTest : public DispatchTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuOpenTest, BuildsTheClientMenuAccordingToRightclick) {
  const MenuCase& c = GetParam();
  rec.rightclickValue = c.rightclick;
  rec.hidden = c.hidden;
  feed(wire::buildUserMenu(MessageType::UserMenuOpen, "bob", 7, c.handle));
  // The nickname request and the $MENUOPEN text, with context value 7, come first in every case.
  QStringList expected{"nickname bob", QStringLiteral("plugin $MENUOPEN=7:%1:bob").arg(c.handle)};
  if (c.builds) expected.append(QStringLiteral("build menu %1 bob").arg(c.handle));
  EXPECT_EQ(rec.journal, expected);
  EXPECT_EQ(state.menuNickname, QStringLiteral("bob"));
  EXPECT_EQ(state.menuContextValue, QStringLiteral("7"));
  EXPECT_EQ(state.menuHandle, static_cast<quint32>(c.handle));
}

// Rightclick 0 and 3 never build the menu, 1 builds it only while the main window is hidden, and 2
// builds it whether shown or hidden. A handle of 0 never builds.
INSTANTIATE_TEST_SUITE_P(Rightclick, MenuOpenTest,
                         ::testing::Values(MenuCase{0, true, 555, false}, MenuCase{1, false, 555, false},
                                           MenuCase{1, true, 555, true}, MenuCase{1, true, 0, false},
                                           MenuCase{2, false, 555, true}, MenuCase{2, true, 555, true},
                                           MenuCase{2, false, 0, false}, MenuCase{3, true, 555, false}));

struct CommandCase {
  std::int32_t id;
  bool handled;
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << "id " << c.id; }

class MenuCommandTest : public DispatchTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(MenuCommandTest, HandsOnlyTheProgramsRangeToTheCommandHandler) {
  const CommandCase& c = GetParam();
  feed(wire::buildUserMenu(MessageType::UserMenuCommand, "bob", 0, c.id));
  // The nickname request, the $MENUCLICK text and menuCommand are set for every id.
  QStringList expected{"nickname bob", QStringLiteral("plugin $MENUCLICK=0:%1:bob").arg(c.id)};
  if (c.handled) expected.append(QStringLiteral("command bob %1").arg(c.id));
  EXPECT_EQ(rec.journal, expected);
  EXPECT_EQ(state.menuCommand, c.id);
}

// Only ids from 40000 through 41000, both included, reach the command handler.
INSTANTIATE_TEST_SUITE_P(Identifiers, MenuCommandTest,
                         ::testing::Values(CommandCase{39999, false}, CommandCase{40000, true},
                                           CommandCase{40905, true}, CommandCase{41000, true},
                                           CommandCase{41001, false}, CommandCase{-40000, false}));

}  // namespace
}  // namespace zorva
