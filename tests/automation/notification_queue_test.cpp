/*
 * Exercises the notification queue against recording fakes: a hand-ticked timer, a display that
 * records alerts and balloons, and a fake desktop notification service. Queued notifications are
 * kept as JSON text entries and shown one per tick, oldest first. The notiftype setting chooses
 * the alert window, tray balloon or service, and any other number shows nothing while the queue
 * still drains. Before each test the fixture erases the Settings section and creates both icon
 * files, so tests that never set a style get alert windows, and icon fallbacks are tested by
 * removing files.
 */
#include "automation/notification_queue.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <ostream>

#include "automation/event_names.h"
#include "platform/fake/fake_platform.h"
#include "settings/registry_store.h"
#include "support/automation_fakes.h"

namespace zorva {
namespace {

using testing::ManualTimer;
using testing::RecordingDisplay;

// Writes a few bytes so the path exists as a file. A failed ASSERT here returns only from this
// helper, so the test is marked failed while SetUp carries on.
void touch(const QString& path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("png");
}

class NotificationQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Removes a notiftype or other value an earlier test may have left under the same settings
    // key.
    settings.eraseSection(QStringLiteral("Settings"));
    touch(programIcon);
    touch(ownIcon);
  }
  // The queue picks up a new value on its next show or registration update without being rebuilt,
  // which the style loops below rely on.
  void setStyle(int style) { settings.writeInteger(QStringLiteral("Settings"), QStringLiteral("notiftype"), style); }

  QTemporaryDir folder;
  // Members are initialised in declaration order, so the folder exists before these paths are
  // taken from it and the queue is built last from all of them.
  QString programIcon = folder.filePath(QStringLiteral("icon.png"));
  QString ownIcon = folder.filePath(QStringLiteral("own.png"));
  // Never created, so it stands for an icon file that does not exist.
  QString missingIcon = folder.filePath(QStringLiteral("missing.png"));
  RegistryStore settings{RegistryStore::settingsKey()};
  RecordingDisplay display;
  platform::FakeDesktopNotifier notifier;
  // The raw pointer stays with the test so it can tick and inspect the timer, while ownership
  // passes to the queue through the unique_ptr below.
  ManualTimer* timer = new ManualTimer;
  NotificationQueue queue{settings, display, notifier, std::unique_ptr<IntervalTimer>(timer), programIcon};
};

TEST_F(NotificationQueueTest, EntriesAreJsonWithMembersInFixedOrder) {
  // The title holds quotes and the text holds a backslash, CR LF, a tab and a non-ASCII letter, to
  // exercise each escape.
  queue.QueueNotification(QStringLiteral("onJoin"), QStringLiteral("Say \"hi\""), QStringLiteral("a\\b\r\nc\tü"),
                          QStringLiteral("/x/i.png"), 7);
  ASSERT_EQ(queue.pendingEntries().size(), 1);
  const QString entry = queue.pendingEntries().first();
  // Quotes, backslashes and control characters are escaped, the non-ASCII letter stays as it is,
  // the timeout is a bare number, and the members come in the order title, text, icon, timeout,
  // event.
  EXPECT_EQ(entry, QStringLiteral("{\"title\":\"Say \\\"hi\\\"\",\"text\":\"a\\\\b\\r\\nc\\tü\",\"icon\":\"/x/i.png\","
                                  "\"timeout\":7,\"event\":\"onJoin\"}"));
  QJsonParseError error;
  // Parsing the entry back proves it is valid JSON and that the escapes restore the original text.
  const QJsonObject parsed = QJsonDocument::fromJson(entry.toUtf8(), &error).object();
  EXPECT_EQ(error.error, QJsonParseError::NoError);
  EXPECT_EQ(parsed.value(QStringLiteral("text")).toString(), QStringLiteral("a\\b\r\nc\tü"));
}

TEST_F(NotificationQueueTest, DrainsOnePerTickOldestFirstThenStops) {
  EXPECT_FALSE(queue.isDraining());
  queue.QueueNotification(QStringLiteral("onJoin"), QStringLiteral("first"), QStringLiteral("1"), ownIcon, 4);
  queue.QueueNotification(QStringLiteral("onQuit"), QStringLiteral("second"), QStringLiteral("2"), ownIcon, 5);
  EXPECT_TRUE(timer->active);
  // The queue polls every 500 ms, so a burst of notifications appears at that pace.
  EXPECT_EQ(timer->interval, 500);
  EXPECT_TRUE(display.alerts.empty());  // nothing before the first tick

  timer->tick();
  ASSERT_EQ(display.alerts.size(), 1u);
  EXPECT_TRUE(display.alerts[0].html.startsWith(QStringLiteral("<b>first</b>")));
  // The timeout is given in seconds and shown in milliseconds: 4 becomes 4000.
  EXPECT_EQ(display.alerts[0].displayMs, 4000);
  // One entry is still pending, so the timer keeps running after this show.
  EXPECT_TRUE(timer->active);

  // Queueing while the timer runs keeps its rhythm rather than restarting it.
  queue.QueueNotification(QStringLiteral("onTalk"), QStringLiteral("third"), QStringLiteral("3"), ownIcon, 4);
  EXPECT_EQ(timer->starts, 1);

  timer->tick();
  timer->tick();
  ASSERT_EQ(display.alerts.size(), 3u);
  EXPECT_TRUE(display.alerts[1].html.startsWith(QStringLiteral("<b>second</b>")));
  EXPECT_EQ(display.alerts[1].displayMs, 5000);
  EXPECT_TRUE(display.alerts[2].html.startsWith(QStringLiteral("<b>third</b>")));
  // The tick that shows the last entry stops the timer, so no idle ticks follow.
  EXPECT_FALSE(timer->active);
  EXPECT_TRUE(queue.pendingEntries().isEmpty());

  // A new notification starts the timer again.
  queue.QueueNotification(QStringLiteral("onTalk"), QStringLiteral("fourth"), QStringLiteral("4"), ownIcon, 4);
  EXPECT_TRUE(timer->active);
  EXPECT_EQ(timer->starts, 2);
}

