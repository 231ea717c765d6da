// The hotkey component over the fake system hotkeys, and hotkeys.ini's entries.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "automation/event_context.h"
#include "automation/hot_keys.h"
#include "automation/hotkey_file.h"
#include "platform/fake/fake_platform.h"
#include "settings/profile_file.h"

namespace zorva {
namespace {

const QKeyCombination kCtrlAltB(Qt::ControlModifier | Qt::AltModifier, Qt::Key_B);
const QKeyCombination kCtrlAltU(Qt::ControlModifier | Qt::AltModifier, Qt::Key_U);

// Ids start at 1 and grow with each added hotkey. A hotkey added before activate is only kept in
// Keys until activation registers it.
TEST(HotKeysComponent, CountsIdsFromOneAndRegistersWhileActive) {
  platform::FakeGlobalHotkeys system;
  THotKeys hotkeys(system);
  EXPECT_TRUE(hotkeys.add(QStringLiteral("Ctrl+Alt+B")));
  EXPECT_TRUE(system.registered.isEmpty());  // not active yet
  hotkeys.activate();
  EXPECT_EQ(system.registered.value(1), kCtrlAltB);
  // While active, an added shortcut is registered at once.
  EXPECT_TRUE(hotkeys.add(kCtrlAltU));
  EXPECT_EQ(system.registered.value(2), kCtrlAltU);
  // The same key and modifiers are not added twice; unreadable texts add nothing.
  EXPECT_FALSE(hotkeys.add(QStringLiteral("alt+ctrl+b")));
  EXPECT_FALSE(hotkeys.add(QString()));
  EXPECT_FALSE(hotkeys.add(QStringLiteral("Ctrl+Nothing")));
  EXPECT_EQ(hotkeys.Keys().size(), 2);

  // Deactivating unregisters every combination but keeps the list, so the next activate registers
  // the same two again.
  hotkeys.deactivate();
  EXPECT_TRUE(system.registered.isEmpty());
  EXPECT_EQ(hotkeys.Keys().size(), 2);
  hotkeys.activate();
  EXPECT_EQ(system.registered.size(), 2);

  // Clearing releases everything; ids keep counting.
  hotkeys.clear();
  EXPECT_TRUE(system.registered.isEmpty());
  EXPECT_TRUE(hotkeys.Keys().isEmpty());
  // Clearing leaves the component active, so this add registers at once. It gets id 3 because ids
  // are not reused.
  hotkeys.add(kCtrlAltB);
  EXPECT_EQ(system.registered.value(3), kCtrlAltB);
}

TEST(HotKeysComponent, ReportsThePressedCombinationAndKeepsARefusedOne) {
  platform::FakeGlobalHotkeys system;
  system.refused.append(kCtrlAltU);  // another program holds it
  THotKeys hotkeys(system);
  QList<QKeyCombination> pressed;
  hotkeys.setOnHotKey([&](QKeyCombination keys) { pressed.append(keys); });
  hotkeys.add(kCtrlAltB);
  hotkeys.add(kCtrlAltU);
  hotkeys.activate();
  // The refused combination stays in Keys but gets no registration. Only id 1 is registered, and
  // pressing id 2 calls nothing.
  EXPECT_EQ(system.registered.keys(), QList<int>{1});
  system.press(1);
  system.press(2);  // never fires
  EXPECT_EQ(pressed, QList<QKeyCombination>{kCtrlAltB});
  EXPECT_EQ(hotkeys.Keys().size(), 2);
}

TEST(HotkeyFile, WritesTheSixKeysAndReadsMissingOnesAsFalseZeroOrEmpty) {
  QTemporaryDir dir;
  const QString path = dir.path() + QStringLiteral("/hotkeys.ini");
  {
    ProfileFile file(path);
    // HotkeyEntry's fields map, in order, to active, playsound, sound, action, hkey and
    // execscript. The inner block ends file's lifetime before the raw read below.
    writeHotkeyEntry(file, HotkeyEntry{QStringLiteral("Block"), true, false, QStringLiteral("/s/a.wav"), 1,
                                       QStringLiteral("Ctrl+Alt+B"), false});
  }
  QFile raw(path);
  ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
  // Booleans are written as 1 or 0, and lines end with CRLF.
  EXPECT_EQ(raw.readAll(),
            QByteArray("[Block]\r\nactive=1\r\nplaysound=0\r\nsound=/s/a.wav\r\naction=1\r\nhkey=Ctrl+Alt+B\r\n"
                       "execscript=0\r\n"));
  raw.close();
  ProfileFile file(path);
  file.writeString(QStringLiteral("Bare"), QStringLiteral("x"), QStringLiteral("y"));
  const QList<HotkeyEntry> entries = readHotkeyEntries(file);
  ASSERT_EQ(entries.size(), 2);
  HotkeyEntry bare;
  bare.name = QStringLiteral("Bare");
  // A section holding none of the six keys reads as a default entry that carries only its name.
  // Entries come back in section order.
  EXPECT_EQ(entries[1], bare);
}

}  // namespace
}  // namespace zorva
