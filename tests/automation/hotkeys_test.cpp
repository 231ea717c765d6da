// The hotkey component over the fake system hotkeys, loading hotkeys.ini, and
// what a press does.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "automation/event_context.h"
#include "automation/hot_keys.h"
#include "automation/hotkey_file.h"
#include "automation/hotkey_press.h"
#include "platform/fake/fake_platform.h"
#include "settings/profile_file.h"

namespace zorva {
namespace {

const QKeyCombination kCtrlAltB(Qt::ControlModifier | Qt::AltModifier, Qt::Key_B);
const QKeyCombination kCtrlAltU(Qt::ControlModifier | Qt::AltModifier, Qt::Key_U);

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

  hotkeys.deactivate();
  EXPECT_TRUE(system.registered.isEmpty());
  EXPECT_EQ(hotkeys.Keys().size(), 2);
  hotkeys.activate();
  EXPECT_EQ(system.registered.size(), 2);

  // Clearing releases everything; ids keep counting.
  hotkeys.clear();
  EXPECT_TRUE(system.registered.isEmpty());
  EXPECT_TRUE(hotkeys.Keys().isEmpty());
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
  EXPECT_EQ(system.registered.keys(), QList<int>{1});
  system.press(1);
  system.press(2);  // never fires
  EXPECT_EQ(pressed, QList<QKeyCombination>{kCtrlAltB});
  EXPECT_EQ(hotkeys.Keys().size(), 2);
}

// A hotkeys.ini in a folder of its own, the settings, and recorded targets.
class HotkeyPressTest : public ::testing::Test, public HotkeyTargets {
 protected:
  QString currentSpeaker() const override { return speaker; }
  void sendCommand(const QString& text) override { calls.append(QStringLiteral("send ") + text); }
  void showNickname(const QString& nickname) override { calls.append(QStringLiteral("nickname ") + nickname); }
  void openSettings() override { calls.append(QStringLiteral("settings")); }
  void toggleActionsBox() override { calls.append(QStringLiteral("actions")); }
  void runHotkeyScript(const QString& path) override { calls.append(QStringLiteral("script ") + path); }

