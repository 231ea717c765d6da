// The sound player brings Qt Multimedia and the sound system into the process
// only when the first sound plays, from its module; without the module there
// is no sound and no fault.
#include "platform/linux/qt_sound_player.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>

namespace zorva::platform {
namespace {

bool multimediaLoaded() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return false;
  return maps.readAll().contains("libQt6Multimedia");
}

// A tenth of a second of silence, 8 kHz mono 8-bit.
QString writeWave(const QTemporaryDir& dir) {
  const QString path = dir.filePath(QStringLiteral("quiet.wav"));
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  QDataStream out(&file);
  out.setByteOrder(QDataStream::LittleEndian);
  const quint32 samples = 800;
  out.writeRawData("RIFF", 4);
  out << quint32(36 + samples);
  out.writeRawData("WAVEfmt ", 8);
  out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(8000) << quint16(1) << quint16(8);
  out.writeRawData("data", 4);
  out << samples;
  for (quint32 i = 0; i < samples; ++i) out << quint8(128);
  return path;
}

TEST(QtSoundPlayer, WithoutTheModuleThereIsNoSound) {
  QTemporaryDir dir;
  QtSoundPlayer player({dir.path()});
  player.play(writeWave(dir));
  player.play(writeWave(dir));
  player.stop();
  EXPECT_FALSE(multimediaLoaded());
}

TEST(QtSoundPlayer, TheSoundSystemComesWithTheFirstSound) {
  QTemporaryDir dir;
  QtSoundPlayer player({dir.path(), QStringLiteral(ZORVA_SOUND_MODULE_DIR)});
  player.stop();  // nothing plays yet: nothing to load
  EXPECT_FALSE(multimediaLoaded());
  player.play(writeWave(dir));
  EXPECT_TRUE(multimediaLoaded());
  player.stop();
}

}  // namespace
}  // namespace zorva::platform
