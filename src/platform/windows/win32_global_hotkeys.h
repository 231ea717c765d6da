#pragma once

#include <QSet>
#include <optional>

#include "platform/global_hotkeys.h"

namespace zorva::platform {

// Global hotkeys registered with the system for a hidden message window of
// their own; the system's hotkey message reaches that window on the thread
// that created this object (the GUI thread), through its event loop.
// Holding a combination down fires it once, not at every key repeat.
class Win32GlobalHotkeys : public GlobalHotkeys {
 public:
  // The system's modifier flags and virtual-key code for a combination.
  struct NativeKeys {
    quint32 modifiers;
    quint32 virtualKey;
    bool operator==(const NativeKeys&) const = default;
  };

  Win32GlobalHotkeys();
  ~Win32GlobalHotkeys() override;
  Win32GlobalHotkeys(const Win32GlobalHotkeys&) = delete;
  Win32GlobalHotkeys& operator=(const Win32GlobalHotkeys&) = delete;

  // Shift, Ctrl, Alt and Meta (the Windows key) become the system's modifier
  // flags. Letters, digits, F1-F24, the navigation and editing keys and the
  // punctuation keys have virtual keys; punctuation is looked up in the
  // current keyboard layout, with the US layout's keys when the layout has no
  // key for the character. With Qt::KeypadModifier, digits, the operators,
  // the decimal point and Enter are the keypad's own keys; other keypad keys
  // (Num Lock off) are the keys they stand for. Nothing for a key without a
  // virtual key or for a modifier key alone.
  static std::optional<NativeKeys> nativeKeys(QKeyCombination keys);

  // False when the combination has no virtual key, the identifier is outside
  // the range the system takes (0 to 0xBFFF) or the system refuses it
  // (another program holds it).
  bool registerHotkey(int id, QKeyCombination keys) override;
  void releaseHotkey(int id) override;
  void releaseAll() override;
  void setPressedHandler(PressedHandler handler) override { handler_ = std::move(handler); }

 private:
  struct Native;  // the window class and procedure

  quintptr window_ = 0;
  QSet<int> registered_;
  PressedHandler handler_;
};

}  // namespace zorva::platform
