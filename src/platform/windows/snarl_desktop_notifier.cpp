#include "platform/windows/snarl_desktop_notifier.h"

#include <windows.h>

#include <QDir>
#include <QLoggingCategory>
#include <QtEndian>

namespace zorva::platform {

namespace {
Q_LOGGING_CATEGORY(lcSnarl, "zorva.notify", QtWarningMsg)

constexpr ULONG_PTR kDataCode = 2;
constexpr qsizetype kTextField = 1024;
// A Snarl that does not answer within this time is taken as gone, so that a
// hung Snarl does not hold the program.
constexpr UINT kAnswerTimeoutMs = 10000;

// The text in the system code page, cut to at most `limit` bytes without
// splitting a character.
QByteArray narrow(const QString& text, qsizetype limit) {
  const auto convert = [&text](qsizetype units) {
    const auto* wide = reinterpret_cast<const wchar_t*>(text.utf16());
    const int size = WideCharToMultiByte(CP_ACP, 0, wide, int(units), nullptr, 0, nullptr, nullptr);
    QByteArray bytes(size, '\0');
    WideCharToMultiByte(CP_ACP, 0, wide, int(units), bytes.data(), size, nullptr, nullptr);
    return bytes;
  };
  QByteArray whole = convert(text.size());
  if (whole.size() <= limit) return whole;
  // The longest prefix (in UTF-16 units, never ending inside a surrogate
  // pair) whose conversion fits.
  qsizetype fits = 0, tooLong = text.size();
  while (tooLong - fits > 1) {
    const qsizetype middle = (fits + tooLong) / 2;
    (convert(middle).size() <= limit ? fits : tooLong) = middle;
  }
  if (fits > 0 && text.at(fits - 1).isHighSurrogate()) --fits;
  return convert(fits);
}

void putText(QByteArray& record, qsizetype offset, const QString& text) {
  const QByteArray bytes = narrow(text, kTextField - 1);
  std::copy(bytes.cbegin(), bytes.cend(), record.begin() + offset);
}

void putNumber(QByteArray& record, qsizetype offset, quint32 value) { qToLittleEndian(value, record.data() + offset); }
}  // namespace

SnarlDesktopNotifier::SnarlDesktopNotifier(std::function<quintptr()> applicationWindow)
    : applicationWindow_(std::move(applicationWindow)) {}

SnarlDesktopNotifier::~SnarlDesktopNotifier() {
  if (ownWindow_) DestroyWindow(reinterpret_cast<HWND>(ownWindow_));
}

quintptr SnarlDesktopNotifier::applicationWindow() {
  if (applicationWindow_) {
    if (const quintptr window = applicationWindow_()) return window;
  }
  if (!ownWindow_) {
    // A message-only window: Snarl only needs a handle it can send its
    // replies to, and nobody has to find it.
    ownWindow_ = reinterpret_cast<quintptr>(
        CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr));
  }
  return ownWindow_;
}

QByteArray SnarlDesktopNotifier::record(const Request& request, bool extended) {
  QByteArray bytes(extended ? kExtendedSize : kBasicSize, '\0');
  putNumber(bytes, 0, request.command);
  putNumber(bytes, 4, request.id);
  putNumber(bytes, 8, quint32(request.timeout));
  putNumber(bytes, 12, request.dataWord);
  putText(bytes, 16, request.title);
  putText(bytes, 16 + kTextField, request.text);
  putText(bytes, 16 + 2 * kTextField, request.icon);
  if (extended) putText(bytes, kBasicSize, request.notificationClass);
  return bytes;
}

std::optional<qintptr> SnarlDesktopNotifier::send(const Request& request, bool extended) {
  HWND snarl = FindWindowW(nullptr, L"Snarl");
  if (!snarl) return std::nullopt;
  QByteArray bytes = record(request, extended);
  COPYDATASTRUCT copy{};
  copy.dwData = kDataCode;
  copy.cbData = DWORD(bytes.size());
  copy.lpData = bytes.data();
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutW(snarl, WM_COPYDATA, WPARAM(registered_), reinterpret_cast<LPARAM>(&copy), SMTO_ABORTIFHUNG,
                           kAnswerTimeoutMs, &answer)) {
    qCWarning(lcSnarl) << "Snarl did not answer the request" << request.command;
    return std::nullopt;
  }
  return qintptr(answer);
}

bool SnarlDesktopNotifier::isRunning() {
  Request version;
  version.command = kVersion;
  const std::optional<qintptr> answer = send(version, false);
  return answer && *answer != 0;
}

bool SnarlDesktopNotifier::registerApplication(const QString& appName, const QString& iconPath,
                                               const QStringList& classes) {
  if (!FindWindowW(nullptr, L"Snarl")) return false;
  const quintptr window = applicationWindow();
  registered_ = window;
  Request application;
  application.command = kRegisterApplication;
  // Window handles keep to 32 significant bits on 64-bit Windows too.
  application.id = quint32(window);
  application.dataWord = kReplyMessage;
  application.title = appName;
  application.icon = QDir::toNativeSeparators(iconPath);
  if (!send(application, false)) return false;
  for (const QString& name : classes) {
    Request notificationClass;
    notificationClass.command = kRegisterClass;
    notificationClass.title = appName;
    notificationClass.text = name;
    send(notificationClass, false);
  }
  return true;
}

void SnarlDesktopNotifier::unregisterApplication() {
  Request withdraw;
  withdraw.command = kWithdrawApplication;
  withdraw.id = quint32(registered_ ? registered_ : applicationWindow());
  registered_ = 0;
  send(withdraw, false);
}

bool SnarlDesktopNotifier::show(const QString& notificationClass, const QString& title, const QString& text,
                                int timeoutSeconds, const QString& iconPath) {
  Request notification;
  notification.command = kShow;
  notification.timeout = timeoutSeconds;
  notification.title = title;
  notification.text = text;
  notification.icon = QDir::toNativeSeparators(iconPath);
  notification.notificationClass = notificationClass;
  return send(notification, true).has_value();
}

}  // namespace zorva::platform
