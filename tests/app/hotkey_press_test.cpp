// Loading hotkeys.ini into the hotkey component, and what a press does in the
// room, the scripts and the windows.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/hotkey_press.h"
#include "automation/event_context.h"
#include "automation/hot_keys.h"
#include "automation/hotkey_file.h"
#include "platform/fake/fake_platform.h"
#include "settings/profile_file.h"
#include "support/window_requests_recorder.h"

namespace zorva {
namespace {

// The combinations that the "Ctrl+Alt+B" and "Ctrl+Alt+U" spellings in the files below stand for.
const QKeyCombination kCtrlAltB(Qt::ControlModifier | Qt::AltModifier, Qt::Key_B);
const QKeyCombination kCtrlAltU(Qt::ControlModifier | Qt::AltModifier, Qt::Key_U);

// A hotkeys.ini in a folder of its own, the settings, and the room, script
// and window calls recorded in one list.
class HotkeyPressTest : public ::testing::Test, public HotkeyTargets {
 protected:
  // The fixture is its own HotkeyTargets: the speaker is whatever the test sets, and room commands
  // and scripts are appended to calls in the order they happen.
  QString currentSpeaker() const override { return speaker; }
  void sendCommand(const QString& text) override { calls.append(QStringLiteral("send ") + text); }
  void runHotkeyScript(const QString& path) override { calls.append(QStringLiteral("script ") + path); }

