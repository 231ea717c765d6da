#pragma once

#include <QString>

#include "platform/instance_channel.h"

namespace zorva::platform {

// The channel between instances as a hidden top-level window of a class of
// its own ("Zorva.Window"): a second start finds the running instance by
// looking for a window of that class. A data block arrives as a copy-data
// message (the identifier as its data code, the bytes as its data) and the
// handler's answer is the message's result; the message WM_USER + 1 asks the
// running instance to come to the front.
//
// The window belongs to the thread that calls listen(), the GUI thread, whose
// event loop dispatches its messages; a second start's messages are therefore
// handled between the GUI thread's other events.
class WindowClassInstanceChannel : public InstanceChannel {
 public:
  // `windowClass` is the class looked for and registered; tests use their own.
  explicit WindowClassInstanceChannel(QString windowClass = QStringLiteral("Zorva.Window"));
  ~WindowClassInstanceChannel() override;
  WindowClassInstanceChannel(const WindowClassInstanceChannel&) = delete;
  WindowClassInstanceChannel& operator=(const WindowClassInstanceChannel&) = delete;

  // False when a window of the class is already there (another instance
  // listens) or the window cannot be created.
  bool listen() override;
  void setHandlers(DataHandler onData, ActivateHandler onActivate) override;
  // Both look for a window of the class and send it their message
  // synchronously: they wait while the running instance handles it.
  bool activate() override;
  std::optional<qint32> sendData(quint32 id, const QByteArray& data) override;

  // The listening window's handle; 0 before listen() succeeded.
  quintptr window() const { return window_; }

 private:
  struct Native;  // the window class and procedure
  QString class_;
  quintptr window_ = 0;
  DataHandler onData_;
  ActivateHandler onActivate_;
};

}  // namespace zorva::platform
