#include "platform/windows/win32_global_hotkeys.h"

#include <windows.h>

#include <QLoggingCategory>
#include <QString>
#include <utility>

namespace zorva::platform {

namespace {
Q_LOGGING_CATEGORY(lcHotkeys, "zorva.hotkeys", QtWarningMsg)

const wchar_t kWindowClass[] = L"Zorva.Hotkeys";
// The identifiers the system takes for a program's hotkeys.
constexpr int kLastId = 0xBFFF;
// Holding the combination down fires it once (the system's MOD_NOREPEAT,
// which older headers leave out).
constexpr UINT kNoRepeat = 0x4000;

// Keys whose virtual key does not depend on the keyboard layout.
constexpr std::pair<int, quint32> kFixedKeys[] = {
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_Clear, VK_CLEAR},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_End, VK_END},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_Menu, VK_APPS},
    {Qt::Key_Help, VK_HELP},
    {Qt::Key_Sleep, VK_SLEEP},
    {Qt::Key_VolumeDown, VK_VOLUME_DOWN},
    {Qt::Key_VolumeUp, VK_VOLUME_UP},
    {Qt::Key_VolumeMute, VK_VOLUME_MUTE},
    {Qt::Key_MediaTogglePlayPause, VK_MEDIA_PLAY_PAUSE},
    {Qt::Key_MediaPlay, VK_MEDIA_PLAY_PAUSE},
    {Qt::Key_MediaStop, VK_MEDIA_STOP},
    {Qt::Key_MediaNext, VK_MEDIA_NEXT_TRACK},
    {Qt::Key_MediaPrevious, VK_MEDIA_PREV_TRACK},
    {Qt::Key_Back, VK_BROWSER_BACK},
    {Qt::Key_Forward, VK_BROWSER_FORWARD},
    {Qt::Key_Refresh, VK_BROWSER_REFRESH},
    {Qt::Key_Search, VK_BROWSER_SEARCH},
    {Qt::Key_Favorites, VK_BROWSER_FAVORITES},
    {Qt::Key_HomePage, VK_BROWSER_HOME},
};

// The keypad's own keys, for keys that come with Qt::KeypadModifier.
constexpr std::pair<int, quint32> kKeypadKeys[] = {
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},       {Qt::Key_Minus, VK_SUBTRACT},
    {Qt::Key_Slash, VK_DIVIDE},      {Qt::Key_Period, VK_DECIMAL}, {Qt::Key_Comma, VK_DECIMAL},
    {Qt::Key_Enter, VK_RETURN},
};

// The US layout's key for each punctuation character, for characters the
// current layout has no key for.
constexpr std::pair<char, quint32> kUsPunctuation[] = {
    {';', VK_OEM_1},     {':', VK_OEM_1},     {'=', VK_OEM_PLUS},  {'+', VK_OEM_PLUS},   {',', VK_OEM_COMMA},
    {'<', VK_OEM_COMMA}, {'-', VK_OEM_MINUS}, {'_', VK_OEM_MINUS}, {'.', VK_OEM_PERIOD}, {'>', VK_OEM_PERIOD},
    {'/', VK_OEM_2},     {'?', VK_OEM_2},     {'`', VK_OEM_3},     {'~', VK_OEM_3},      {'[', VK_OEM_4},
    {'{', VK_OEM_4},     {'\\', VK_OEM_5},    {'|', VK_OEM_5},     {']', VK_OEM_6},      {'}', VK_OEM_6},
    {'\'', VK_OEM_7},    {'"', VK_OEM_7},     {'!', '1'},          {'@', '2'},           {'#', '3'},
    {'$', '4'},          {'%', '5'},          {'^', '6'},          {'&', '7'},           {'*', '8'},
    {'(', '9'},          {')', '0'},
};

template <typename Table, typename Key>
quint32 lookUp(const Table& table, Key key) {
  for (const auto& [from, to] : table) {
    if (from == key) return to;
  }
  return 0;
}

