// The messages box in the running program, on a virtual X display: the demo
// room's private and global messages raise the unread counter, a click on the
// counter opens the box with the messages in their group colours, and a line
// typed into the box reaches the simulated client as the exact "/msg" text.
// Needs Xvfb, xdotool and ImageMagick's import (scripts/install-deps.sh).
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "settings/registry_store.h"
#include "support/program_session.h"

namespace zorva {
namespace {

using testing::waitFor;

struct Pixels {
  int count = 0;
  QPoint centre;
};

// The pixels of exactly one colour inside a rectangle of the image.
Pixels find(const QImage& image, const QRect& area, QRgb colour) {
  Pixels found;
  qint64 x = 0, y = 0;
  for (int row = area.top(); row <= area.bottom() && row < image.height(); ++row)
    for (int col = area.left(); col <= area.right() && col < image.width(); ++col)
      if ((image.pixel(col, row) & 0xFFFFFF) == (colour & 0xFFFFFF)) {
        ++found.count;
        x += col;
        y += row;
      }
  if (found.count) found.centre = QPoint(int(x / found.count), int(y / found.count));
  return found;
}

class MessagesBoxSystem : public testing::ProgramSession {
 protected:
  void SetUp() override {
    startDisplay({QStringLiteral("xdotool"), QStringLiteral("import")});
    if (IsSkipped() || HasFatalFailure()) return;
    RegistryStore settings(RegistryStore::settingsKey());
    settings.writeString("Settings", "PosMainBox", "0,0,920,390");
    settings.writeString("Settings", "PosMsgBox", "0,440,460,380");
  }
  QImage screen() {
    const QString file = dir_.filePath("screen.png");
    run("import", {"-window", "root", file});
    return QImage(file);
  }
  QStringList sentTexts() {
    QFile file(dir_.filePath("sent.jsonl"));
    QStringList texts;
    if (!file.open(QIODevice::ReadOnly)) return texts;
    for (const QByteArray& line : file.readAll().split('\n'))
      if (!line.isEmpty()) texts << QJsonDocument::fromJson(line).object().value("text").toString();
    return texts;
  }

  QTemporaryDir dir_;
  QProcess sim_, zorva_;
};

TEST_F(MessagesBoxSystem, DemoMessagesReachTheBoxAndTypedOnesTheClient) {
  start(sim_, QStringLiteral(CAMFROG_SIM_PROGRAM),
        {"--demo", "--pause-scale", "0.05", "--record", dir_.filePath("sent.jsonl")});
  ASSERT_TRUE(waitFor(
      [] { return RegistryStore(RegistryStore::camfrogKey()).valueExists(QString(), "CurrentCommPort"); }, 10000));
  start(zorva_, QStringLiteral(ZORVA_PROGRAM), {});

  // The counter, red with white text, appears in the main window's button bar.
  const QRect buttonBar(0, 0, 920, 60);
  Pixels counter;
  ASSERT_TRUE(waitFor([&] { return (counter = find(screen(), buttonBar, 0xFF0000)).count > 30; }, 30000));

  // A click on it opens the box; the global messages show in their group colours.
  run("xdotool", {"mousemove", QString::number(counter.centre.x()), QString::number(counter.centre.y()), "click", "1"});
  ASSERT_TRUE(waitFor(
      [&] {
        return !run("xdotool", {"search", "--onlyvisible", "--name", "^Messages Box$"}).isEmpty();
      },
      10000));
  const QRect box(0, 440, 460, 380);
  ASSERT_TRUE(waitFor([&] { return find(screen(), box, 0x009900).count > 10; }, 10000)) << "no green (moderators) text";
  EXPECT_GT(find(screen(), box, 0x0000FF).count, 10) << "no blue (friends) text";
  // Opened and active, the box has been seen: the counter is gone.
  EXPECT_TRUE(waitFor([&] { return find(screen(), buttonBar, 0xFF0000).count == 0; }, 10000));

  // The input box has the focus: a line and Enter send a global message to the moderators.
  run("xdotool", {"type", "--delay", "30", "hello from the box"});
  run("xdotool", {"key", "Return"});
  const QString expected = "/msg 'opw' \r\n<b>(*) GLOBAL MESSAGE TO MODERATORS (*)</b>:\r\n     \"hello from the box";
  EXPECT_TRUE(waitFor([&] { return sentTexts().contains(expected); }, 10000)) << sentTexts().join(" | ").toStdString();
}

}  // namespace
}  // namespace zorva
