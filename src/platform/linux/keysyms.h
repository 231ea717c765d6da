#pragma once

#include <QKeyCombination>
#include <QString>

namespace zorva::platform {

// The X keysym a global hotkey's key stands for, shared by the X11 grabs and
// the desktop portal. With Qt::KeypadModifier, digits, the operators and Enter
// are the keypad's own keys; other keypad keys (Num Lock off) are the keys they
// stand for. Letters are the lower-case keysyms; other modifiers are ignored.
// 0 when the key has no keysym here.
quint32 KeysymFor(QKeyCombination keys);

// The keysym's name as libxkbcommon writes it ("a", "F5", "Prior", "KP_Add"),
// the names the desktop portal's triggers use; empty for 0.
QString keysymName(quint32 keysym);

}  // namespace zorva::platform
