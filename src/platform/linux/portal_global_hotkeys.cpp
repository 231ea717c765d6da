#include "platform/linux/portal_global_hotkeys.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QLoggingCategory>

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

// The key's name in the X keysym naming the portal's triggers use.
QString keysymName(QKeyCombination keys) {
  const int key = keys.key();
  if (keys.keyboardModifiers() & Qt::KeypadModifier) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return QStringLiteral("KP_") + QChar(key);
    switch (key) {
      case Qt::Key_Asterisk: return QStringLiteral("KP_Multiply");
      case Qt::Key_Plus: return QStringLiteral("KP_Add");
      case Qt::Key_Minus: return QStringLiteral("KP_Subtract");
      case Qt::Key_Period: return QStringLiteral("KP_Decimal");
      case Qt::Key_Slash: return QStringLiteral("KP_Divide");
      case Qt::Key_Enter: return QStringLiteral("KP_Enter");
      default: break;
    }
  }
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return QString(QChar(key).toLower());
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return QString(QChar(key));
  if (key >= Qt::Key_F1 && key <= Qt::Key_F35) return QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1);
  switch (key) {
    case Qt::Key_Insert: return QStringLiteral("Insert");
    case Qt::Key_Delete: return QStringLiteral("Delete");
    case Qt::Key_Home: return QStringLiteral("Home");
    case Qt::Key_End: return QStringLiteral("End");
    case Qt::Key_PageUp: return QStringLiteral("Page_Up");
    case Qt::Key_PageDown: return QStringLiteral("Page_Down");
    case Qt::Key_Up: return QStringLiteral("Up");
    case Qt::Key_Down: return QStringLiteral("Down");
    case Qt::Key_Left: return QStringLiteral("Left");
    case Qt::Key_Right: return QStringLiteral("Right");
    case Qt::Key_Space: return QStringLiteral("space");
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("Return");
    case Qt::Key_Escape: return QStringLiteral("Escape");
    case Qt::Key_Tab: return QStringLiteral("Tab");
    case Qt::Key_Backspace: return QStringLiteral("BackSpace");
    case Qt::Key_Semicolon: return QStringLiteral("semicolon");
    case Qt::Key_Equal: return QStringLiteral("equal");
    case Qt::Key_Comma: return QStringLiteral("comma");
    case Qt::Key_Minus: return QStringLiteral("minus");
    case Qt::Key_Period: return QStringLiteral("period");
    case Qt::Key_Slash: return QStringLiteral("slash");
    case Qt::Key_QuoteLeft: return QStringLiteral("grave");
    case Qt::Key_BracketLeft: return QStringLiteral("bracketleft");
    case Qt::Key_Backslash: return QStringLiteral("backslash");
    case Qt::Key_BracketRight: return QStringLiteral("bracketright");
    case Qt::Key_Apostrophe: return QStringLiteral("apostrophe");
    default: return {};
  }
}

QString handleText(const QVariant& value) {
  if (value.metaType() == QMetaType::fromType<QDBusObjectPath>()) return value.value<QDBusObjectPath>().path();
  return value.toString();
}

}  // namespace

void RegisterPortalShortcutTypes() {
  qDBusRegisterMetaType<PortalShortcut>();
  qDBusRegisterMetaType<PortalShortcuts>();
}

PortalGlobalHotkeys::PortalGlobalHotkeys(QDBusConnection bus, QObject* parent) : QObject(parent), bus_(std::move(bus)) {
  RegisterPortalShortcutTypes();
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
  const QString name = keysymName(keys);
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