TEST_F(NotificationQueueTest, StylesWithNothingToShowStillDrain) {
  // Style 0, an unknown style, and style 3 with the service absent.
  for (int style : {0, 9, 3}) {
    setStyle(style);
    // With the service stopped, style 3 has nowhere to show, like style 0 and the unknown 9.
    notifier.running = false;
    queue.QueueNotification(QStringLiteral("onJoin"), QStringLiteral("a"), QStringLiteral("b"), ownIcon, 4);
    queue.QueueNotification(QStringLiteral("onJoin"), QStringLiteral("c"), QStringLiteral("d"), ownIcon, 4);
    timer->tick();
    // Each tick still removes one entry even though nothing is shown, so the queue cannot stall on
    // an unshowable style.
    EXPECT_EQ(queue.pendingEntries().size(), 1) << style;
    timer->tick();
    EXPECT_TRUE(queue.pendingEntries().isEmpty()) << style;
    EXPECT_FALSE(timer->active) << style;
  }
  EXPECT_TRUE(display.alerts.empty());
  EXPECT_TRUE(display.balloons.empty());
  EXPECT_TRUE(notifier.shown.empty());
}

TEST_F(NotificationQueueTest, AlertWindowMessageIsBoldTitlePictureAndParagraph) {
  // ShowNotification shows at once without going through the queue or the timer.
  queue.ShowNotification(QStringLiteral("onKick"), QStringLiteral("<i>kicked</i>"), QStringLiteral("bob left"), ownIcon,
                         6);
  ASSERT_EQ(display.alerts.size(), 1u);
  // The title goes into the markup as given, so its italic tags stay live. NICON in the image tag
  // refers to the picture path sent with the alert.
  EXPECT_EQ(display.alerts[0].html, QStringLiteral("<b><i>kicked</i></b><br><IMG src=\"NICON\"><p>bob left</p>"));
  EXPECT_EQ(display.alerts[0].picture, ownIcon);
  EXPECT_EQ(display.alerts[0].displayMs, 6000);
}

TEST_F(NotificationQueueTest, MissingIconFallsBackToTheProgramIconInEveryStyle) {
  // Each pass shows once as an alert and once through the service, which gives two of each.
  for (const QString& icon : {missingIcon, QString()}) {
    setStyle(1);
    queue.ShowNotification(QStringLiteral("onJoin"), QStringLiteral("t"), QStringLiteral("x"), icon, 4);
    setStyle(3);
    queue.ShowNotification(QStringLiteral("onJoin"), QStringLiteral("t"), QStringLiteral("x"), icon, 4);
  }
  ASSERT_EQ(display.alerts.size(), 2u);
  ASSERT_EQ(notifier.shown.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(display.alerts[i].picture, programIcon);
    EXPECT_TRUE(display.alerts[i].html.contains(QStringLiteral("<IMG src=\"NICON\">")));
    EXPECT_EQ(notifier.shown[i].iconPath, programIcon);
  }

  // Without the program icon either, the alert has no picture and the service
  // still gets the program icon's path.
  QFile::remove(programIcon);
  setStyle(1);
  queue.ShowNotification(QStringLiteral("onJoin"), QStringLiteral("t"), QStringLiteral("x"), missingIcon, 4);
  // With no icon file at all, the image tag and the picture are both dropped.
  EXPECT_EQ(display.alerts.back().html, QStringLiteral("<b>t</b><br><p>x</p>"));
  EXPECT_TRUE(display.alerts.back().picture.isEmpty());
  setStyle(3);
  queue.ShowNotification(QStringLiteral("onJoin"), QStringLiteral("t"), QStringLiteral("x"), missingIcon, 4);
  // Unlike the alert, the service is given the program icon path even though the file is gone.
  EXPECT_EQ(notifier.shown.back().iconPath, programIcon);
}

