#include "platform/windows/window_class_instance_channel.h"

#include <windows.h>

#include <QLoggingCategory>

namespace zorva::platform {

namespace {
Q_LOGGING_CATEGORY(lcInstance, "zorva.instance", QtWarningMsg)

constexpr UINT kActivateMessage = WM_USER + 1;
// A second start waits for the running instance to process its parameters,
// which may run a script (stopped after its own time limit).
constexpr UINT kAnswerTimeoutMs = 5 * 60 * 1000;

HWND toHwnd(quintptr window) { return reinterpret_cast<HWND>(window); }
const wchar_t* wide(const QString& text) { return reinterpret_cast<const wchar_t*>(text.utf16()); }
}  // namespace

struct WindowClassInstanceChannel::Native {
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM first, LPARAM second) {
    auto* channel = reinterpret_cast<WindowClassInstanceChannel*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (channel && message == WM_COPYDATA) {
      const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(second);
      // A data code beyond 32 bits is no identifier a sender uses; it reaches
      // the handler as 0 so that it is refused, never mistaken for a valid one.
      const quint32 id = copy->dwData > 0xFFFFFFFFu ? 0 : quint32(copy->dwData);
      const QByteArray data = copy->lpData && copy->cbData > 0
                                  ? QByteArray(static_cast<const char*>(copy->lpData), qsizetype(copy->cbData))
                                  : QByteArray();
      return channel->onData_ ? LRESULT(channel->onData_(id, data)) : 0;
    }
    if (channel && message == kActivateMessage) {
      if (channel->onActivate_) channel->onActivate_();
      return 0;
    }
    return DefWindowProcW(window, message, first, second);
  }

  // Registers the class once per process; a class that is already there
  // (another channel object of this process made it) is just as good.
  static bool registerClass(const QString& name) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = wide(name);
    return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }
};

WindowClassInstanceChannel::WindowClassInstanceChannel(QString windowClass) : class_(std::move(windowClass)) {}

WindowClassInstanceChannel::~WindowClassInstanceChannel() {
  if (window_) DestroyWindow(toHwnd(window_));
}

bool WindowClassInstanceChannel::listen() {
  if (window_) return true;
  if (FindWindowW(wide(class_), nullptr)) return false;
  if (!Native::registerClass(class_)) {
    qCWarning(lcInstance) << "the window class" << class_ << "could not be registered, error" << GetLastError();
    return false;
  }
  // A hidden top-level window, not a message-only one: those are not found
  // by a search for top-level windows.
  HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, wide(class_), L"Zorva", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  if (!window) {
    qCWarning(lcInstance) << "the instance window could not be created, error" << GetLastError();
    return false;
  }
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  window_ = reinterpret_cast<quintptr>(window);
  return true;
}

void WindowClassInstanceChannel::setHandlers(DataHandler onData, ActivateHandler onActivate) {
  onData_ = std::move(onData);
  onActivate_ = std::move(onActivate);
}

bool WindowClassInstanceChannel::activate() {
  HWND running = FindWindowW(wide(class_), nullptr);
  if (!running) return false;
  // The starting process may take the foreground; it lets the running one
  // take it over, so that the window it brings to the front really comes up.
  DWORD process = 0;
  GetWindowThreadProcessId(running, &process);
  if (process) AllowSetForegroundWindow(process);
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(running, kActivateMessage, 0, 0, SMTO_NORMAL, kAnswerTimeoutMs, &result) != 0;
}

std::optional<qint32> WindowClassInstanceChannel::sendData(quint32 id, const QByteArray& data) {
  HWND running = FindWindowW(wide(class_), nullptr);
  if (!running) return std::nullopt;
  COPYDATASTRUCT copy{};
  copy.dwData = id;
  copy.cbData = DWORD(data.size());
  copy.lpData = const_cast<char*>(data.constData());
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy), SMTO_NORMAL, kAnswerTimeoutMs,
                           &result))
    return std::nullopt;
  return qint32(quint32(result));
}

}  // namespace zorva::platform
