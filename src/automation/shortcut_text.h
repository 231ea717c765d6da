#pragma once

#include <QKeyCombination>
#include <QString>
#include <optional>

namespace zorva {

// The text of a key combination as hotkeys.ini stores it ("hkey"): zero or
// more of "Shift+", "Ctrl+", "Alt+" in this order, then the key's name in the
// Windows form, so that files move between systems: letters and digits as
// themselves, "F1" to "F24", "Ins", "Del", "Home", "End", "PgUp", "PgDn",
// "Up", "Down", "Left", "Right", "Space", "Enter", "Esc", "Tab", "BkSp",
// "Num 0" to "Num 9", "Num *", "Num +", "Num -", "Num .", "Num /", and the
// punctuation keys as their characters (";", "=", ",", "-", ".", "/", "`",
// "[", "\", "]", "'").
//
// Keypad keys carry Qt::KeypadModifier. A shifted character of the US layout
// is written as its unshifted key ("Shift+1", not "Shift+!"), the way Windows
// names the key that was pressed.

// The empty text when the combination has no key, or a key or modifier (such
// as the Meta key) that the text cannot hold.
QString shortcutText(QKeyCombination keys);

// Nothing for an empty or unreadable text. Modifier names are read in any
// order and without regard to letter case, as are key names.
std::optional<QKeyCombination> parseShortcutText(const QString& text);

}  // namespace zorva
