// Hotkeys through the desktop portal's GlobalShortcuts, against a fake portal
// on a private D-Bus session bus that the test starts.
#include "platform/linux/portal_global_hotkeys.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "platform/linux/portal_shortcut.h"
#include "support/private_session_bus.h"

namespace zorva::platform {
namespace {

const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSessionRoot = QStringLiteral("/org/freedesktop/portal/desktop/session");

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

// The GlobalShortcuts side of a desktop portal, answering from its own thread:
// every request is granted, and what the program asked for is recorded.
class FakeGlobalShortcuts : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.GlobalShortcuts")
  Q_PROPERTY(uint version READ version)

 public:
  explicit FakeGlobalShortcuts(const QString& connectionName) : connectionName_(connectionName) {}
  uint version() const { return 1; }

  struct Bound {
    QString session;
    QStringList ids, triggers;
  };
  std::vector<Bound> bound() {
    QMutexLocker lock(&mutex_);
    return bound_;
  }
  QStringList calls() {
    QMutexLocker lock(&mutex_);
    return calls_;
  }
  void recordClose(const QString& session) {
    QMutexLocker lock(&mutex_);
    calls_.append(QStringLiteral("Close ") + session);
  }
  // Sends the portal's activated signal, as the desktop does on a press.
  void activate(const QString& session, const QString& shortcut) {
    QDBusMessage signal = QDBusMessage::createSignal(
        kPortalPath, QStringLiteral("org.freedesktop.portal.GlobalShortcuts"), QStringLiteral("Activated"));
    signal << QVariant::fromValue(QDBusObjectPath(session)) << shortcut << quint64(1) << QVariantMap();
    bus().send(signal);
  }

 public slots:
  QDBusObjectPath CreateSession(const QVariantMap& options) {
    const QString session =
        kSessionRoot + QStringLiteral("/test/") + options.value(QStringLiteral("session_handle_token")).toString();
    {
      QMutexLocker lock(&mutex_);
      calls_.append(QStringLiteral("CreateSession"));
    }
    return respond(options, {{QStringLiteral("session_handle"), session}});
  }
  // Spelled out in full: Qt D-Bus finds a slot's parameter types by their names.
  QDBusObjectPath BindShortcuts(const QDBusObjectPath& session, const QList<zorva::platform::PortalShortcut>& shortcuts,
                                const QString&, const QVariantMap& options) {
    Bound bound{session.path(), {}, {}};
    for (const PortalShortcut& shortcut : shortcuts) {
      bound.ids.append(shortcut.id);
      bound.triggers.append(shortcut.properties.value(QStringLiteral("preferred_trigger")).toString());
    }
    {
      QMutexLocker lock(&mutex_);
      calls_.append(QStringLiteral("BindShortcuts"));
      bound_.push_back(bound);
    }
    return respond(options, {});
  }

 private:
  QDBusConnection bus() const { return QDBusConnection(connectionName_); }
  // The request object of a call; its Response follows the call's reply.
  QDBusObjectPath respond(const QVariantMap& options, const QVariantMap& results) {
    const QString request = QStringLiteral("/org/freedesktop/portal/desktop/request/test/") +
                            options.value(QStringLiteral("handle_token")).toString();
    QMetaObject::invokeMethod(
        this,
        [this, request, results] {
          QDBusMessage signal = QDBusMessage::createSignal(request, QStringLiteral("org.freedesktop.portal.Request"),
                                                           QStringLiteral("Response"));
          signal << uint(0) << results;
          bus().send(signal);
        },
        Qt::QueuedConnection);
    return QDBusObjectPath(request);
  }

  QString connectionName_;
  QMutex mutex_;
  std::vector<Bound> bound_;
  QStringList calls_;
};

// The portal's session objects: records Close.
class FakeSessions : public QDBusVirtualObject {
 public:
  explicit FakeSessions(FakeGlobalShortcuts& portal, const QString& connectionName)
      : portal_(portal), connectionName_(connectionName) {}
  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override {
    if (message.member() != QStringLiteral("Close")) return false;
    portal_.recordClose(message.path());
    QDBusConnection(connectionName_).send(message.createReply());
    return true;
  }

