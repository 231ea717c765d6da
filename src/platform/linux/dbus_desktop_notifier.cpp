#include "platform/linux/dbus_desktop_notifier.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QVariantMap>

namespace zorva::platform {

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
}  // namespace

bool DbusDesktopNotifier::isRunning() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()) return false;
  const auto reply = bus.interface()->isServiceRegistered(kService);
  // A service that is only activatable counts too: the bus starts it on the first call.
  if (reply.isValid() && reply.value()) return true;
  const auto activatable = bus.interface()->activatableServiceNames();
  return activatable.isValid() && activatable.value().contains(kService);
}

bool DbusDesktopNotifier::registerApplication(const QString& appName, const QString&, const QStringList& classes) {
  if (!isRunning()) return false;
  appName_ = appName;
  classes_ = classes;
  return true;
}

void DbusDesktopNotifier::unregisterApplication() {
  appName_.clear();
  classes_.clear();
}

bool DbusDesktopNotifier::show(const QString& notificationClass, const QString& title, const QString& text,
                               int timeoutSeconds, const QString& iconPath) {
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
  QVariantMap hints;
  hints.insert(QStringLiteral("x-zorva-class"), notificationClass);
  call << (appName_.isEmpty() ? QStringLiteral("Zorva") : appName_) << quint32(0) << iconPath << title << text
       << QStringList() << hints << qint32(timeoutSeconds * 1000);
  const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
  return reply.type() == QDBusMessage::ReplyMessage;
}

}  // namespace zorva::platform
