/*
 * Checks the room state's starting values and the free helpers around it. These map a reported
 * sign-on number to a state, derive the one-letter room role from user flags, compare the own
 * nickname and format the dollar-prefixed state texts. None of the helpers shares state, so each
 * case feeds its inputs straight in and compares exact strings or optionals.
 */
#include "room/room_state.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "room/plugin_state_texts.h"

namespace zorva {
namespace {

// The sign-on state starts unset, unlike the previous state, which starts as Offline. The gender
// and pro texts default to Male and No.
TEST(RoomState, StartsWithTheDocumentedValues) {
  const RoomState s;
  EXPECT_FALSE(s.signOnState.has_value());
  EXPECT_EQ(s.previousSignOnState, SignOnState::Offline);
  EXPECT_TRUE(s.ownNickname.isEmpty());
  EXPECT_EQ(s.ownStatusCode, 0);
  EXPECT_TRUE(s.statusName.isEmpty());
  EXPECT_EQ(s.genderText(), QStringLiteral("Male"));
  EXPECT_EQ(s.camfrogProText(), QStringLiteral("No"));
  EXPECT_TRUE(s.ownRoleLetter.isEmpty());
  EXPECT_TRUE(s.roomName.isEmpty());
  EXPECT_TRUE(s.topic.isEmpty());
  EXPECT_TRUE(s.speaker.isEmpty());
  EXPECT_TRUE(s.menuNickname.isEmpty());
  EXPECT_TRUE(s.menuContextValue.isEmpty());
  EXPECT_EQ(s.menuHandle, 0u);
  EXPECT_EQ(s.menuCommand, 0);
}

// A reported number with the state it should map to, or none; the text is compared only when a
// state exists.
struct SignOnCase {
  int reported;
  std::optional<SignOnState> state;
  const char* text;  // the state's text; unused without a state
};

void PrintTo(const SignOnCase& c, std::ostream* os) { *os << "reported " << c.reported; }

class SignOnStateTest : public ::testing::TestWithParam<SignOnCase> {};

TEST_P(SignOnStateTest, TheReportedNumberNamesTheStateAndOthersNone) {
  const SignOnCase& c = GetParam();
  const std::optional<SignOnState> state = signOnStateFromWire(c.reported);
  EXPECT_EQ(state, c.state);
  if (state) {
    EXPECT_EQ(signOnStateText(*state), QString::fromLatin1(c.text));
  }
}

// Only 0, 1 and 2 map to states; 3, 255 and -1 all give nullopt.
INSTANTIATE_TEST_SUITE_P(Reported, SignOnStateTest,
                         ::testing::Values(SignOnCase{0, SignOnState::Offline, "offline"},
                                           SignOnCase{1, SignOnState::LoggingIn, "logging in"},
                                           SignOnCase{2, SignOnState::Connected, "connected"},
                                           SignOnCase{3, std::nullopt, ""}, SignOnCase{255, std::nullopt, ""},
                                           SignOnCase{-1, std::nullopt, ""}));

struct RoleCase {
  int flags;
  const char* letter;
};

void PrintTo(const RoleCase& c, std::ostream* os) { *os << "flags " << c.flags; }

class RoleLetterTest : public ::testing::TestWithParam<RoleCase> {};

// 32 together with 8 gives W, 16 gives F, 8 alone gives O, and everything else gives U. 32|16
// gives F because 32 without 8 is ignored, and 4|64|1024 gives U because those bits play no part
// in the role.
TEST_P(RoleLetterTest, FollowsOwnerThenFriendThenOperator) {
  EXPECT_EQ(deriveRoleLetter(GetParam().flags), QString::fromLatin1(GetParam().letter));
}

INSTANTIATE_TEST_SUITE_P(Flags, RoleLetterTest,
                         ::testing::Values(RoleCase{0, "U"}, RoleCase{8, "O"}, RoleCase{16, "F"},
                                           RoleCase{8 | 16, "F"},  // operator and friend
                                           RoleCase{32, "U"},      // owner bit alone counts for nothing
                                           RoleCase{32 | 8, "W"}, RoleCase{32 | 8 | 16, "W"}, RoleCase{32 | 16, "F"},
                                           RoleCase{4 | 64 | 1024, "U"}));

// Leading and trailing blanks, the tab included, are dropped before comparing. Unlike the user
// list's lookup, this comparison does not fold non-ASCII letters.
TEST(OwnNickname, IgnoresSurroundingBlanksAndAsciiCaseOnly) {
  EXPECT_TRUE(sameOwnNickname(QStringLiteral(" Alice\t"), QStringLiteral("aLICE")));
  EXPECT_FALSE(sameOwnNickname(QStringLiteral("alice"), QStringLiteral("alicia")));
  // Only ASCII letters are folded.
  EXPECT_FALSE(sameOwnNickname(QString::fromUtf16(u"\u00e9ric"), QString::fromUtf16(u"\u00c9ric")));
}

// Each text is a dollar-prefixed key, an equals sign and the value; LoggingIn is written as
// connecting and Connected as online.
TEST(StateTexts, HaveTheirNamesAndLayouts) {
  EXPECT_EQ(statetext::myState(SignOnState::Offline), QStringLiteral("$MYSTATE=offline"));
  EXPECT_EQ(statetext::myState(SignOnState::LoggingIn), QStringLiteral("$MYSTATE=connecting"));
  EXPECT_EQ(statetext::myState(SignOnState::Connected), QStringLiteral("$MYSTATE=online"));
  EXPECT_EQ(statetext::myUserName(QString()), QStringLiteral("$MYUSERNAME="));
  EXPECT_EQ(statetext::myStatus(-2), QStringLiteral("$MYSTATUS=-2"));
  EXPECT_EQ(statetext::myStatusName(QStringLiteral("Away")), QStringLiteral("$MYSTATUSNAME=Away"));
  EXPECT_EQ(statetext::myGender(true), QStringLiteral("$MYGENDER=1"));
  EXPECT_EQ(statetext::myCfPro(false), QStringLiteral("$MYCFPRO=0"));
  EXPECT_EQ(statetext::myRoomStatus(QStringLiteral("U")), QStringLiteral("$MYROOMSTATUS=U"));
  EXPECT_EQ(statetext::myRoomName(QStringLiteral("Lounge")), QStringLiteral("$MYROOMNAME=Lounge"));
  EXPECT_EQ(statetext::myRoomTopic(QStringLiteral("hi")), QStringLiteral("$MYROOMTOPIC=hi"));
  EXPECT_EQ(statetext::speaker(QStringLiteral("bob")), QStringLiteral("$SPEAKER=bob"));
  // The nickname and the text are joined by a colon, and the text keeps its own colons.
  EXPECT_EQ(statetext::txt(QStringLiteral("bob"), QStringLiteral("a:b")), QStringLiteral("$TXT=bob:a:b"));
  EXPECT_EQ(statetext::srv(QStringLiteral("line")), QStringLiteral("$SRV=line"));
  // The handle is written as a signed 32-bit number: 4000000000 minus 4294967296 gives -294967296,
  // 0x7FFFFFFF stays 2147483647, and 0x80000000 becomes -2147483648.
  EXPECT_EQ(statetext::menuOpen(QStringLiteral("3"), 4000000000u, QStringLiteral("bob")),
            QStringLiteral("$MENUOPEN=3:-294967296:bob"));
  EXPECT_EQ(statetext::menuOpen(QStringLiteral("3"), 0x7FFFFFFFu, QStringLiteral("bob")),
            QStringLiteral("$MENUOPEN=3:2147483647:bob"));
  EXPECT_EQ(statetext::menuOpen(QStringLiteral("3"), 0x80000000u, QStringLiteral("bob")),
            QStringLiteral("$MENUOPEN=3:-2147483648:bob"));
  EXPECT_EQ(statetext::menuClick(QStringLiteral("0"), 40101, QStringLiteral("bob")),
            QStringLiteral("$MENUCLICK=0:40101:bob"));
  // true selects $JOIN$ADD and false selects $JOIN$UPDATE. The nickname and the four numbers
  // follow, separated by single spaces.
  EXPECT_EQ(statetext::join(true, QStringLiteral("bob"), 2056, 25, 7, 3), QStringLiteral("$JOIN$ADD=bob 2056 25 7 3"));
  EXPECT_EQ(statetext::join(false, QStringLiteral("bob"), 0, 0, 0, 1), QStringLiteral("$JOIN$UPDATE=bob 0 0 0 1"));
  EXPECT_EQ(statetext::quit(QStringLiteral("bob")), QStringLiteral("$QUIT=bob"));
}

}  // namespace
}  // namespace zorva
