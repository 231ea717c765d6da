// The shortcut text of hotkeys.ini, both ways, as one table.
#include <gtest/gtest.h>

#include "automation/shortcut_text.h"

namespace zorva {
namespace {

// One table row: the modifiers and key as Qt reports them, and the text that hotkeys.ini holds for
// them.
struct Case {
  Qt::KeyboardModifiers modifiers;
  Qt::Key key;
  const char* text;
  // Combines the modifiers and key into the value that shortcutText takes and parseShortcutText
  // returns.
  QKeyCombination keys() const { return QKeyCombination(modifiers, key); }
};

// Short names keep the table rows aligned. The keypad modifier is what separates Num keys from the
// main keys.
constexpr Qt::KeyboardModifier kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifier kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifier kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifier kAlt = Qt::AltModifier;
constexpr Qt::KeyboardModifier kPad = Qt::KeypadModifier;

// Each combination is written as the text, and the text reads back as the combination.
const Case kBothWays[] = {
    {kNone, Qt::Key_B, "B"},
    {kCtrl | kAlt, Qt::Key_B, "Ctrl+Alt+B"},
    {kShift | kCtrl | kAlt, Qt::Key_Z, "Shift+Ctrl+Alt+Z"},
    {kShift | kAlt, Qt::Key_7, "Shift+Alt+7"},
    {kCtrl, Qt::Key_0, "Ctrl+0"},
    {kNone, Qt::Key_F1, "F1"},
    {kShift, Qt::Key_F12, "Shift+F12"},
    {kCtrl, Qt::Key_F24, "Ctrl+F24"},
    {kNone, Qt::Key_Insert, "Ins"},
    {kNone, Qt::Key_Delete, "Del"},
    {kNone, Qt::Key_Home, "Home"},
    {kNone, Qt::Key_End, "End"},
    {kAlt, Qt::Key_PageUp, "Alt+PgUp"},
    {kAlt, Qt::Key_PageDown, "Alt+PgDn"},
    {kNone, Qt::Key_Up, "Up"},
    {kNone, Qt::Key_Down, "Down"},
    {kNone, Qt::Key_Left, "Left"},
    {kNone, Qt::Key_Right, "Right"},
    {kCtrl, Qt::Key_Space, "Ctrl+Space"},
    {kNone, Qt::Key_Return, "Enter"},
    {kNone, Qt::Key_Escape, "Esc"},
    {kNone, Qt::Key_Tab, "Tab"},
    {kNone, Qt::Key_Backspace, "BkSp"},
    {kPad, Qt::Key_0, "Num 0"},
    {kCtrl | kPad, Qt::Key_9, "Ctrl+Num 9"},
    {kPad, Qt::Key_Asterisk, "Num *"},
    {kPad, Qt::Key_Plus, "Num +"},
    {kPad, Qt::Key_Minus, "Num -"},
    {kPad, Qt::Key_Period, "Num ."},
    {kPad, Qt::Key_Slash, "Num /"},
    {kCtrl, Qt::Key_Semicolon, "Ctrl+;"},
    {kCtrl, Qt::Key_Equal, "Ctrl+="},
    {kCtrl, Qt::Key_Comma, "Ctrl+,"},
    {kCtrl, Qt::Key_Minus, "Ctrl+-"},
    {kCtrl, Qt::Key_Period, "Ctrl+."},
    {kCtrl, Qt::Key_Slash, "Ctrl+/"},
    {kCtrl, Qt::Key_QuoteLeft, "Ctrl+`"},
    {kCtrl, Qt::Key_BracketLeft, "Ctrl+["},
    {kCtrl, Qt::Key_Backslash, "Ctrl+\\"},
    {kCtrl, Qt::Key_BracketRight, "Ctrl+]"},
    {kCtrl, Qt::Key_Apostrophe, "Ctrl+'"},
    {kAlt, Qt::Key_Plus, "Alt++"},
};

// Every row is checked in both directions: writing the combination must give the text, and reading
// the text must give the combination back.
TEST(shortcutText, WritesAndReadsEveryKindOfKey) {
  for (const Case& c : kBothWays) {
    const QString text = QString::fromLatin1(c.text);
    EXPECT_EQ(shortcutText(c.keys()), text);
    const std::optional<QKeyCombination> read = parseShortcutText(text);
    // Stops at the first text that cannot be read, because the dereference on the next line needs
    // a value.
    ASSERT_TRUE(read.has_value()) << c.text;
    EXPECT_EQ(*read, c.keys()) << c.text;
  }
}

// Combinations written in the Windows form though Qt reports them otherwise.
TEST(shortcutText, WritesTheKeyThatWasPressedAsWindowsNamesIt) {
  // Qt reports the shifted symbol, the keypad Enter or the Num Lock-off key, but the text names
  // the key that was pressed. Only writing is checked here, so these rows do not have to read back
  // as the same key.
  const Case cases[] = {
      {kShift | kCtrl, Qt::Key_Exclam, "Shift+Ctrl+1"},  // Shift+1 reported as "!"
      {kShift, Qt::Key_ParenRight, "Shift+0"},
      {kShift | kAlt, Qt::Key_Colon, "Shift+Alt+;"},
      {kShift, Qt::Key_Question, "Shift+/"},
      {kShift, Qt::Key_AsciiTilde, "Shift+`"},
      {kShift, Qt::Key_Bar, "Shift+\\"},
      {kShift, Qt::Key_QuoteDbl, "Shift+'"},
      {kShift, Qt::Key_Backtab, "Shift+Tab"},
      {kNone, Qt::Key_Enter, "Enter"},                         // the keypad's Enter
      {kPad, Qt::Key_Home, "Home"},                            // keypad 7 with Num Lock off
      {kAlt | kCtrl | kShift, Qt::Key_A, "Shift+Ctrl+Alt+A"},  // always in this order
  };
  // Shift, Ctrl and Alt are always written in that order, whatever order the modifiers were
  // combined in.
  for (const Case& c : cases) EXPECT_EQ(shortcutText(c.keys()), QString::fromLatin1(c.text));
}

TEST(shortcutText, ReadsModifiersInAnyOrderAndLetterCase) {
  const QKeyCombination ctrlAltB(kCtrl | kAlt, Qt::Key_B);
  // Modifier order and letter case do not matter when reading, so all three spellings give the
  // same combination.
  for (const char* text : {"Alt+Ctrl+B", "ctrl+alt+b", "CTRL+ALT+B"})
    EXPECT_EQ(parseShortcutText(QString::fromLatin1(text)), ctrlAltB) << text;
  // Key names are also read regardless of case, including PgUp, Num and the F keys.
  EXPECT_EQ(parseShortcutText(QStringLiteral("pgup")), QKeyCombination(Qt::Key_PageUp));
  EXPECT_EQ(parseShortcutText(QStringLiteral("num 5")), QKeyCombination(kPad, Qt::Key_5));
  EXPECT_EQ(parseShortcutText(QStringLiteral("f7")), QKeyCombination(Qt::Key_F7));
}

TEST(shortcutText, AnUnreadableTextIsNothing) {
  // Rejected: empty text, a plus with no key, an unknown modifier, two-letter keys, F keys outside
  // 1 to 24 or with a leading zero, Num with no key or two digits, a repeated modifier,
  // surrounding or inner spaces, and a non-ASCII letter.
  for (const char* text : {"", "Ctrl+", "Alt+", "Ctrl+Alt+", "Hyper+B", "Ctrl+BB", "F0", "F25", "F01", "Num 10", "Num",
                           "Ctrl+Ctrl+B", " Ctrl+B", "Ctrl+B ", "Ctrl + B", "Ctrl+é"})
    EXPECT_FALSE(parseShortcutText(QString::fromUtf8(text)).has_value()) << text;
}

TEST(shortcutText, ACombinationTheTextCannotHoldIsWrittenEmpty) {
  // The Meta modifier, a modifier key pressed alone, an unknown key, an accented letter and F25
  // all have no text form, so each is written as an empty string.
  EXPECT_EQ(shortcutText(QKeyCombination(Qt::MetaModifier, Qt::Key_B)), QString());
  EXPECT_EQ(shortcutText(QKeyCombination(kCtrl, Qt::Key_Control)), QString());  // a modifier alone
  EXPECT_EQ(shortcutText(QKeyCombination(Qt::Key_unknown)), QString());
  EXPECT_EQ(shortcutText(QKeyCombination(kNone, Qt::Key_Eacute)), QString());
  EXPECT_EQ(shortcutText(QKeyCombination(Qt::Key_F25)), QString());
}

}  // namespace
}  // namespace zorva
