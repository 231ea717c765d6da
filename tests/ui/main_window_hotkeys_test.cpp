// The hotkeys in the main window: loaded and switched on at the first show,
// their actions reaching the windows, released while the settings are edited.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>

#include "app/session.h"
#include "automation/hot_keys.h"
#include "platform/fake/fake_platform.h"
#include "settings/data_folders.h"
#include "ui/actions_box_window.h"
#include "ui/main_window.h"
#include "ui/nickname_box.h"
#include "support/running_program.h"

namespace zorva {
namespace {

const QKeyCombination kCtrlAltB(Qt::ControlModifier | Qt::AltModifier, Qt::Key_B);
const QKeyCombination kF5(Qt::Key_F5);

class MainWindowHotkeys : public ::testing::Test {
 protected:
  void SetUp() override {
    writeHotkeys(
        "[Actions]\r\nactive=1\r\naction=3\r\nhkey=F5\r\n[Block]\r\nactive=1\r\naction=0\r\nhkey=Ctrl+Alt+B\r\n");
  }
  void TearDown() override { QFile::remove(hotkeysFile()); }
  static void writeHotkeys(const QByteArray& text) {
    ensureFolder(settingsFolder());
    QFile file(hotkeysFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  // Presses a registered combination the way the system reports it.
  void press(QKeyCombination keys) {
    const int id = fakes_.hotkeys.registered.key(keys, 0);
    ASSERT_NE(id, 0) << "not registered";
    fakes_.hotkeys.press(id);
  }
  static void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  platform::FakePlatform fakes_;
};

TEST_F(MainWindowHotkeys, LoadedAndSwitchedOnAtTheFirstShow) {
  testing::RunningProgram program(fakes_.services());
  MainWindow& window = *program;
  window.setTimings(0, 0);
  EXPECT_TRUE(fakes_.hotkeys.registered.isEmpty());
  window.show();
  settle();
  EXPECT_EQ(fakes_.hotkeys.registered.values(), (QList<QKeyCombination>{kF5, kCtrlAltB}));
  EXPECT_TRUE(window.session().hotkeys().isActive());

  // "Open Zorva Actions" shows the actions box when hidden and hides it when shown.
  press(kF5);
  EXPECT_TRUE(window.actionsBox()->isVisible());
  press(kF5);
  EXPECT_FALSE(window.actionsBox()->isVisible());

  // "Instant BlockMic" remembers the speaker and puts the nickname into the box.
  window.session().state().speaker = QStringLiteral("Alice");
  press(kCtrlAltB);
  EXPECT_EQ(window.session().eventContext().LASTSPEAKER, QStringLiteral("Alice"));
  EXPECT_EQ(window.nicknameBox()->text(), QStringLiteral("Alice"));
}

TEST_F(MainWindowHotkeys, ReleasedWhileTheSettingsAreEditedAndReloadedAfterwards) {
  testing::RunningProgram program(fakes_.services());
  MainWindow& window = *program;
  window.setTimings(0, 0);
  window.show();
  settle();
  window.session().suspendHotkeys();
  EXPECT_TRUE(fakes_.hotkeys.registered.isEmpty());
  EXPECT_FALSE(window.session().hotkeys().isActive());
  // The entry switched off in the dialog is no longer registered afterwards.
  writeHotkeys(
      "[Actions]\r\nactive=0\r\naction=3\r\nhkey=F5\r\n[Block]\r\nactive=1\r\naction=0\r\nhkey=Ctrl+Alt+B\r\n");
  window.session().resumeHotkeys();
  EXPECT_EQ(fakes_.hotkeys.registered.values(), QList<QKeyCombination>{kCtrlAltB});
  EXPECT_TRUE(window.session().hotkeys().isActive());
}

}  // namespace
}  // namespace zorva
