#include "platform/windows/winmm_sound_player.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "support/test_files.h"

namespace zorva::platform {
namespace {

TEST(WinmmSoundPlayer, AMissingFileOrNoPathPlaysNothing) {
  QTemporaryDir dir;
  WinmmSoundPlayer player;
  EXPECT_FALSE(player.start(dir.filePath(QStringLiteral("missing.wav"))));
  EXPECT_FALSE(player.start(QString()));
  // Through the interface: logged, nothing thrown, the player still usable.
  player.play(dir.filePath(QStringLiteral("missing.wav")));
  player.stop();
  player.stop();
}

TEST(WinmmSoundPlayer, AWaveFileStartsAndANewOneCutsItOff) {
  QTemporaryDir dir;
  const QString first = dir.filePath(QStringLiteral("first.wav"));  // forward slashes
  const QString second = dir.filePath(QStringLiteral("second sound.wav"));
  testing::writeFile(first, testing::silentWave(8000));
  testing::writeFile(second, testing::silentWave(800));
  WinmmSoundPlayer player;
  EXPECT_TRUE(player.start(first));
  EXPECT_TRUE(player.start(second));
  player.stop();
}

}  // namespace
}  // namespace zorva::platform
