#include "platform/windows/winmm_sound_player.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QTemporaryDir>

#include "support/test_files.h"

namespace zorva::platform {
namespace {

// A short wave file of silence: 8-bit mono PCM at 8000 samples a second.
QByteArray silentWave(quint32 samples) {
  QByteArray wave;
  QDataStream out(&wave, QIODevice::WriteOnly);
  out.setByteOrder(QDataStream::LittleEndian);
  out.writeRawData("RIFF", 4);
  out << quint32(36 + samples);
  out.writeRawData("WAVEfmt ", 8);
  out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(8000) << quint16(1) << quint16(8);
  out.writeRawData("data", 4);
  out << samples;
  wave.append(qsizetype(samples), char(0x80));
  return wave;
}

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
  testing::writeFile(first, silentWave(8000));
  testing::writeFile(second, silentWave(800));
  WinmmSoundPlayer player;
  EXPECT_TRUE(player.start(first));
  EXPECT_TRUE(player.start(second));
  player.stop();
}

}  // namespace
}  // namespace zorva::platform
