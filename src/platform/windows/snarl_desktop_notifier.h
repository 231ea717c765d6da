#pragma once

#include <QByteArray>
#include <functional>
#include <optional>

#include "platform/desktop_notifier.h"

namespace zorva::platform {

// Notifications through Snarl's window-message interface. Every request looks
// for Snarl's window (the top-level window titled "Snarl") and, when it is
// there, sends it a copy-data message with data code 2 carrying one request
// record; with no such window the request is not sent and counts as failed.
// The message's word parameter is the program window registered with Snarl,
// 0 while none is.
//
// Record layout (numbers are 32-bit little-endian, texts zero-terminated in
// the system code page, cut to 1023 bytes, the rest of each field zero):
//   basic, 3088 bytes: command, id, timeout, data word, title[1024],
//     text[1024], icon[1024]
//   extended, 6168 bytes: the basic record, class[1024], extra[1024],
//     extra2[1024], two reserved numbers
class SnarlDesktopNotifier : public DesktopNotifier {
 public:
  // The commands of the requests this notifier sends.
  enum Command : quint32 {
    kVersion = 5,
    kWithdrawApplication = 7,
    kRegisterClass = 8,
    kRegisterApplication = 10,
    kShow = 32,
  };
  // The message Snarl is told to answer with; nothing here handles it.
  static constexpr quint32 kReplyMessage = 999;
  static constexpr qsizetype kBasicSize = 3088;
  static constexpr qsizetype kExtendedSize = 6168;

  // `applicationWindow` gives the program window that registers with Snarl
  // (asked at each registration and withdrawal). Without one, or while it
  // gives 0, a hidden window of this notifier's own stands in.
  explicit SnarlDesktopNotifier(std::function<quintptr()> applicationWindow = {});
  ~SnarlDesktopNotifier() override;
  SnarlDesktopNotifier(const SnarlDesktopNotifier&) = delete;
  SnarlDesktopNotifier& operator=(const SnarlDesktopNotifier&) = delete;

  // Snarl answers the version query with a non-zero version.
  bool isRunning() override;
  // Registers the application window (remembered first, so this and every
  // later request carries it), then each class in order. False when Snarl's
  // window is not there.
  bool registerApplication(const QString& appName, const QString& iconPath, const QStringList& classes) override;
  // Forgets the registered window, then asks Snarl to withdraw it.
  void unregisterApplication() override;
  // False when Snarl's window is not there or did not take the request.
  bool show(const QString& notificationClass, const QString& title, const QString& text, int timeoutSeconds,
            const QString& iconPath) override;

 private:
  struct Request {
    quint32 command = 0;
    quint32 id = 0;
    qint32 timeout = 0;
    quint32 dataWord = 0;
    QString title, text, icon, notificationClass;
  };
  static QByteArray record(const Request& request, bool extended);
  // Snarl's answer; nothing when it is not there or did not answer.
  std::optional<qintptr> send(const Request& request, bool extended);
  quintptr applicationWindow();

  std::function<quintptr()> applicationWindow_;
  quintptr ownWindow_ = 0;
  quintptr registered_ = 0;
};

}  // namespace zorva::platform
