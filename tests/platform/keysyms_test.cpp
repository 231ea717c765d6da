// The keysyms the X11 grabs and the desktop portal use for a hotkey's key.
#include "platform/linux/keysyms.h"

#include <gtest/gtest.h>

namespace zorva::platform {
namespace {

// Each row pairs a Qt key combination with the keysym the lookup must return and the name
// keysymName must give for it. Shift does not change the result, so Shift+Z gives the lowercase z
// row, and Qt's Enter gives the keypad Enter keysym with or without the keypad flag.
TEST(Keysyms, EachKeyHasOneKeysymAndItsXkbName) {
  const struct {
    // The keypad flag changes the keysym for digits and operators, but Home and comma keep their
    // main-key keysyms.
    QKeyCombination keys;
    // Zero marks a key with no keysym.
    quint32 keysym;
    // Compared as Latin-1 text; the empty name belongs to the rows whose keysym is 0.
    const char* name;
  } cases[] = {
      {QKeyCombination(Qt::Key_A), 0x61, "a"},
      {QKeyCombination(Qt::ShiftModifier, Qt::Key_Z), 0x7a, "z"},
      {QKeyCombination(Qt::Key_7), 0x37, "7"},
      {QKeyCombination(Qt::Key_Space), 0x20, "space"},
      {QKeyCombination(Qt::Key_Semicolon), 0x3b, "semicolon"},
      {QKeyCombination(Qt::Key_QuoteLeft), 0x60, "grave"},
      {QKeyCombination(Qt::Key_Apostrophe), 0x27, "apostrophe"},
      {QKeyCombination(Qt::Key_Exclam), 0x21, "exclam"},
      {QKeyCombination(Qt::Key_F1), 0xffbe, "F1"},
      {QKeyCombination(Qt::Key_F5), 0xffc2, "F5"},
      {QKeyCombination(Qt::Key_F35), 0xffe0, "F35"},
      {QKeyCombination(Qt::Key_Escape), 0xff1b, "Escape"},
      {QKeyCombination(Qt::Key_Tab), 0xff09, "Tab"},
      {QKeyCombination(Qt::Key_Backspace), 0xff08, "BackSpace"},
      {QKeyCombination(Qt::Key_Return), 0xff0d, "Return"},
      {QKeyCombination(Qt::Key_Insert), 0xff63, "Insert"},
      {QKeyCombination(Qt::Key_Delete), 0xffff, "Delete"},
      {QKeyCombination(Qt::Key_Home), 0xff50, "Home"},
      {QKeyCombination(Qt::Key_End), 0xff57, "End"},
      // Page Up and Down have two names each; libxkbcommon gives the first.
      {QKeyCombination(Qt::Key_PageUp), 0xff55, "Prior"},
      {QKeyCombination(Qt::Key_PageDown), 0xff56, "Next"},
      {QKeyCombination(Qt::Key_Left), 0xff51, "Left"},
      {QKeyCombination(Qt::Key_Up), 0xff52, "Up"},
      {QKeyCombination(Qt::Key_Right), 0xff53, "Right"},
      {QKeyCombination(Qt::Key_Down), 0xff54, "Down"},
      {QKeyCombination(Qt::Key_Pause), 0xff13, "Pause"},
      {QKeyCombination(Qt::Key_Print), 0xff61, "Print"},
      // The keypad's own keys.
      {QKeyCombination(Qt::KeypadModifier, Qt::Key_0), 0xffb0, "KP_0"},
      {QKeyCombination(Qt::KeypadModifier, Qt::Key_9), 0xffb9, "KP_9"},
      {QKeyCombination(Qt::KeypadModifier, Qt::Key_Asterisk), 0xffaa, "KP_Multiply"},
      {QKeyCombination(Qt::KeypadModifier, Qt::Key_Plus), 0xffab, "KP_Add"},
      {QKeyCombination(Qt::KeypadModifier, Qt::Key_Minus), 0xffad, "KP_Subtract"},
      {QKeyCombination(Qt::KeypadModifier, Qt::Key_Period), 0xffae, "KP_Decimal"},
      {QKeyCombination(Qt::KeypadModifier, Qt::Key_Slash), 0xffaf, "KP_Divide"},
      {QKeyCombination(Qt::KeypadModifier, Qt::Key_Enter), 0xff8d, "KP_Enter"},
      {QKeyCombination(Qt::Key_Enter), 0xff8d, "KP_Enter"},
      // Without the keypad flag they are the main keys; with it, other keys
      // (Num Lock off) are the keys they stand for.
      {QKeyCombination(Qt::Key_Minus), 0x2d, "minus"},
      {QKeyCombination(Qt::Key_Slash), 0x2f, "slash"},
      {QKeyCombination(Qt::KeypadModifier, Qt::Key_Home), 0xff50, "Home"},
      {QKeyCombination(Qt::KeypadModifier, Qt::Key_Comma), 0x2c, "comma"},
      // Keys with no keysym here.
      {QKeyCombination(Qt::Key_unknown), 0, ""},
      {QKeyCombination(Qt::Key_CapsLock), 0, ""},
      {QKeyCombination(Qt::Key_VolumeUp), 0, ""},
  };
  // Every row checks both steps, and because the name is looked up from the computed keysym, a
  // wrong keysym also fails the name check.
  for (const auto& c : cases) {
    // Prints the combination's combined value in hex, so a failing row can be told apart from the
    // others.
    SCOPED_TRACE(::testing::Message() << "Qt key combination 0x" << std::hex << c.keys.toCombined());
    const quint32 keysym = KeysymFor(c.keys);
    EXPECT_EQ(keysym, c.keysym);
    EXPECT_EQ(keysymName(keysym), QString::fromLatin1(c.name));
  }
}

}  // namespace
}  // namespace zorva::platform