quint32 virtualKey(int key, bool keypad) {
  if (keypad) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return VK_NUMPAD0 + quint32(key - Qt::Key_0);
    if (const quint32 vk = lookUp(kKeypadKeys, key)) return vk;
  }
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + quint32(key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + quint32(key - Qt::Key_0);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + quint32(key - Qt::Key_F1);
  if (const quint32 vk = lookUp(kFixedKeys, key)) return vk;
  if (key > 0x20 && key < 0x7F) {
    const SHORT scan = VkKeyScanW(wchar_t(key));
    if (scan != -1 && LOBYTE(scan) != 0xFF) return LOBYTE(scan);
    return lookUp(kUsPunctuation, char(key));
  }
  return 0;
}
}  // namespace

struct Win32GlobalHotkeys::Native {
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM first, LPARAM second) {
    if (message == WM_HOTKEY) {
      auto* hotkeys = reinterpret_cast<Win32GlobalHotkeys*>(GetWindowLongPtrW(window, GWLP_USERDATA));
      const int id = int(first);
      if (hotkeys && hotkeys->registered_.contains(id) && hotkeys->handler_) hotkeys->handler_(id);
      return 0;
    }
    return DefWindowProcW(window, message, first, second);
  }
};

std::optional<Win32GlobalHotkeys::NativeKeys> Win32GlobalHotkeys::nativeKeys(QKeyCombination keys) {
  const Qt::KeyboardModifiers mods = keys.keyboardModifiers();
  const quint32 vk = virtualKey(keys.key(), mods.testFlag(Qt::KeypadModifier));
  if (vk == 0) return std::nullopt;
  quint32 flags = 0;
  if (mods & Qt::ShiftModifier) flags |= MOD_SHIFT;
  if (mods & Qt::ControlModifier) flags |= MOD_CONTROL;
  if (mods & Qt::AltModifier) flags |= MOD_ALT;
  if (mods & Qt::MetaModifier) flags |= MOD_WIN;
  return NativeKeys{flags, vk};
}

Win32GlobalHotkeys::Win32GlobalHotkeys() {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = Native::procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kWindowClass;
  if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    qCWarning(lcHotkeys) << "global hotkeys are unavailable: the window class could not be registered, error"
                         << GetLastError();
    return;
  }
  HWND window =
      CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!window) {
    qCWarning(lcHotkeys) << "global hotkeys are unavailable: the window could not be created, error" << GetLastError();
    return;
  }
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  window_ = reinterpret_cast<quintptr>(window);
}

Win32GlobalHotkeys::~Win32GlobalHotkeys() {
  releaseAll();
  if (window_) DestroyWindow(reinterpret_cast<HWND>(window_));
}

bool Win32GlobalHotkeys::registerHotkey(int id, QKeyCombination keys) {
  if (!window_) return false;
  releaseHotkey(id);
  const std::optional<NativeKeys> native = nativeKeys(keys);
  if (!native) {
    qCWarning(lcHotkeys) << "no system key for the hotkey" << id;
    return false;
  }
  if (id < 0 || id > kLastId) {
    qCWarning(lcHotkeys) << "the hotkey identifier" << id << "is outside the system's range";
    return false;
  }
  if (!RegisterHotKey(reinterpret_cast<HWND>(window_), id, native->modifiers | kNoRepeat, native->virtualKey)) {
    qCWarning(lcHotkeys) << "the system refused the hotkey" << id << "- error" << GetLastError();
    return false;
  }
  registered_.insert(id);
  return true;
}

void Win32GlobalHotkeys::releaseHotkey(int id) {
  if (!registered_.remove(id)) return;
  UnregisterHotKey(reinterpret_cast<HWND>(window_), id);
}

void Win32GlobalHotkeys::releaseAll() {
  const QList<int> ids = registered_.values();
  for (int id : ids) releaseHotkey(id);
}

}  // namespace zorva::platform