  QString path(const QString& name) const { return dir_.path() + u'/' + name; }
  void writeFile(const QString& name, const QByteArray& text) {
    QFile file(path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  void press(QKeyCombination keys) { press_.OnHotKey(keys); }

  QTemporaryDir dir_;
  QString file_ = path(QStringLiteral("hotkeys.ini"));
  ProfileFile settings_{path(QStringLiteral("settings.ini"))};
  EventContext context_;
  platform::FakeSoundPlayer sound_;
  HotkeyPress press_{context_, settings_, sound_, *this, [this] { return file_; }};
  QString speaker;
  QStringList calls;
};

TEST_F(HotkeyPressTest, FiresOnItsCombinationOnly) {
  writeFile(QStringLiteral("hotkeys.ini"), "[Block]\r\nactive=1\r\naction=0\r\nhkey=Ctrl+Alt+B\r\n");
  platform::FakeGlobalHotkeys system;
  THotKeys hotkeys(system);
  hotkeys.setOnHotKey([this](QKeyCombination keys) { press(keys); });
  LoadHotkeys(hotkeys, file_);
  hotkeys.activate();
  speaker = QStringLiteral("Alice");
  press(QKeyCombination(Qt::Key_B));  // B alone matches no section
  EXPECT_TRUE(calls.isEmpty());
  system.press(1);
  EXPECT_EQ(calls, (QStringList{QStringLiteral("send /blockmic Alice"), QStringLiteral("nickname Alice")}));
}

TEST_F(HotkeyPressTest, LoadsTheActiveSectionsInFileOrderAndLeavesThemWhenTheFileIsGone) {
  platform::FakeGlobalHotkeys system;
  THotKeys hotkeys(system);
  hotkeys.add(QStringLiteral("F5"));
  hotkeys.activate();
  LoadHotkeys(hotkeys, file_);  // no file: the registrations stay
  EXPECT_EQ(system.registered.values(), QList<QKeyCombination>{QKeyCombination(Qt::Key_F5)});

  writeFile(QStringLiteral("hotkeys.ini"),
            "[One]\r\nactive=1\r\nhkey=Ctrl+Alt+U\r\n"
            "[Off]\r\nactive=0\r\nhkey=F9\r\n"
            "[Empty]\r\nactive=1\r\nhkey=\r\n"
            "[Bad]\r\nactive=7\r\nhkey=Ctrl+Whatever\r\n"
            "[Two]\r\nactive=-1\r\nhkey=Ctrl+Alt+B\r\n");
  LoadHotkeys(hotkeys, file_);
  EXPECT_EQ(system.registered.values(), (QList<QKeyCombination>{kCtrlAltU, kCtrlAltB}));
  EXPECT_EQ(system.registered.keys(), (QList<int>{2, 3}));
}

TEST_F(HotkeyPressTest, TheLaterOfTwoEqualSectionsDecidesEvenWhenOnlyTheEarlierIsActive) {
  writeFile(QStringLiteral("hotkeys.ini"),
            "[First]\r\nactive=1\r\naction=0\r\nhkey=Ctrl+Alt+B\r\n"
            "[Second]\r\nactive=0\r\naction=3\r\nhkey=Ctrl+Alt+B\r\n");
  speaker = QStringLiteral("Alice");
  press(kCtrlAltB);
  EXPECT_EQ(calls, QStringList{QStringLiteral("actions")});
}

TEST_F(HotkeyPressTest, AScriptEntryRunsItsScriptAndNoAction) {
  writeFile(QStringLiteral("go.zvs"), "begin end.");
  writeFile(QStringLiteral("hotkeys.ini"),
            "[Run]\r\nactive=1\r\nplaysound=0\r\naction=0\r\nhkey=Ctrl+Alt+B\r\nexecscript=1\r\n"
            "[Gone]\r\nactive=1\r\naction=0\r\nhkey=F2\r\nexecscript=1\r\n");
  settings_.writeString(QStringLiteral("Shortcuts"), QStringLiteral("Run"), path(QStringLiteral("go.zvs")));
  settings_.writeString(QStringLiteral("Shortcuts"), QStringLiteral("Gone"), path(QStringLiteral("missing.zvs")));
  speaker = QStringLiteral("Alice");
  press(kCtrlAltB);
  EXPECT_EQ(calls, QStringList{QStringLiteral("script ") + path(QStringLiteral("go.zvs"))});
  EXPECT_TRUE(context_.LASTSPEAKER.isEmpty());
  // A missing script file: nothing runs and the action is not performed either.
  calls.clear();
  press(QKeyCombination(Qt::Key_F2));
  EXPECT_TRUE(calls.isEmpty());
}

TEST_F(HotkeyPressTest, UnblocksOnlyTheLastInstantBlockedSpeakerAndOnlyOnce) {
  writeFile(QStringLiteral("hotkeys.ini"),
            "[Block]\r\nactive=1\r\naction=0\r\nhkey=Ctrl+Alt+B\r\n"
            "[Unblock]\r\nactive=1\r\naction=1\r\nhkey=Ctrl+Alt+U\r\n");
  press(kCtrlAltB);  // nobody talks: nothing is sent
  press(kCtrlAltU);  // nobody remembered: nothing is sent
  EXPECT_TRUE(calls.isEmpty());
  speaker = QStringLiteral("Alice");
  press(kCtrlAltB);
  speaker = QStringLiteral("Bob");
  press(kCtrlAltB);
  EXPECT_EQ(context_.LASTSPEAKER, QStringLiteral("Bob"));
  calls.clear();
  press(kCtrlAltU);
  press(kCtrlAltU);
  EXPECT_EQ(calls, QStringList{QStringLiteral("send /unblockmic Bob")});
  EXPECT_TRUE(context_.LASTSPEAKER.isEmpty());
}

TEST_F(HotkeyPressTest, PlaysTheSoundFirstAndStillActsWhenItIsMissing) {
  writeFile(QStringLiteral("hotkeys.ini"),
            "[Settings]\r\nplaysound=1\r\nsound=/no/such/file.wav\r\naction=2\r\nhkey=F3\r\n"
            "[Actions]\r\nplaysound=0\r\nsound=/x.wav\r\naction=3\r\nhkey=F4\r\n"
            "[Nothing]\r\naction=9\r\nhkey=F6\r\n");
  press(QKeyCombination(Qt::Key_F3));
  EXPECT_EQ(sound_.played, QStringList{QStringLiteral("/no/such/file.wav")});
  EXPECT_EQ(calls, QStringList{QStringLiteral("settings")});
  press(QKeyCombination(Qt::Key_F4));
  EXPECT_EQ(sound_.played.size(), 1);
  EXPECT_EQ(calls.last(), QStringLiteral("actions"));
  calls.clear();
  press(QKeyCombination(Qt::Key_F6));  // no such action
  EXPECT_TRUE(calls.isEmpty());
}

TEST_F(HotkeyPressTest, AnUnmatchedPressOrAMissingFileDoesNothing) {
  speaker = QStringLiteral("Alice");
  press(kCtrlAltB);  // no file
  writeFile(QStringLiteral("hotkeys.ini"), "[Other]\r\naction=0\r\nhkey=F8\r\n");
  press(kCtrlAltB);  // a registration whose section was deleted meanwhile
  EXPECT_TRUE(calls.isEmpty());
  EXPECT_TRUE(sound_.played.isEmpty());
}

TEST_F(HotkeyPressTest, ReadsTheFileAgainAtEachPress) {
  writeFile(QStringLiteral("hotkeys.ini"), "[A]\r\naction=2\r\nhkey=F3\r\n");
  press(QKeyCombination(Qt::Key_F3));
  writeFile(QStringLiteral("hotkeys.ini"), "[A]\r\naction=3\r\nhkey=F3\r\n[B]\r\n");
  press(QKeyCombination(Qt::Key_F3));
  EXPECT_EQ(calls, (QStringList{QStringLiteral("settings"), QStringLiteral("actions")}));
}

// Entries written by hand in other spellings: each is registered and, when its
// combination is pressed, found by the combination it means.
TEST_F(HotkeyPressTest, AHandWrittenSpellingFiresItsEntry) {
  struct Case {
    const char* hkey;
    QKeyCombination keys;
  };
  const Case cases[] = {
      {"alt+ctrl+b", kCtrlAltB},
      {"SHIFT+ctrl+U", QKeyCombination(Qt::ShiftModifier | Qt::ControlModifier, Qt::Key_U)},
      {"ctrl+pgup", QKeyCombination(Qt::ControlModifier, Qt::Key_PageUp)},
      {"Alt+num 5", QKeyCombination(Qt::AltModifier | Qt::KeypadModifier, Qt::Key_5)},
      {"shift+f7", QKeyCombination(Qt::ShiftModifier, Qt::Key_F7)},
  };
  for (const Case& c : cases) {
    calls.clear();
    writeFile(QStringLiteral("hotkeys.ini"),
              QByteArray("[Other]\r\nactive=1\r\naction=3\r\nhkey=F12\r\n[Mine]\r\nactive=1\r\naction=2\r\nhkey=") +
                  c.hkey + "\r\n");
    platform::FakeGlobalHotkeys system;
    THotKeys hotkeys(system);
    hotkeys.setOnHotKey([this](QKeyCombination keys) { press(keys); });
    LoadHotkeys(hotkeys, file_);
    hotkeys.activate();
    EXPECT_EQ(system.registered.value(2), c.keys) << c.hkey;
    system.press(2);
    EXPECT_EQ(calls, QStringList{QStringLiteral("settings")}) << c.hkey;
  }
}

QStringList* capturedWarnings = nullptr;
void captureWarning(QtMsgType, const QMessageLogContext&, const QString& message) {
  if (capturedWarnings) capturedWarnings->append(message);
}

TEST_F(HotkeyPressTest, AnEntryThatReadsAsNoKeyIsLoggedOnceAndNeverGrabbed) {
  writeFile(QStringLiteral("hotkeys.ini"),
            "[Bad]\r\nactive=1\r\naction=2\r\nhkey=ctrl+nothing\r\n[Good]\r\nactive=1\r\nhkey=F2\r\n");
  platform::FakeGlobalHotkeys system;
  THotKeys hotkeys(system);
  hotkeys.activate();
  QStringList warnings;
  capturedWarnings = &warnings;
  const QtMessageHandler previous = qInstallMessageHandler(captureWarning);
  LoadHotkeys(hotkeys, file_);
  LoadHotkeys(hotkeys, file_);  // the settings window closed: loaded again
  qInstallMessageHandler(previous);
  capturedWarnings = nullptr;
  EXPECT_EQ(system.registered.values(), QList<QKeyCombination>{QKeyCombination(Qt::Key_F2)});
  EXPECT_EQ(warnings.filter(QStringLiteral("ctrl+nothing")).size(), 1) << warnings.join(u'\n').toStdString();
  // A press of a key it might have meant finds nothing either.
  press(QKeyCombination(Qt::ControlModifier, Qt::Key_N));
  EXPECT_TRUE(calls.isEmpty());
}

TEST(HotkeyFile, WritesTheSixKeysAndReadsMissingOnesAsFalseZeroOrEmpty) {
  QTemporaryDir dir;
  const QString path = dir.path() + QStringLiteral("/hotkeys.ini");
  {
    ProfileFile file(path);
    WriteHotkeyEntry(file, HotkeyEntry{QStringLiteral("Block"), true, false, QStringLiteral("/s/a.wav"), 1,
                                       QStringLiteral("Ctrl+Alt+B"), false});
  }
  QFile raw(path);
  ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
  EXPECT_EQ(raw.readAll(),
            QByteArray("[Block]\r\nactive=1\r\nplaysound=0\r\nsound=/s/a.wav\r\naction=1\r\nhkey=Ctrl+Alt+B\r\n"
                       "execscript=0\r\n"));
  raw.close();
  ProfileFile file(path);
  file.writeString(QStringLiteral("Bare"), QStringLiteral("x"), QStringLiteral("y"));
  const QList<HotkeyEntry> entries = ReadHotkeyEntries(file);
  ASSERT_EQ(entries.size(), 2);
  HotkeyEntry bare;
  bare.name = QStringLiteral("Bare");
  EXPECT_EQ(entries[1], bare);
}

}  // namespace
}  // namespace zorva
