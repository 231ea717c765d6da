#include "platform/linux/portal_global_hotkeys.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QLoggingCategory>

#include "platform/linux/keysyms.h"
#include "platform/linux/portal_shortcut.h"

namespace zorva::platform {

namespace {

Q_LOGGING_CATEGORY(lcPortalHotkeys, "zorva.hotkeys", QtWarningMsg)

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
const QString kSession = QStringLiteral("org.freedesktop.portal.Session");
const QString kIdPrefix = QStringLiteral("zorva-hotkey-");

QString handleText(const QVariant& value) {
  if (value.metaType() == QMetaType::fromType<QDBusObjectPath>()) return value.value<QDBusObjectPath>().path();
  return value.toString();
}

}  // namespace

void registerPortalShortcutTypes() {
  qDBusRegisterMetaType<PortalShortcut>();
  qDBusRegisterMetaType<PortalShortcuts>();
}

PortalGlobalHotkeys::PortalGlobalHotkeys(QDBusConnection bus, QObject* parent) : QObject(parent), bus_(std::move(bus)) {
  registerPortalShortcutTypes();
  bus_.connect(QString(), QString(), kRequest, QStringLiteral("Response"), this, SLOT(onResponse(QDBusMessage)));
  bus_.connect(QString(), kPath, kInterface, QStringLiteral("Activated"), this, SLOT(onActivated(QDBusMessage)));
}

PortalGlobalHotkeys::~PortalGlobalHotkeys() { closeSession(); }

bool PortalGlobalHotkeys::available(QDBusConnection bus) {
  if (!bus.isConnected() || !bus.interface()) return false;
  QDBusMessage get = QDBusMessage::createMethodCall(kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                    QStringLiteral("Get"));
  get << kInterface << QStringLiteral("version");
  return bus.call(get, QDBus::Block, 5000).type() == QDBusMessage::ReplyMessage;
}

QString PortalGlobalHotkeys::triggerText(QKeyCombination keys) {
  const QString name = keysymName(KeysymFor(keys));
  if (name.isEmpty()) return {};
  QString text;
  const Qt::KeyboardModifiers mods = keys.keyboardModifiers();
  if (mods & Qt::ShiftModifier) text += QStringLiteral("SHIFT+");
  if (mods & Qt::ControlModifier) text += QStringLiteral("CTRL+");
  if (mods & Qt::AltModifier) text += QStringLiteral("ALT+");
  if (mods & Qt::MetaModifier) text += QStringLiteral("LOGO+");
  return text + name;
}

bool PortalGlobalHotkeys::registerHotkey(int id, QKeyCombination keys) {
  if (triggerText(keys).isEmpty()) return false;
  shortcuts_.insert(id, keys);
  scheduleBind();
  return true;
}

void PortalGlobalHotkeys::releaseHotkey(int id) {
  if (shortcuts_.remove(id)) scheduleBind();
}

void PortalGlobalHotkeys::releaseAll() {
  if (shortcuts_.isEmpty()) return;
  shortcuts_.clear();
  scheduleBind();
}

void PortalGlobalHotkeys::scheduleBind() {
  if (bindScheduled_) return;
  bindScheduled_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        bindScheduled_ = false;
        rebind();
      },
      Qt::QueuedConnection);
}

QString PortalGlobalHotkeys::nextToken() { return QStringLiteral("zorva%1").arg(++tokens_); }

QDBusObjectPath PortalGlobalHotkeys::call(const QString& method, const QVariantList& arguments) {
  QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
  message.setArguments(arguments);
  const QDBusMessage reply = bus_.call(message, QDBus::Block, 5000);
  if (reply.type() != QDBusMessage::ReplyMessage) {
    qCWarning(lcPortalHotkeys) << "the desktop portal refused" << method << reply.errorMessage();
    return {};
  }
  return reply.arguments().value(0).value<QDBusObjectPath>();
}

void PortalGlobalHotkeys::closeSession() {
  pendingSession_.clear();
  pendingBind_.clear();
  if (session_.isEmpty()) return;
  bus_.call(QDBusMessage::createMethodCall(kService, session_, kSession, QStringLiteral("Close")), QDBus::Block, 5000);
  session_.clear();
}

void PortalGlobalHotkeys::rebind() {
  closeSession();
  if (shortcuts_.isEmpty()) return;
  const QVariantMap options{{QStringLiteral("handle_token"), nextToken()},
                            {QStringLiteral("session_handle_token"), nextToken()}};
  pendingSession_ = call(QStringLiteral("CreateSession"), {options}).path();
}

void PortalGlobalHotkeys::onResponse(const QDBusMessage& message) {
  const QString path = message.path();
  if (path.isEmpty() || (path != pendingSession_ && path != pendingBind_)) return;
  const QVariantList arguments = message.arguments();
  const uint response = arguments.value(0).toUInt();
  const QVariantMap results = qdbus_cast<QVariantMap>(arguments.value(1));
  if (path == pendingBind_) {
    pendingBind_.clear();
    if (response != 0) qCWarning(lcPortalHotkeys) << "the desktop did not bind the hotkeys (answer" << response << ")";
    return;
  }
  pendingSession_.clear();
  if (response != 0) {
    qCWarning(lcPortalHotkeys) << "the desktop portal opened no hotkey session (answer" << response << ")";
    return;
  }
  session_ = handleText(results.value(QStringLiteral("session_handle")));
  PortalShortcuts shortcuts;
  for (auto it = shortcuts_.cbegin(); it != shortcuts_.cend(); ++it) {
    const QString trigger = triggerText(it.value());
    shortcuts.append({kIdPrefix + QString::number(it.key()),
                      {{QStringLiteral("description"), QStringLiteral("Zorva hotkey ") + trigger},
                       {QStringLiteral("preferred_trigger"), trigger}}});
  }
  pendingBind_ = call(QStringLiteral("BindShortcuts"),
                      {QVariant::fromValue(QDBusObjectPath(session_)), QVariant::fromValue(shortcuts), QString(),
                       QVariantMap{{QStringLiteral("handle_token"), nextToken()}}})
                     .path();
}

void PortalGlobalHotkeys::onActivated(const QDBusMessage& message) {
  const QVariantList arguments = message.arguments();
  if (session_.isEmpty() || handleText(arguments.value(0)) != session_) return;
  const QString shortcut = arguments.value(1).toString();
  if (!shortcut.startsWith(kIdPrefix)) return;
  bool ok = false;
  const int id = shortcut.mid(kIdPrefix.size()).toInt(&ok);
  if (ok && shortcuts_.contains(id) && handler_) handler_(id);
}

}  // namespace zorva::platform
