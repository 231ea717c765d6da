/*
 * Tests AlertWindow and how notifications reach it. The tests cover placement and the fade-in, the
 * timed hide, rendering of message markup and its pictures, and the previous, delete and close
 * buttons. They also drive the window through WidgetNotificationDisplay and a NotificationQueue
 * ticked by a manual timer. Fading and hiding run on Qt timers, so those tests spin the event loop
 * through waitFor instead of sleeping.
 */
#include "ui/alert_window.h"
#include "ui/pictures.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QThread>
#include <QToolButton>

#include "automation/notification_queue.h"
#include "platform/fake/fake_platform.h"
#include "settings/registry_store.h"
#include "support/automation_fakes.h"
#include "ui/widget_notification_display.h"

namespace zorva {
namespace {

// Runs the event loop until the condition holds or two seconds have passed.
template <class Condition>
bool waitFor(Condition condition) {
  QElapsedTimer clock;
  clock.start();
  // Runs events in 5 ms slices with a 1 ms sleep, so queued timers get to fire.
  while (!condition() && clock.elapsed() < 2000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
  // Checks once more after the loop, so a condition that turns true exactly at the two-second
  // limit still passes.
  return condition();
}

QString makePicture(const QTemporaryDir& dir) {
  // A 16×16 picture; later tests identify it by that size. The temporary directory must outlive
  // every use of the path.
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(Qt::red);
  const QString path = dir.filePath(QStringLiteral("pic.png"));
  image.save(path);
  return path;
}

TEST(AlertWindow, PopsUpAtTheBottomRightOnTopAndFadesIn) {
  AlertWindow window;
  // One millisecond per fade step keeps the test short. The long display time keeps the window
  // from hiding before the fade ends.
  window.setFadeStepInterval(1);
  window.setDisplayTime(60000);
  window.addMessage(QStringLiteral("<b>Title</b><br><p>Body</p>"), QString());
  window.popup();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.size(), QSize(300, 100));
  EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // The window's outer frame, not just its client area, sits in the corner of the available screen
  // area.
  EXPECT_EQ(window.frameGeometry().bottomRight(), area.bottomRight());
  EXPECT_EQ(window.font().family(), QStringLiteral("Tahoma"));
  EXPECT_EQ(window.font().pointSize(), 8);

  // The fade starts at alpha 180, an opacity of 180/255, about 0.706, and rises to 255.
  EXPECT_EQ(window.alpha(), 180);
  EXPECT_NEAR(window.windowOpacity(), 180 / 255.0, 0.01);
  EXPECT_TRUE(waitFor([&] { return window.alpha() == 255; }));
  EXPECT_NEAR(window.windowOpacity(), 1.0, 0.001);
  EXPECT_TRUE(window.isVisible());
}

TEST(AlertWindow, HidesAfterTheDisplayTimeButKeepsItsMessages) {
  AlertWindow window;
  window.setDisplayTime(30);
  window.addMessage(QStringLiteral("<b>one</b>"), QString());
  window.popup();
  EXPECT_TRUE(window.isVisible());
  // With a 30 ms display time the window hides by itself.
  EXPECT_TRUE(waitFor([&] { return !window.isVisible(); }));
  // Hiding does not drop the message.
  EXPECT_EQ(window.messageCount(), 1);
}

TEST(AlertWindow, RendersBoldTitlePictureAndParagraph) {
  QTemporaryDir dir;
  const QString picture = makePicture(dir);
  AlertWindow window;
  window.addMessage(QStringLiteral("<b>Kick</b><br><IMG src=\"NICON\"><p>bob <i>left</i></p>"), picture);
  QTextDocument* document = window.view()->document();
  EXPECT_TRUE(document->toPlainText().startsWith(QStringLiteral("Kick")));
  EXPECT_TRUE(document->toPlainText().contains(QStringLiteral("bob left")));
  QTextCursor cursor(document);
  // QTextCursor::charFormat gives the format of the character before the cursor, so one step right
  // reads the "K" of the title.
  cursor.movePosition(QTextCursor::Right);
  EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
  // The picture comes from the message's own file.
  const QVariant image =
      window.view()->document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("NICON")));
  ASSERT_TRUE(image.canConvert<QImage>());
  EXPECT_EQ(image.value<QImage>().size(), QSize(16, 16));
  EXPECT_TRUE(document->toHtml().contains(QStringLiteral("NICON")));
}

