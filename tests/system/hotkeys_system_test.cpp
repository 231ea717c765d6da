// Global hotkeys in the running program: the test starts its own X server
// (Xvfb), a window of another program that holds the focus, the simulated
// client with a talking user and the built `zorva` with a hotkeys.ini; then
// `xdotool` presses the combinations and the simulated client records the
// commands the hotkeys said in the room.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "settings/data_folders.h"
#include "settings/registry_store.h"
#include "support/program_session.h"

namespace zorva {
namespace {

using testing::waitFor;
using testing::writeFile;

// A plain X11 window of "another program" that takes the input focus.
const char kFocusWindow[] = R"(
from Xlib import display, X
d = display.Display()
s = d.screen()
w = s.root.create_window(10, 10, 200, 100, 0, s.root_depth, X.InputOutput, X.CopyFromParent,
                         background_pixel=s.white_pixel, event_mask=X.KeyPressMask)
w.set_wm_name("Other Program")
w.map()
d.sync()
w.set_input_focus(X.RevertToParent, X.CurrentTime)
d.sync()
print("ready", flush=True)
while True:
    d.next_event()
)";

class HotkeysSystem : public testing::ProgramSession {
 protected:
  void SetUp() override {
    startDisplay({QStringLiteral("xdotool"), QStringLiteral("/usr/bin/python3")}, QStringLiteral("800x600x24"));
  }
  QString recorded() const {
    QFile file(record_);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  // Presses the combination until the simulated client has recorded the text.
  bool pressUntilRecorded(const QString& keys, const QString& text) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 20000) {
      xdotool({QStringLiteral("key"), keys});
      if (waitFor([&] { return recorded().contains(text); }, 500)) return true;
    }
    return false;
  }

  QTemporaryDir dir_;
  QString record_ = dir_.path() + QStringLiteral("/sent.jsonl");
  QProcess other_, sim_, zorva_;
};

// The entries are written by hand in other spellings than the settings window
// writes: they are found by the combination they mean.
TEST_F(HotkeysSystem, BlocksAndUnblocksTheSpeakerWhileAnotherProgramHasTheFocus) {
  writeFile(hotkeysFile(),
            "[Block]\r\nactive=1\r\nplaysound=0\r\nsound=\r\naction=0\r\nhkey=alt+ctrl+b\r\nexecscript=0\r\n"
            "[Unblock]\r\nactive=1\r\nplaysound=0\r\nsound=\r\naction=1\r\nhkey=SHIFT+ctrl+U\r\nexecscript=0\r\n");
  const QString scenario = dir_.path() + QStringLiteral("/room.txt");
  writeFile(scenario, "own 2 1 Operator\nenter Hotkey Lounge\nusers Alice Bob\nspeaker Alice\n");

  start(other_, QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(kFocusWindow)});
  ASSERT_TRUE(
      waitFor([&] { return other_.canReadLine() || (other_.waitForReadyRead(100) && other_.canReadLine()); }, 10000));
  start(sim_, QStringLiteral(CAMFROG_SIM_PROGRAM),
        {QStringLiteral("--scenario"), scenario, QStringLiteral("--record"), record_});
  ASSERT_TRUE(waitFor(
      [] {
        return RegistryStore(RegistryStore::camfrogKey()).valueExists(QString(), QStringLiteral("CurrentCommPort"));
      },
      10000));
  start(zorva_, QStringLiteral(ZORVA_PROGRAM), {});
  RegistryStore record(RegistryStore::programRecordKey());
  ASSERT_TRUE(waitFor([&] { return record.valueExists(QStringLiteral("Zorva"), QStringLiteral("started")); }, 20000));

  // The other program has the focus, whatever the showing of Zorva's window did.
  const QString other = xdotool({QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("Other Program")});
  ASSERT_FALSE(other.isEmpty());
  xdotool({QStringLiteral("windowfocus"), other});
  ASSERT_EQ(xdotool({QStringLiteral("getwindowfocus")}), other);

  ASSERT_TRUE(pressUntilRecorded(QStringLiteral("ctrl+alt+b"), QStringLiteral("\"text\":\"/blockmic Alice\"")))
      << recorded().toStdString();
  EXPECT_EQ(xdotool({QStringLiteral("getwindowfocus")}), other);
  ASSERT_TRUE(pressUntilRecorded(QStringLiteral("ctrl+shift+u"), QStringLiteral("\"text\":\"/unblockmic Alice\"")))
      << recorded().toStdString();
  const QString sent = recorded();
  EXPECT_LT(sent.indexOf(QStringLiteral("/blockmic Alice")), sent.indexOf(QStringLiteral("/unblockmic Alice")));
  EXPECT_TRUE(sent.contains(QStringLiteral("\"label\":\"Zorva\""))) << sent.toStdString();
  EXPECT_TRUE(sent.contains(QStringLiteral("\"visible\":false"))) << sent.toStdString();
  EXPECT_EQ(zorva_.state(), QProcess::Running);
}

}  // namespace
}  // namespace zorva