TEST_F(NotificationQueueTest, BalloonAndServiceStyles) {
  setStyle(2);
  queue.ShowNotification(QStringLiteral("onJoin"), QStringLiteral("Join"), QStringLiteral("alice is here"), ownIcon, 3);
  ASSERT_EQ(display.balloons.size(), 1u);
  EXPECT_EQ(display.balloons[0].title, QStringLiteral("Join"));
  EXPECT_EQ(display.balloons[0].text, QStringLiteral("alice is here"));
  // Balloons convert seconds to milliseconds like alerts: 3 becomes 3000.
  EXPECT_EQ(display.balloons[0].displayMs, 3000);

  setStyle(3);
  // Style 3 is reached through the queue as well, so a tick is needed before the service sees
  // anything.
  queue.QueueNotification(events::kOnPluginWarning, QStringLiteral("Plug-in"), QStringLiteral("warned"), ownIcon, 8);
  timer->tick();
  ASSERT_EQ(notifier.shown.size(), 1u);
  // The plug-in warning label keeps its capital O: it is not the registered class onPlugin.
  EXPECT_EQ(notifier.shown[0].notificationClass, QStringLiteral("OnPlugin"));
  EXPECT_EQ(notifier.shown[0].title, QStringLiteral("Plug-in"));
  EXPECT_EQ(notifier.shown[0].text, QStringLiteral("warned"));
  // The service gets the timeout in seconds, unconverted.
  EXPECT_EQ(notifier.shown[0].timeoutSeconds, 8);
  EXPECT_EQ(notifier.shown[0].iconPath, ownIcon);
  EXPECT_TRUE(display.alerts.empty());
}

TEST_F(NotificationQueueTest, RegistrationFollowsTheStyle) {
  setStyle(3);
  queue.updateSnarlRegistration();
  // Registering under style 3 sends the application name, the program icon and the sixteen event
  // classes in this order.
  EXPECT_EQ(notifier.registeredApp, QStringLiteral("Zorva Camfrog Extension"));
  EXPECT_EQ(notifier.registeredIcon, programIcon);
  EXPECT_EQ(
      notifier.registeredClasses,
      QStringList({"onStartup", "onBan", "onConnect", "onDisconnect", "onJoin", "onKeyword", "onKick", "onPunish",
                   "onQuit", "onRoomEnter", "onRoomLeave", "onTalk", "onRelease", "onWarn", "onPlugin", "onScript"}));
  EXPECT_EQ(notifier.withdrawals, 0);

  setStyle(1);
  queue.updateSnarlRegistration();
  // Switching away from style 3 withdraws the registration once and clears the registered name.
  EXPECT_EQ(notifier.withdrawals, 1);
  EXPECT_TRUE(notifier.registeredApp.isEmpty());

  // Withdrawing needs the service to be there; at exit it is tried whatever the style.
  notifier.running = false;
  queue.updateSnarlRegistration();
  setStyle(3);
  queue.UnregisterFromSnarl();
  // Still one: neither the style 1 update nor the unregister reached the stopped service.
  EXPECT_EQ(notifier.withdrawals, 1);
  notifier.running = true;
  queue.UnregisterFromSnarl();
  EXPECT_EQ(notifier.withdrawals, 2);
}

// Pairs a stored notiftype number with the style it must be read as.
struct StyleCase {
  int stored;
  NotificationStyle style;
};

// Makes gtest name a failing case by its stored number rather than dumping the struct's bytes.
void PrintTo(const StyleCase& c, std::ostream* os) { *os << "notiftype " << c.stored; }

class NotificationStyleTest : public ::testing::TestWithParam<StyleCase> {};

TEST_P(NotificationStyleTest, TheStoredNumberNamesTheStyleAndAnyOtherNumberMeansNone) {
  EXPECT_EQ(notificationStyleFromSetting(GetParam().stored), GetParam().style);
}

INSTANTIATE_TEST_SUITE_P(
    Stored, NotificationStyleTest,
    ::testing::Values(StyleCase{0, NotificationStyle::None}, StyleCase{1, NotificationStyle::AlertWindow},
                      StyleCase{2, NotificationStyle::TrayBalloon},
                      StyleCase{3, NotificationStyle::NotificationService}, StyleCase{4, NotificationStyle::None},
                      StyleCase{-1, NotificationStyle::None}, StyleCase{9, NotificationStyle::None}));

// Runs without the fixture and builds the queue without a timer or icon, so its own timer and the
// icon.png from the program folder are used.
TEST(NotificationQueueDefaults, RealTimerAndProgramFolderIcon) {
  RegistryStore settings(RegistryStore::settingsKey());
  RecordingDisplay display;
  platform::FakeDesktopNotifier notifier;
  NotificationQueue queue(settings, display, notifier);
  EXPECT_TRUE(queue.programIcon().endsWith(QStringLiteral("/icon.png")));
  queue.QueueNotification(QStringLiteral("onJoin"), QStringLiteral("t"), QStringLiteral("x"), QString(), 4);
  // An entry with an empty icon path still starts the queue's own timer.
  EXPECT_TRUE(queue.isDraining());
}

}  // namespace
}  // namespace zorva