 private:
  FakeGlobalShortcuts& portal_;
  QString connectionName_;
};

class PortalHotkeys : public ::testing::Test {
 protected:
  void SetUp() override {
    registerPortalShortcutTypes();
    address_ = bus_.start();
    ASSERT_FALSE(address_.isEmpty()) << "dbus-daemon did not start";
    client_ = QDBusConnection::connectToBus(address_, QStringLiteral("zorva-side"));
    ASSERT_TRUE(client_.isConnected());
  }
  void TearDown() override {
    QDBusConnection::disconnectFromBus(QStringLiteral("zorva-side"));
    if (portal_) {
      QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
      thread_.quit();
      thread_.wait();
      delete portal_;
      delete sessions_;
    }
  }
  void startPortal() {
    portal_ = new FakeGlobalShortcuts(QStringLiteral("fake-portal"));
    sessions_ = new FakeSessions(*portal_, QStringLiteral("fake-portal"));
    portal_->moveToThread(&thread_);
    thread_.start();
    QDBusConnection bus = QDBusConnection::connectToBus(address_, QStringLiteral("fake-portal"));
    ASSERT_TRUE(bus.isConnected());
    ASSERT_TRUE(bus.registerObject(kPortalPath, portal_,
                                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
    ASSERT_TRUE(bus.registerVirtualObject(kSessionRoot, sessions_, QDBusConnection::SubPath));
    // Its calls are answered on the service's thread too, while the program's side waits.
    sessions_->moveToThread(&thread_);
    ASSERT_TRUE(bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
  }

  testing::PrivateSessionBus bus_;
  QString address_;
  QDBusConnection client_{QString()};
  QThread thread_;
  FakeGlobalShortcuts* portal_ = nullptr;
  FakeSessions* sessions_ = nullptr;
};

TEST_F(PortalHotkeys, AvailableOnlyWithAPortalOfferingGlobalShortcuts) {
  EXPECT_FALSE(PortalGlobalHotkeys::available(client_));
  startPortal();
  EXPECT_TRUE(PortalGlobalHotkeys::available(client_));
}

TEST_F(PortalHotkeys, BindsTheCombinationsAndReportsTheirPresses) {
  startPortal();
  PortalGlobalHotkeys hotkeys(client_);
  QList<int> pressed;
  hotkeys.setPressedHandler([&](int id) { pressed.append(id); });
  EXPECT_TRUE(hotkeys.registerHotkey(1, QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_B)));
  EXPECT_TRUE(hotkeys.registerHotkey(2, QKeyCombination(Qt::KeypadModifier, Qt::Key_5)));
  EXPECT_FALSE(hotkeys.registerHotkey(3, QKeyCombination(Qt::Key_unknown)));  // nothing to bind
  ASSERT_TRUE(waitFor([&] { return portal_->bound().size() == 1; }));
  // Both registrations of one turn are bound together in one session.
  const auto first = portal_->bound().front();
  EXPECT_EQ(first.ids, (QStringList{QStringLiteral("zorva-hotkey-1"), QStringLiteral("zorva-hotkey-2")}));
  EXPECT_EQ(first.triggers, (QStringList{QStringLiteral("CTRL+ALT+b"), QStringLiteral("KP_5")}));
  EXPECT_EQ(portal_->calls(), (QStringList{QStringLiteral("CreateSession"), QStringLiteral("BindShortcuts")}));

  // A press in another session is not ours; one in ours is.
  portal_->activate(kSessionRoot + QStringLiteral("/other/x"), QStringLiteral("zorva-hotkey-2"));
  portal_->activate(first.session, QStringLiteral("zorva-hotkey-1"));
  ASSERT_TRUE(waitFor([&] { return !pressed.isEmpty(); }));
  EXPECT_EQ(pressed, QList<int>{1});

  // Releasing one closes the session and binds the rest in a new one.
  hotkeys.releaseHotkey(1);
  ASSERT_TRUE(waitFor([&] { return portal_->bound().size() == 2; }));
  EXPECT_EQ(portal_->calls().at(2), QStringLiteral("Close ") + first.session);
  EXPECT_EQ(portal_->bound().back().ids, QStringList{QStringLiteral("zorva-hotkey-2")});
  EXPECT_NE(portal_->bound().back().session, first.session);
  // A press of the released one in the old session does nothing.
  portal_->activate(first.session, QStringLiteral("zorva-hotkey-1"));
  portal_->activate(portal_->bound().back().session, QStringLiteral("zorva-hotkey-2"));
  ASSERT_TRUE(waitFor([&] { return pressed.size() == 2; }));
  EXPECT_EQ(pressed, (QList<int>{1, 2}));

  // Releasing all closes the session and opens none.
  hotkeys.releaseAll();
  ASSERT_TRUE(waitFor([&] { return portal_->calls().last().startsWith(QStringLiteral("Close ")); }));
  QCoreApplication::processEvents();
  EXPECT_EQ(portal_->calls().count(QStringLiteral("CreateSession")), 2);
}

TEST(PortalTrigger, NamesKeysTheWayThePortalReadsThem) {
  const struct {
    QKeyCombination keys;
    const char* trigger;
  } cases[] = {
      {QKeyCombination(Qt::ShiftModifier | Qt::ControlModifier, Qt::Key_F5), "SHIFT+CTRL+F5"},
      {QKeyCombination(Qt::AltModifier, Qt::Key_PageUp), "ALT+Prior"},
      {QKeyCombination(Qt::MetaModifier, Qt::Key_Pause), "LOGO+Pause"},
      {QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_Print), "CTRL+ALT+Print"},
      {QKeyCombination(Qt::KeypadModifier, Qt::Key_Asterisk), "KP_Multiply"},
      {QKeyCombination(Qt::ControlModifier, Qt::Key_Semicolon), "CTRL+semicolon"},
      {QKeyCombination(Qt::Key_Space), "space"},
      {QKeyCombination(Qt::Key_7), "7"},
      {QKeyCombination(Qt::Key_unknown), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PortalGlobalHotkeys::triggerText(c.keys), QString::fromLatin1(c.trigger));
}

}  // namespace
}  // namespace zorva::platform

#include "portal_global_hotkeys_test.moc"
