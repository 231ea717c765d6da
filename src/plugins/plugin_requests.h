#pragma once

#include <QString>

namespace zorva {

class PluginBroadcaster;

// What plug-in requests make the host do. The application implements it
// with the room command channel, the notification queue, the sound player,
// the script host, the plug-in menu entries and the window requests.
class PluginHostServices {
 public:
  virtual ~PluginHostServices() = default;
  // Says the text in the room under the label, then pauses as between commands.
  virtual void sendToRoom(const QString& label, const QString& text, bool visible) = 0;
  virtual void showInNicknameBox(const QString& text) = 0;
  virtual void playSound(const QString& path) = 0;
  virtual void stopSound() = 0;
  virtual void setMainWindowVisible(bool visible) = 0;
  virtual void setActionsBoxVisible(bool visible) = 0;
  virtual void showSettings() = 0;
  virtual void queueNotification(const QString& event, const QString& title, const QString& text, const QString& icon,
                                 int seconds) = 0;
  // The menu entry texts: decimal id, "=", caption.
  virtual void addMenuEntry(const QString& entry) = 0;
  virtual void removeMenuEntry(const QString& entry) = 0;
  virtual void runScriptFile(const QString& path, const QString& target) = 0;
};

// The host's side of plug-in requests: the request number decides what
// happens with the message, and whether handled is set. It keeps the send
// label and the script target that plug-ins set, for the whole process.
class PluginRequests {
 public:
  PluginRequests(PluginHostServices& host, PluginBroadcaster& broadcaster) : host_(host), broadcaster_(broadcaster) {}

  void OnCallBack(const QString& message, int number, bool& handled);

  const QString& sendLabel() const { return sendLabel_; }
  const QString& scriptTarget() const { return scriptTarget_; }

 private:
  void relay(const QString& message);
  void notify(const QString& message);

  PluginHostServices& host_;
  PluginBroadcaster& broadcaster_;
  QString sendLabel_;
  QString scriptTarget_;
};

// The notification texts of plug-in warnings.
QString pluginVersionWarning(const QString& pluginName);

}  // namespace zorva