TEST(AlertWindow, OtherPictureNamesComeFromTheProgramsPictures) {
  AlertWindow window;
  window.addMessage(QStringLiteral("<p><IMG src=\"Away\"> <IMG src=\"1010\"> <IMG src=\"nosuch\"></p>"), QString());
  QTextDocument* document = window.view()->document();
  for (const char* name : {"Away", "1010"}) {
    const QVariant image = document->resource(QTextDocument::ImageResource, QUrl(QLatin1String(name)));
    ASSERT_TRUE(image.canConvert<QImage>()) << name;
    // Names other than NICON come from Pictures::named; an unknown name gives no resource at all.
    EXPECT_EQ(image.value<QImage>(), Pictures::named(QLatin1String(name)).toImage()) << name;
  }
  EXPECT_FALSE(document->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("nosuch"))).isValid());
  // Without a picture of its own, the message shows none for "NICON".
  EXPECT_FALSE(document->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("NICON"))).isValid());
}

TEST(AlertWindow, DeleteAndCloseButtons) {
  AlertWindow window;
  window.setDisplayTime(60000);
  window.addMessage(QStringLiteral("<p>first</p>"), QString());
  window.addMessage(QStringLiteral("<p>second</p>"), QString());
  window.popup();
  EXPECT_EQ(window.messageCount(), 2);
  // The newest message is the one shown.
  EXPECT_EQ(window.view()->toPlainText(), QStringLiteral("second"));

  window.findChild<QToolButton*>(QStringLiteral("previousButton"))->click();
  EXPECT_EQ(window.view()->toPlainText(), QStringLiteral("first"));
  // Deleting removes the shown message, "first", and shows the remaining one.
  window.findChild<QToolButton*>(QStringLiteral("deleteButton"))->click();
  EXPECT_EQ(window.messageCount(), 1);
  EXPECT_EQ(window.view()->toPlainText(), QStringLiteral("second"));
  window.findChild<QToolButton*>(QStringLiteral("deleteButton"))->click();
  EXPECT_EQ(window.messageCount(), 0);
  // With no messages left, the delete button is disabled.
  EXPECT_FALSE(window.findChild<QToolButton*>(QStringLiteral("deleteButton"))->isEnabled());

  window.findChild<QToolButton*>(QStringLiteral("closeButton"))->click();
  EXPECT_FALSE(window.isVisible());
}

TEST(AlertWindow, QueuedNotificationReachesTheWindow) {
  QTemporaryDir dir;
  const QString programIcon = makePicture(dir);
  RegistryStore settings(RegistryStore::settingsKey());
  // Erased, so values stored by earlier runs do not reach the queue.
  settings.eraseSection(QStringLiteral("Settings"));
  AlertWindow window;
  WidgetNotificationDisplay display(&window);
  platform::FakeDesktopNotifier notifier;
  // The queue takes ownership through the unique_ptr; the raw pointer is kept only to call tick().
  auto* timer = new testing::ManualTimer;
  NotificationQueue queue(settings, display, notifier, std::unique_ptr<IntervalTimer>(timer), programIcon);

  queue.QueueNotification(QStringLiteral("onJoin"), QStringLiteral("Join"), QStringLiteral("alice came"),
                          dir.filePath(QStringLiteral("missing.png")), 7);
  // Queued notifications wait for the timer; nothing is shown before tick().
  EXPECT_FALSE(window.isVisible());
  timer->tick();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.displayTime(), 7000);
  EXPECT_EQ(window.view()->toPlainText().left(4), QStringLiteral("Join"));
  EXPECT_TRUE(window.view()->toPlainText().contains(QStringLiteral("alice came")));
  const QVariant image =
      window.view()->document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("NICON")));
  // The missing file is replaced by the program icon, the 16×16 picture made above.
  EXPECT_EQ(image.value<QImage>().size(), QSize(16, 16));  // the program's icon stood in
}

TEST(AlertWindow, DisplayBuildsItsWindowAtTheFirstAlertAndKeepsIt) {
  WidgetNotificationDisplay display;
  // No window exists before the first alert.
  EXPECT_EQ(display.alertWindow(), nullptr);

  display.showAlert(QStringLiteral("<b>one</b>"), QString(), 60000);
  AlertWindow* window = display.alertWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->displayTime(), 60000);

  display.showAlert(QStringLiteral("<b>two</b>"), QString(), 5000);
  // The second alert reuses the same window, adds a message and makes it current at index 1. It
  // also replaces the display time.
  EXPECT_EQ(display.alertWindow(), window);
  EXPECT_EQ(window->messageCount(), 2);
  EXPECT_EQ(window->currentMessage(), 1);
  EXPECT_EQ(window->view()->toPlainText(), QStringLiteral("two"));
  EXPECT_EQ(window->displayTime(), 5000);
}

}  // namespace
}  // namespace zorva
