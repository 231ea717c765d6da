/*
 * Checks how the connection panel reflects the user's own status code, and how the panel's
 * one-line markup helpers build their text. Each status code goes through refreshOwnStatus on a
 * fresh panel whose busy animation is switched on first. That way the test sees both what the code
 * writes into ownStatus and whether it stops the animation. The line helpers are free functions
 * that return markup strings. Their output is compared exactly, including the seventy-pixel
 * indent, the escaping of room text and the percent-encoding of names inside link addresses.
 */
#include "room/connection_panel.h"

#include <gtest/gtest.h>

#include <ostream>

namespace zorva {
namespace {

// One row of the status table: the code given to refreshOwnStatus, and the name, entry state,
// picture and animation outcome it must produce.
struct StatusCase {
  int code;
  const char* name;
  bool enabled;
  bool stopsAnimation;
  const char* picture;
};

// Lets gtest name a failing parameter by its code instead of dumping the struct's bytes.
void PrintTo(const StatusCase& c, std::ostream* os) { *os << "code " << c.code; }

class RefreshOwnStatusTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(RefreshOwnStatusTest, ShowsTheCodesNameEntriesAndPicture) {
  const StatusCase& c = GetParam();
  ConnectionPanel panel;
  // Started beforehand so that a code which leaves the animation alone reads back as true, and one
  // that stops it reads back as false.
  panel.busyAnimation = true;
  refreshOwnStatus(c.code, panel);
  const QString name = QString::fromLatin1(c.name);
  EXPECT_EQ(panel.ownStatus.name, name);
  EXPECT_EQ(panel.ownStatus.entriesEnabled, c.enabled);
  EXPECT_EQ(panel.ownStatus.picture, QString::fromLatin1(c.picture));
  EXPECT_EQ(panel.ownStatus.menuCaption, QStringLiteral("My Status: ") + name);
  EXPECT_EQ(panel.ownStatus.hint, QStringLiteral("Camfrog status: ") + name);
  EXPECT_EQ(panel.busyAnimation, !c.stopsAnimation);
}

// Codes 0 to 4 enable the entries and stop the animation. Codes -2 and -1 disable the entries and
// reuse the Online picture, and only -2 leaves a running animation running.
INSTANTIATE_TEST_SUITE_P(Codes, RefreshOwnStatusTest,
                         ::testing::Values(StatusCase{0, "Online", true, true, "Online"},
                                           StatusCase{1, "Away", true, true, "Away"},
                                           StatusCase{2, "Busy", true, true, "Busy"},
                                           StatusCase{3, "Privacy", true, true, "Privacy"},
                                           StatusCase{4, "Invisible", true, true, "Invisible"},
                                           StatusCase{-2, "Connecting", false, false, "Online"},
                                           StatusCase{-1, "Offline", false, true, "Online"}));

// A fresh panel's animation is off, and code -2 must not switch it on.
TEST(RefreshOwnStatus, ConnectingLeavesAStoppedAnimationStopped) {
  ConnectionPanel panel;
  refreshOwnStatus(-2, panel);
  EXPECT_FALSE(panel.busyAnimation);
}

// Code 7 is outside the table: after applying 1 and turning the animation on, both the Away name
// and the running animation must still hold.
TEST(RefreshOwnStatus, UnknownCodeChangesNothing) {
  ConnectionPanel panel;
  refreshOwnStatus(1, panel);
  panel.busyAnimation = true;
  refreshOwnStatus(7, panel);
  EXPECT_EQ(panel.ownStatus.name, QStringLiteral("Away"));
  EXPECT_TRUE(panel.busyAnimation);
}

TEST(PanelLines, CaptionedValuesStartAtTheSeventyPixelIndent) {
  EXPECT_EQ(panel::statusLine(QStringLiteral("Away")), QStringLiteral("Status: <ind x=\"70\">Away</ind>"));
  EXPECT_EQ(panel::genderLine(QStringLiteral("Female")), QStringLiteral("Gender: <ind x=\"70\">Female</ind>"));
  EXPECT_EQ(panel::camfrogProLine(QStringLiteral("Yes")), QStringLiteral("Camfrog Pro: <ind x=\"70\">Yes</ind>"));
  EXPECT_EQ(panel::userCountLine(12), QStringLiteral("Users: <ind x=\"70\">12</ind>"));
  // An empty speaker or room name is shown as an italic None; for the room, the link base is then
  // ignored.
  EXPECT_EQ(panel::speakingLine(QString()), QStringLiteral("Speaking: <ind x=\"70\"><i>None</i></ind>"));
  EXPECT_EQ(panel::speakingLine(QStringLiteral("bob")), QStringLiteral("Speaking: <ind x=\"70\">bob</ind>"));
  EXPECT_EQ(panel::roomLine(QString(), QStringLiteral("https://x")),
            QStringLiteral("Room: <ind x=\"70\"><i>None</i></ind>"));
}

// The nickname is appended to the base after a slash. The room name goes under room-info with
// spaces and quotes percent-encoded as %20 and %22, while the visible text escapes the quote as
// &quot;.
TEST(PanelLines, LinksEncodeTheNameSoItCannotLeaveTheAddress) {
  EXPECT_EQ(panel::nicknameLine(QStringLiteral("bob"), QStringLiteral("https://profile.example")),
            QStringLiteral("Nickname: <ind x=\"70\"><a href=\"https://profile.example/bob\">bob</a></ind>"));
  EXPECT_EQ(panel::roomLine(QStringLiteral("My \"Room\""), QStringLiteral("https://chat.example")),
            QStringLiteral("Room: <ind x=\"70\"><a href=\"https://chat.example/room-info/My%20%22Room%22\">My "
                           "&quot;Room&quot;</a></ind>"));
}

// Markup in a topic or a speaker name is escaped, so angle brackets, quotes and ampersands reach
// the panel as entities rather than as tags.
TEST(PanelLines, RoomTextIsShownAsTextNotMarkup) {
  EXPECT_EQ(panel::topicLine(QStringLiteral("<a href=\"file:///etc\">click</a> & <b>")),
            QStringLiteral("<p align=\"left\"><small>&lt;a href=&quot;file:///etc&quot;&gt;click&lt;/a&gt; &amp; "
                           "&lt;b&gt;</small></p>"));
  EXPECT_EQ(panel::speakingLine(QStringLiteral("<i>x")), QStringLiteral("Speaking: <ind x=\"70\">&lt;i&gt;x</ind>"));
}

TEST(PanelLines, StateAndNoticeLines) {
  EXPECT_EQ(panel::idleStateLine(), QStringLiteral("<p align=\"center\"><b>Zorva is idle</b></p>"));
  EXPECT_EQ(panel::readyStateLine(), QStringLiteral("<p align=\"center\"><b>Zorva is ready</b></p>"));
  EXPECT_EQ(panel::connectingStateLine(), QStringLiteral("<p align=\"center\"><b>Connecting...</b></p>"));
  // The offline notice bolds the state text it is given, while the logging-in notice shows it
  // plain and follows it with a period.
  EXPECT_EQ(panel::offlineNotice(QStringLiteral("offline")),
            QStringLiteral("<p align=\"center\">Camfrog is now <b>offline</b><br>Please sign on your Camfrog client "
                           "or exit Zorva.</p>"));
  EXPECT_EQ(panel::loggingInNotice(QStringLiteral("logging in")),
            QStringLiteral("<p align=\"center\">Camfrog is now logging in.<br>Please wait...</p>"));
  EXPECT_EQ(panel::topicLine(QStringLiteral("Welcome")),
            QStringLiteral("<p align=\"left\"><small>Welcome</small></p>"));
  // An empty topic yields an empty string, not an empty paragraph.
  EXPECT_TRUE(panel::topicLine(QString()).isEmpty());
}

}  // namespace
}  // namespace zorva
