/*
 * Converts key combinations to and from the hotkeys file's text form, using one table of named
 * keys and a fixed modifier order in both directions. shortcutText rejects modifiers it cannot
 * write and names the key, turning US-shifted characters back into their unshifted key. It then
 * prefixes Shift, Ctrl and Alt in that order. parseShortcutText strips modifier prefixes in any
 * order. It then resolves the rest against the same table, keypad digits, function keys and single
 * printable characters.
 */
#include "automation/shortcut_text.h"

#include <array>
#include <string_view>

namespace zorva {

namespace {

struct NamedKey {
  Qt::Key key;
  bool keypad;
  const char* name;
};

// Keys with a name of their own; the first entry of a name is the one it reads as.
constexpr std::array<NamedKey, 20> kNamedKeys{{
    {Qt::Key_Insert, false, "Ins"},    {Qt::Key_Delete, false, "Del"},  {Qt::Key_Home, false, "Home"},
    {Qt::Key_End, false, "End"},       {Qt::Key_PageUp, false, "PgUp"}, {Qt::Key_PageDown, false, "PgDn"},
    {Qt::Key_Up, false, "Up"},         {Qt::Key_Down, false, "Down"},   {Qt::Key_Left, false, "Left"},
    {Qt::Key_Right, false, "Right"},   {Qt::Key_Space, false, "Space"}, {Qt::Key_Return, false, "Enter"},
    {Qt::Key_Escape, false, "Esc"},    {Qt::Key_Tab, false, "Tab"},     {Qt::Key_Backspace, false, "BkSp"},
    {Qt::Key_Asterisk, true, "Num *"}, {Qt::Key_Plus, true, "Num +"},   {Qt::Key_Minus, true, "Num -"},
    {Qt::Key_Period, true, "Num ."},   {Qt::Key_Slash, true, "Num /"},
}};

// The characters Shift makes of the keys of a US keyboard, and those keys.
constexpr char kShifted[] = ":+<_>?~{|}\"!@#$%^&*()";
// Aligned index by index with kShifted: Shift on kUnshifted[i] gives kShifted[i], so '!' at index
// 11 pairs with '1'.
constexpr char kUnshifted[] = ";=,-./`[\\]'1234567890";
// Equal sizes keep the lookup in keyName from reading past the end of kUnshifted.
static_assert(sizeof(kShifted) == sizeof(kUnshifted));

struct Modifier {
  Qt::KeyboardModifier modifier;
  const char* prefix;
};
constexpr std::array<Modifier, 3> kModifiers{
    {{Qt::ShiftModifier, "Shift+"}, {Qt::ControlModifier, "Ctrl+"}, {Qt::AltModifier, "Alt+"}}};

// Space (0x20) is left out because it has its own entry in the table.
bool isPrintableAscii(int key) { return key > 0x20 && key < 0x7f; }

// The key's name, or the empty text.
QString keyName(int key, bool keypad, bool shift) {
  // Written as plain "Enter", which parses back as Key_Return without the keypad flag.
  if (key == Qt::Key_Enter) return QStringLiteral("Enter");  // the keypad's Enter
  // The Shift prefix comes from the modifiers, so Shift+Backtab is written "Shift+Tab".
  if (key == Qt::Key_Backtab) return QStringLiteral("Tab");  // Shift+Tab
  if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9) return QStringLiteral("Num ") + QChar(key);
  for (const NamedKey& named : kNamedKeys) {
    // Keypad keys other than digits and operators (Num Lock off) are the keys they stand for.
    if (named.key == key && (named.keypad == keypad || !named.keypad)) return QString::fromLatin1(named.name);
  }
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1);
  if (!isPrintableAscii(key)) return {};
  // key lies in 0x21..0x7e here, so it fits a char; Qt letter keys are upper case, so letters are
  // written upper case.
  char c = static_cast<char>(key);
  if (shift) {
    if (const auto at = std::string_view(kShifted).find(c); at != std::string_view::npos) c = kUnshifted[at];
  }
  return QString(QChar::fromLatin1(c));
}

std::optional<QKeyCombination> keyNamed(const QString& name) {
  for (const NamedKey& named : kNamedKeys) {
    if (name.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0)
      return QKeyCombination(named.keypad ? Qt::KeypadModifier : Qt::NoModifier, named.key);
  }
  if (name.size() == 5 && name.startsWith(QStringLiteral("Num "), Qt::CaseInsensitive) && name[4].isDigit())
    return QKeyCombination(Qt::KeypadModifier, Qt::Key(Qt::Key_0 + name[4].digitValue()));
  // toInt accepts a sign and leading zeros, hence the extra checks: "F1" to "F24" pass, while
  // "F0", "F05", "F+5" and "F-1" are refused.
  if (name.size() >= 2 && name.size() <= 3 && (name[0] == u'F' || name[0] == u'f')) {
    bool ok = false;
    const int number = name.mid(1).toInt(&ok);
    if (ok && number >= 1 && number <= 24 && name[1] != u'0' && name[1] != u'+')
      return QKeyCombination(Qt::Key(Qt::Key_F1 + number - 1));
  }
  // Lower-case letters are upper-cased to match Qt's key codes, so "a" gives Key_A.
  if (name.size() == 1 && isPrintableAscii(name[0].unicode()))
    return QKeyCombination(Qt::Key(name[0].toUpper().unicode()));
  return std::nullopt;
}

}  // namespace

QString shortcutText(QKeyCombination keys) {
  const Qt::KeyboardModifiers mods = keys.keyboardModifiers();
  const Qt::KeyboardModifiers writable = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier;
  // Any modifier outside the writable set rejects the whole combination rather than writing it
  // without that modifier.
  if (mods & ~writable) return {};
  const QString name = keyName(keys.key(), mods & Qt::KeypadModifier, mods & Qt::ShiftModifier);
  if (name.isEmpty()) return {};
  QString text;
  // The table order fixes the output order, so Alt|Shift with A is written "Shift+Alt+A".
  for (const Modifier& modifier : kModifiers) {
    if (mods & modifier.modifier) text += QLatin1String(modifier.prefix);
  }
  return text + name;
}

std::optional<QKeyCombination> parseShortcutText(const QString& text) {
  Qt::KeyboardModifiers mods;
  QString rest = text;
  // Passes repeat until none strips a prefix, which accepts any order. Each modifier is taken only
  // once, so "Shift+Shift+A" leaves "Shift+A" as the key name and fails.
  for (bool stripped = true; stripped;) {
    stripped = false;
    for (const Modifier& modifier : kModifiers) {
      const QLatin1String prefix(modifier.prefix);
      // The size check keeps a prefix from being taken when nothing would follow it, so "Ctrl+"
      // alone is not read as Ctrl with an empty key.
      if (rest.size() > prefix.size() && rest.startsWith(prefix, Qt::CaseInsensitive) && !(mods & modifier.modifier)) {
        mods |= modifier.modifier;
        rest = rest.mid(prefix.size());
        stripped = true;
      }
    }
  }
  const std::optional<QKeyCombination> key = keyNamed(rest);
  if (!key) return std::nullopt;
  // The keypad flag from the key name joins the stripped modifiers: "Ctrl+Num 5" gives Ctrl and
  // Keypad with Key_5.
  return QKeyCombination(mods | key->keyboardModifiers(), key->key());
}

}  // namespace zorva
