#include "plugins/plugin_requests.h"

#include "plugins/plugin_broadcaster.h"
#include "plugins/plugin_loader.h"
#include "shared/text_helpers.h"

namespace zorva {

namespace {

const QString kWarningTitle = QStringLiteral("PLUGIN WARNING");
const QString kWarningEvent = QStringLiteral("OnPlugin");

}  // namespace

QString pluginVersionWarning(const QString& pluginName) {
  return QStringLiteral("We highly recomend you to not use the plugin [") + pluginName +
         QStringLiteral(
             "] with this version of Zorva. You should upgrade Zorva to latest version or uninstall this "
             "plugin. This plugin can be unstable with Zorva. USE AT YOUR OWN RISKS!");
}

void PluginRequests::OnCallBack(const QString& message, int number, bool& handled) {
  switch (number) {
    case 100: sendLabel_ = message; break;
    case 101: host_.sendToRoom(sendLabel_, message, true); break;
    case 102: host_.sendToRoom(sendLabel_, message, false); break;
    case 103: host_.showInNicknameBox(message); break;
    case 105: host_.playSound(message); return;
    case 106: host_.stopSound(); return;
    case 108: relay(message); break;
    case 200: host_.setMainWindowVisible(false); break;
    case 201: host_.setMainWindowVisible(true); break;
    case 202:
    case 203: break;
    case 204: host_.setActionsBoxVisible(true); break;
    case 205: host_.setActionsBoxVisible(false); break;
    case 206: host_.showSettings(); break;
    case 207: notify(message); break;
    case 208: host_.addMenuEntry(message); return;
    case 209: scriptTarget_ = message; return;
    case 210: host_.runScriptFile(message, scriptTarget_); return;
    case 211:
      host_.queueNotification(kWarningEvent, kWarningTitle, pluginVersionWarning(message), QString(), 4);
      return;
    case 212: host_.removeMenuEntry(message); return;
    case 666: host_.queueNotification(kWarningEvent, kWarningTitle, message, QString(), 4); return;
    default: qCWarning(lcPlugins) << "plug-in request ignored, unknown number" << number; return;
  }
  handled = true;
}

// "number~message": the message is told to every plug-in with that number.
void PluginRequests::relay(const QString& message) {
  const QStringList pieces = SplitTokens(message, u"~");
  if (pieces.size() != 2 || !IsDigits(pieces[0])) {
    qCWarning(lcPlugins) << "plug-in relay request dropped, malformed:" << message;
    return;
  }
  bool ok = false;
  const int number = pieces[0].toInt(&ok);
  if (!ok) {
    qCWarning(lcPlugins) << "plug-in relay request dropped, number out of range:" << message;
    return;
  }
  broadcaster_.Broadcast(pieces[1], number);
}

// "title~text~icon~seconds".
void PluginRequests::notify(const QString& message) {
  const QStringList pieces = SplitTokens(message, u"~");
  bool ok = pieces.size() == 4 && IsDigits(pieces[3]);
  const int seconds = ok ? pieces[3].toInt(&ok) : 0;
  if (!ok) {
    qCWarning(lcPlugins) << "plug-in notification request dropped, malformed:" << message;
    return;
  }
  host_.queueNotification(QStringLiteral("onPlugin"), pieces[0], pieces[1], pieces[2], seconds);
}

}  // namespace zorva
