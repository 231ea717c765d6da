#include "platform/linux/keysyms.h"

#include <xkbcommon/xkbcommon.h>

namespace zorva::platform {

namespace {

struct KeyKeysym {
  Qt::Key key;
  bool keypad;  // the entry only holds with Qt::KeypadModifier
  quint32 keysym;
};

// The keys outside the ranges KeysymFor works out (keypad digits, letters,
// printable characters, F1 to F35).
constexpr KeyKeysym kKeysyms[] = {
    {Qt::Key_Asterisk, true, XKB_KEY_KP_Multiply},
    {Qt::Key_Plus, true, XKB_KEY_KP_Add},
    {Qt::Key_Minus, true, XKB_KEY_KP_Subtract},
    {Qt::Key_Period, true, XKB_KEY_KP_Decimal},
    {Qt::Key_Slash, true, XKB_KEY_KP_Divide},
    {Qt::Key_Enter, false, XKB_KEY_KP_Enter},  // Qt's Enter is the keypad's, with or without the flag
    {Qt::Key_Return, false, XKB_KEY_Return},
    {Qt::Key_Escape, false, XKB_KEY_Escape},
    {Qt::Key_Tab, false, XKB_KEY_Tab},
    {Qt::Key_Backspace, false, XKB_KEY_BackSpace},
    {Qt::Key_Insert, false, XKB_KEY_Insert},
    {Qt::Key_Delete, false, XKB_KEY_Delete},
    {Qt::Key_Pause, false, XKB_KEY_Pause},
    {Qt::Key_Print, false, XKB_KEY_Print},
    {Qt::Key_Home, false, XKB_KEY_Home},
    {Qt::Key_End, false, XKB_KEY_End},
    {Qt::Key_PageUp, false, XKB_KEY_Page_Up},
    {Qt::Key_PageDown, false, XKB_KEY_Page_Down},
    {Qt::Key_Left, false, XKB_KEY_Left},
    {Qt::Key_Up, false, XKB_KEY_Up},
    {Qt::Key_Right, false, XKB_KEY_Right},
    {Qt::Key_Down, false, XKB_KEY_Down},
};

quint32 tableKeysym(Qt::Key key, bool keypad) {
  for (const KeyKeysym& entry : kKeysyms) {
    if (entry.key == key && entry.keypad == keypad) return entry.keysym;
  }
  return 0;
}

}  // namespace

quint32 KeysymFor(QKeyCombination keys) {
  const Qt::Key key = keys.key();
  if (keys.keyboardModifiers() & Qt::KeypadModifier) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return XKB_KEY_KP_0 + quint32(key - Qt::Key_0);
    if (const quint32 keysym = tableKeysym(key, true)) return keysym;
  }
  if (key >= Qt::Key_F1 && key <= Qt::Key_F35) return XKB_KEY_F1 + quint32(key - Qt::Key_F1);
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return XKB_KEY_a + quint32(key - Qt::Key_A);
  // The printable ASCII characters' keysyms are their codes.
  if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) return quint32(key);
  return tableKeysym(key, false);
}

QString keysymName(quint32 keysym) {
  if (keysym == 0) return {};
  char name[64];
  const int length = xkb_keysym_get_name(keysym, name, sizeof name);
  if (length <= 0 || length >= int(sizeof name)) return {};
  return QString::fromLatin1(name, length);
}

}  // namespace zorva::platform
