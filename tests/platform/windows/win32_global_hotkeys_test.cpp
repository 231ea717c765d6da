#include "platform/windows/win32_global_hotkeys.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <vector>

using zorva::platform::Win32GlobalHotkeys;
using Native = Win32GlobalHotkeys::NativeKeys;

namespace {

TEST(GlobalHotkeys, CombinationsMapToTheSystemsModifiersAndVirtualKeys) {
  const Qt::KeyboardModifiers none;
  struct Case {
    QKeyCombination keys;
    std::optional<Native> expected;
  };
  const Case cases[] = {
      {Qt::CTRL | Qt::ALT | Qt::Key_B, Native{MOD_CONTROL | MOD_ALT, 'B'}},
      {Qt::SHIFT | Qt::Key_Z, Native{MOD_SHIFT, 'Z'}},
      {Qt::META | Qt::Key_A, Native{MOD_WIN, 'A'}},
      {QKeyCombination(none, Qt::Key_7), Native{0, '7'}},
      {Qt::CTRL | Qt::Key_F1, Native{MOD_CONTROL, VK_F1}},
      {QKeyCombination(none, Qt::Key_F12), Native{0, VK_F12}},
      {Qt::ALT | Qt::Key_F24, Native{MOD_ALT, VK_F24}},
      {QKeyCombination(Qt::KeypadModifier, Qt::Key_0), Native{0, VK_NUMPAD0}},
      {QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_9), Native{MOD_CONTROL, VK_NUMPAD9}},
      {QKeyCombination(Qt::KeypadModifier, Qt::Key_Plus), Native{0, VK_ADD}},
      {QKeyCombination(Qt::KeypadModifier, Qt::Key_Minus), Native{0, VK_SUBTRACT}},
      {QKeyCombination(Qt::KeypadModifier, Qt::Key_Asterisk), Native{0, VK_MULTIPLY}},
      {QKeyCombination(Qt::KeypadModifier, Qt::Key_Slash), Native{0, VK_DIVIDE}},
      {QKeyCombination(Qt::KeypadModifier, Qt::Key_Period), Native{0, VK_DECIMAL}},
      {QKeyCombination(Qt::KeypadModifier, Qt::Key_Enter), Native{0, VK_RETURN}},
      {QKeyCombination(Qt::KeypadModifier, Qt::Key_Home), Native{0, VK_HOME}},
      {Qt::CTRL | Qt::Key_Home, Native{MOD_CONTROL, VK_HOME}},
      {QKeyCombination(none, Qt::Key_PageUp), Native{0, VK_PRIOR}},
      {QKeyCombination(none, Qt::Key_PageDown), Native{0, VK_NEXT}},
      {QKeyCombination(none, Qt::Key_Insert), Native{0, VK_INSERT}},
      {QKeyCombination(none, Qt::Key_Delete), Native{0, VK_DELETE}},
      {QKeyCombination(none, Qt::Key_Left), Native{0, VK_LEFT}},
      {QKeyCombination(none, Qt::Key_Down), Native{0, VK_DOWN}},
      {QKeyCombination(none, Qt::Key_Pause), Native{0, VK_PAUSE}},
      {QKeyCombination(none, Qt::Key_Print), Native{0, VK_SNAPSHOT}},
      {QKeyCombination(none, Qt::Key_Escape), Native{0, VK_ESCAPE}},
      {QKeyCombination(none, Qt::Key_Space), Native{0, VK_SPACE}},
      {Qt::SHIFT | Qt::Key_Backtab, Native{MOD_SHIFT, VK_TAB}},
      {QKeyCombination(none, Qt::Key_Return), Native{0, VK_RETURN}},
      // Punctuation (the US keyboard layout the tests run with).
      {Qt::CTRL | Qt::Key_Semicolon, Native{MOD_CONTROL, VK_OEM_1}},
      {Qt::CTRL | Qt::Key_Comma, Native{MOD_CONTROL, VK_OEM_COMMA}},
      {Qt::CTRL | Qt::Key_Period, Native{MOD_CONTROL, VK_OEM_PERIOD}},
      {Qt::CTRL | Qt::Key_Minus, Native{MOD_CONTROL, VK_OEM_MINUS}},
      {Qt::CTRL | Qt::Key_Equal, Native{MOD_CONTROL, VK_OEM_PLUS}},
      {Qt::CTRL | Qt::Key_Slash, Native{MOD_CONTROL, VK_OEM_2}},
      {Qt::CTRL | Qt::Key_BracketLeft, Native{MOD_CONTROL, VK_OEM_4}},
      {Qt::CTRL | Qt::Key_Backslash, Native{MOD_CONTROL, VK_OEM_5}},
      {Qt::CTRL | Qt::Key_BracketRight, Native{MOD_CONTROL, VK_OEM_6}},
      {Qt::CTRL | Qt::Key_Apostrophe, Native{MOD_CONTROL, VK_OEM_7}},
      {Qt::CTRL | Qt::Key_QuoteLeft, Native{MOD_CONTROL, VK_OEM_3}},
      {Qt::SHIFT | Qt::Key_Question, Native{MOD_SHIFT, VK_OEM_2}},
      {Qt::SHIFT | Qt::Key_Exclam, Native{MOD_SHIFT, '1'}},
      // No key of their own: a modifier alone, an unknown key.
      {QKeyCombination(Qt::ControlModifier, Qt::Key_Shift), std::nullopt},
      {QKeyCombination(none, Qt::Key_unknown), std::nullopt},
      {QKeyCombination(none, Qt::Key_Adiaeresis), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.toCombined());
    const std::optional<Native> native = Win32GlobalHotkeys::nativeKeys(c.keys);
    ASSERT_EQ(native.has_value(), c.expected.has_value());
    if (!native) continue;
    EXPECT_EQ(native->modifiers, c.expected->modifiers);
    EXPECT_EQ(native->virtualKey, c.expected->virtualKey);
  }
}

