// The outside-service style of notifications on a private D-Bus session bus:
// the test starts its own dbus-daemon and puts a small notification service on
// it, so the program's notifications can be watched as they arrive.
#include "platform/linux/dbus_desktop_notifier.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QVariantMap>

#include "automation/notification_queue.h"
#include "settings/registry_store.h"
#include "support/automation_fakes.h"
#include "support/private_session_bus.h"

namespace zorva {
namespace {

// Holds the eight Notify arguments in call order, so a test can check each one the program sent.
struct Received {
  QString appName;
  quint32 replacesId;
  QString icon, summary, body;
  QStringList actions;
  QVariantMap hints;
  int expireTimeout;
};

// Answers Notify the way a desktop notification daemon does, from its own thread.
class FakeNotificationService : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

 public:
  // Copies the list under the mutex, since Notify appends to it on the service thread while the
  // test reads from the main thread.
  std::vector<Received> received() {
    QMutexLocker lock(&mutex_);
    return received_;
  }

 public slots:
  // Exported as a D-Bus method through ExportAllSlots; it returns the new list size, so the ids
  // handed back start at 1 and grow by one per call.
  uint Notify(const QString& appName, uint replacesId, const QString& icon, const QString& summary, const QString& body,
              const QStringList& actions, const QVariantMap& hints, int expireTimeout) {
    QMutexLocker lock(&mutex_);
    received_.push_back({appName, replacesId, icon, summary, body, actions, hints, expireTimeout});
    return uint(received_.size());
  }
  // Advertises only body text support to clients that ask.
  QStringList GetCapabilities() { return {QStringLiteral("body")}; }

 private:
  QMutex mutex_;
  std::vector<Received> received_;
};

// Polls for up to five seconds, processing events on this thread between checks so D-Bus traffic
// for the program can be handled, and tests the condition once more so a success at the deadline
// still counts.
template <class Condition>
bool waitFor(Condition condition) {
  QElapsedTimer clock;
  clock.start();
  while (!condition() && clock.elapsed() < 5000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
  return condition();
}

class PrivateSessionBus : public ::testing::Test {
 protected:
  void SetUp() override {
    address = bus_.start();
    // An empty address means the private daemon did not come up, and the test cannot go on.
    ASSERT_FALSE(address.isEmpty()) << "dbus-daemon did not start";
    // Before the program's first use of the session bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
    // sessionBus() now connects to the private daemon rather than the desktop's own bus.
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
  }

  void TearDown() override {
    // Only when startService ran: the service's named connection is closed first, then its thread
    // is stopped and joined, and only then is the object deleted, so it is no longer in use on its
    // thread.
    if (service) {
      QDBusConnection::disconnectFromBus(QStringLiteral("fake-notifications"));
      serviceThread.quit();
      serviceThread.wait();
      delete service;
    }
  }

  void startService() {
    service = new FakeNotificationService;
    // The object is moved to its own thread before registration, so incoming Notify calls run
    // there, as a separate daemon's would.
    service->moveToThread(&serviceThread);
    serviceThread.start();
    // A second, named connection makes the service a peer separate from the program's session bus
    // connection.
    QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("fake-notifications"));
    ASSERT_TRUE(bus.isConnected());
    ASSERT_TRUE(
        bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), service, QDBusConnection::ExportAllSlots));
    // Claims the standard notifications name, so calls addressed to it on this bus reach the fake.
    ASSERT_TRUE(bus.registerService(QStringLiteral("org.freedesktop.Notifications")));
  }

  QTemporaryDir folder;
  testing::PrivateSessionBus bus_;
  QString address;
  QThread serviceThread;
  FakeNotificationService* service = nullptr;
};

TEST_F(PrivateSessionBus, ServiceStyleNotificationArrives) {
  startService();
  RegistryStore settings(RegistryStore::settingsKey());
  // This notiftype value selects the style under test; the empty display.alerts at the end shows
  // the display path was not used.
  settings.writeInteger(QStringLiteral("Settings"), QStringLiteral("notiftype"), 3);
  testing::RecordingDisplay display;
  platform::DbusDesktopNotifier notifier;
  // The queue owns the timer through unique_ptr; the raw pointer is kept only to call tick.
  auto* timer = new testing::ManualTimer;
  const QString programIcon = folder.filePath(QStringLiteral("icon.png"));
  NotificationQueue queue(settings, display, notifier, std::unique_ptr<IntervalTimer>(timer), programIcon);

  EXPECT_TRUE(notifier.isRunning());
  // Registration runs before the first notification is queued.
  queue.updateSnarlRegistration();
  queue.QueueNotification(QStringLiteral("onJoin"), QStringLiteral("Join"), QStringLiteral("alice came in"), QString(),
                          6);
  // One tick hands the queued entry to the notifier; delivery then crosses the bus to the service
  // thread, hence the wait below.
  timer->tick();

  ASSERT_TRUE(waitFor([&] { return !service->received().empty(); }));
  const std::vector<Received> got = service->received();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].appName, QStringLiteral("Zorva Camfrog Extension"));
  // A replaces id of 0 asks the service for a new notification rather than an update of an earlier
  // one.
  EXPECT_EQ(got[0].replacesId, 0u);
  EXPECT_EQ(got[0].summary, QStringLiteral("Join"));
  EXPECT_EQ(got[0].body, QStringLiteral("alice came in"));
  EXPECT_EQ(got[0].icon, programIcon);  // the notification's own icon was missing
  // The last QueueNotification argument, 6, arrives as 6000, so it is taken as seconds and sent as
  // milliseconds.
  EXPECT_EQ(got[0].expireTimeout, 6000);
  // The event name travels in a custom hint.
  EXPECT_EQ(got[0].hints.value(QStringLiteral("x-zorva-class")).toString(), QStringLiteral("onJoin"));
  EXPECT_TRUE(display.alerts.empty());
  // With its only entry sent, the queue is no longer draining.
  EXPECT_FALSE(queue.isDraining());
}

// No service owns the name here, so the notifier reports not running and registration fails.
TEST_F(PrivateSessionBus, WithoutAServiceNothingIsSentAndTheQueueDrains) {
  RegistryStore settings(RegistryStore::settingsKey());
  settings.writeInteger(QStringLiteral("Settings"), QStringLiteral("notiftype"), 3);
  testing::RecordingDisplay display;
  platform::DbusDesktopNotifier notifier;
  auto* timer = new testing::ManualTimer;
  NotificationQueue queue(settings, display, notifier, std::unique_ptr<IntervalTimer>(timer),
                          folder.filePath(QStringLiteral("icon.png")));
  EXPECT_FALSE(notifier.isRunning());
  EXPECT_FALSE(notifier.registerApplication(QStringLiteral("Zorva Camfrog Extension"), QString(), {}));
  queue.QueueNotification(QStringLiteral("onJoin"), QStringLiteral("Join"), QStringLiteral("x"), QString(), 4);
  // Although nothing can be delivered, the tick still empties the queue, and nothing is shown on
  // the display instead.
  timer->tick();
  EXPECT_TRUE(queue.pendingEntries().isEmpty());
  EXPECT_FALSE(queue.isDraining());
  EXPECT_TRUE(display.alerts.empty());
}

}  // namespace
}  // namespace zorva

#include "dbus_desktop_notifier_test.moc"