  QString path(const QString& name) const { return dir_.path() + u'/' + name; }
  // Creates or replaces the file in the temporary folder; a failed open ends the test.
  void writeFile(const QString& name, const QByteArray& text) {
    QFile file(path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  // Calls HotkeyPress directly, the way a press of an already registered key arrives.
  void press(QKeyCombination keys) { press_.OnHotKey(keys); }

  QTemporaryDir dir_;
  QString file_ = path(QStringLiteral("hotkeys.ini"));
  ProfileFile settings_{path(QStringLiteral("settings.ini"))};
  EventContext context_;
  platform::FakeSoundPlayer sound_;
  QString speaker;
  QStringList calls;
  // Window requests land in the same calls list, so their order against room commands is checked
  // too.
  WindowRequestsRecorder windows_{&calls};
  // The hotkey file is found through a callback rather than a path fixed at construction.
  HotkeyPress press_{context_, settings_, sound_, *this, windows_, [this] { return file_; }};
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
  // The fake system numbers its first registration 1. Pressing it reaches press() through
  // setOnHotKey, and action 0 sends /blockmic for the current speaker and then records the
  // nickname request.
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

  // Only One and Two end up registered. Two, with active=-1, still counts as active, while Off,
  // Empty and Bad are left out.
  writeFile(QStringLiteral("hotkeys.ini"),
            "[One]\r\nactive=1\r\nhkey=Ctrl+Alt+U\r\n"
            "[Off]\r\nactive=0\r\nhkey=F9\r\n"
            "[Empty]\r\nactive=1\r\nhkey=\r\n"
            "[Bad]\r\nactive=7\r\nhkey=Ctrl+Whatever\r\n"
            "[Two]\r\nactive=-1\r\nhkey=Ctrl+Alt+B\r\n");
  LoadHotkeys(hotkeys, file_);
  EXPECT_EQ(system.registered.values(), (QList<QKeyCombination>{kCtrlAltU, kCtrlAltB}));
  // The reload replaced F5's registration 1 with new ones numbered 2 and 3; numbers are not
  // reused.
  EXPECT_EQ(system.registered.keys(), (QList<int>{2, 3}));
}

TEST_F(HotkeyPressTest, TheLaterOfTwoEqualSectionsDecidesEvenWhenOnlyTheEarlierIsActive) {
  writeFile(QStringLiteral("hotkeys.ini"),
            "[First]\r\nactive=1\r\naction=0\r\nhkey=Ctrl+Alt+B\r\n"
            "[Second]\r\nactive=0\r\naction=3\r\nhkey=Ctrl+Alt+B\r\n");
  speaker = QStringLiteral("Alice");
  // Second comes later in the file and has the same key, so its action 3 decides even though it is
  // inactive.
  press(kCtrlAltB);
  EXPECT_EQ(calls, QStringList{QStringLiteral("actions box toggled")});
}

TEST_F(HotkeyPressTest, AScriptEntryRunsItsScriptAndNoAction) {
  writeFile(QStringLiteral("go.zvs"), "begin end.");
  writeFile(QStringLiteral("hotkeys.ini"),
            "[Run]\r\nactive=1\r\nplaysound=0\r\naction=0\r\nhkey=Ctrl+Alt+B\r\nexecscript=1\r\n"
            "[Gone]\r\nactive=1\r\naction=0\r\nhkey=F2\r\nexecscript=1\r\n");
  // Shortcuts in settings.ini map a section name to its script path. A section with execscript=1
  // runs that script instead of its action.
  settings_.writeString(QStringLiteral("Shortcuts"), QStringLiteral("Run"), path(QStringLiteral("go.zvs")));
  settings_.writeString(QStringLiteral("Shortcuts"), QStringLiteral("Gone"), path(QStringLiteral("missing.zvs")));
  speaker = QStringLiteral("Alice");
  press(kCtrlAltB);
  EXPECT_EQ(calls, QStringList{QStringLiteral("script ") + path(QStringLiteral("go.zvs"))});
  // LASTSPEAKER stays empty, so the block action of Run did not run.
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
  // Each block replaces the remembered speaker, so Alice is no longer remembered.
  EXPECT_EQ(context_.LASTSPEAKER, QStringLiteral("Bob"));
  calls.clear();
  press(kCtrlAltU);
  // The first unblock clears LASTSPEAKER, so the second finds nobody and sends nothing.
  press(kCtrlAltU);
  EXPECT_EQ(calls, QStringList{QStringLiteral("send /unblockmic Bob")});
  EXPECT_TRUE(context_.LASTSPEAKER.isEmpty());
}

TEST_F(HotkeyPressTest, PlaysTheSoundFirstAndStillActsWhenItIsMissing) {
  writeFile(QStringLiteral("hotkeys.ini"),
            "[Settings]\r\nplaysound=1\r\nsound=/no/such/file.wav\r\naction=2\r\nhkey=F3\r\n"
            "[Actions]\r\nplaysound=0\r\nsound=/x.wav\r\naction=3\r\nhkey=F4\r\n"
            "[Nothing]\r\naction=9\r\nhkey=F6\r\n");
  // The sound is played even though its file does not exist, and action 2 still opens the
  // settings.
  press(QKeyCombination(Qt::Key_F3));
  EXPECT_EQ(sound_.played, QStringList{QStringLiteral("/no/such/file.wav")});
  EXPECT_EQ(calls, QStringList{QStringLiteral("settings")});
  // playsound=0 skips the sound, so only the F3 sound has been played.
  press(QKeyCombination(Qt::Key_F4));
  EXPECT_EQ(sound_.played.size(), 1);
  EXPECT_EQ(calls.last(), QStringLiteral("actions box toggled"));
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
  // The second write changes A's action with no reload in between, yet the next press uses the new
  // action.
  writeFile(QStringLiteral("hotkeys.ini"), "[A]\r\naction=3\r\nhkey=F3\r\n[B]\r\n");
  press(QKeyCombination(Qt::Key_F3));
  EXPECT_EQ(calls, (QStringList{QStringLiteral("settings"), QStringLiteral("actions box toggled")}));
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
    // The F12 section comes first, so Mine gets registration 2.
    writeFile(QStringLiteral("hotkeys.ini"),
              QByteArray("[Other]\r\nactive=1\r\naction=3\r\nhkey=F12\r\n[Mine]\r\nactive=1\r\naction=2\r\nhkey=") +
                  c.hkey + "\r\n");
    platform::FakeGlobalHotkeys system;
    THotKeys hotkeys(system);
    hotkeys.setOnHotKey([this](QKeyCombination keys) { press(keys); });
    LoadHotkeys(hotkeys, file_);
    hotkeys.activate();
    // The parsed combination must match exactly, including the keypad modifier for "num 5".
    EXPECT_EQ(system.registered.value(2), c.keys) << c.hkey;
    system.press(2);
    EXPECT_EQ(calls, QStringList{QStringLiteral("settings")}) << c.hkey;
  }
}

// Collects every message while installed; the test finds LoadHotkeys' warning by its text.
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
  // Two loads of the same file give only one warning about the bad spelling.
  EXPECT_EQ(warnings.filter(QStringLiteral("ctrl+nothing")).size(), 1) << warnings.join(u'\n').toStdString();
  // A press of a key it might have meant finds nothing either.
  press(QKeyCombination(Qt::ControlModifier, Qt::Key_N));
  EXPECT_TRUE(calls.isEmpty());
}

}  // namespace
}  // namespace zorva