// A combination nobody else uses on the test machine.
const QKeyCombination kRare = Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_F19;

TEST(GlobalHotkeys, TheSystemHoldsARegistrationUntilItIsReleased) {
  Win32GlobalHotkeys first;
  Win32GlobalHotkeys other;
  ASSERT_TRUE(first.registerHotkey(1, kRare));
  // The system gives a combination to one window only.
  EXPECT_FALSE(other.registerHotkey(5, kRare));
  first.releaseHotkey(1);
  EXPECT_TRUE(other.registerHotkey(5, kRare));
  other.releaseAll();
  EXPECT_TRUE(first.registerHotkey(2, kRare));
}

TEST(GlobalHotkeys, RegistrationsWithoutAKeyOrOutsideTheIdentifierRangeAreRefused) {
  Win32GlobalHotkeys hotkeys;
  EXPECT_FALSE(hotkeys.registerHotkey(1, QKeyCombination(Qt::ControlModifier, Qt::Key_Control)));
  EXPECT_FALSE(hotkeys.registerHotkey(0xC000, kRare));
  EXPECT_FALSE(hotkeys.registerHotkey(-1, kRare));
  EXPECT_TRUE(hotkeys.registerHotkey(0xBFFF, kRare));
}

// Presses the keys through the system's input, as a user would.
void press(const std::vector<WORD>& keys) {
  std::vector<INPUT> inputs;
  for (WORD key : keys) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    inputs.push_back(input);
  }
  for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = *key;
    input.ki.dwFlags = KEYEVENTF_KEYUP;
    inputs.push_back(input);
  }
  SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
}

TEST(GlobalHotkeys, APressedCombinationReachesTheHandlerWithItsIdentifier) {
  Win32GlobalHotkeys hotkeys;
  std::vector<int> pressed;
  hotkeys.setPressedHandler([&pressed](int id) { pressed.push_back(id); });
  ASSERT_TRUE(hotkeys.registerHotkey(42, kRare));
  ASSERT_TRUE(hotkeys.registerHotkey(43, Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_F20));

  press({VK_F19});  // without the modifiers: not the hotkey
  press({VK_CONTROL, VK_MENU, VK_SHIFT, VK_F19});
  const QDeadlineTimer deadline(5000);
  while (pressed.empty() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(pressed, std::vector<int>{42});

  hotkeys.releaseHotkey(42);
  pressed.clear();
  press({VK_CONTROL, VK_MENU, VK_SHIFT, VK_F19});
  press({VK_CONTROL, VK_MENU, VK_SHIFT, VK_F20});
  const QDeadlineTimer second(5000);
  while (pressed.empty() && !second.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(pressed, std::vector<int>{43});
}

}  // namespace
