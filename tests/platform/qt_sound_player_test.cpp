// The sound player brings Qt Multimedia and the sound system into the process
// only when the first sound plays, from its module; without the module there
// is no sound and no fault.
#include "platform/linux/qt_sound_player.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include "support/test_files.h"

namespace zorva::platform {
namespace {

bool multimediaLoaded() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return false;
  return maps.readAll().contains("libQt6Multimedia");
}

// The names of the process's threads by their ids.
QHash<QString, QByteArray> threads() {
  QHash<QString, QByteArray> names;
  const QDir tasks(QStringLiteral("/proc/self/task"));
  for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile name(tasks.filePath(task + QStringLiteral("/comm")));
    if (name.open(QIODevice::ReadOnly)) names.insert(task, name.readAll().trimmed());
  }
  return names;
}

// Qt Multimedia reads a wave file on a thread of its own, started when the
// sound is asked for and ended when the file has been read. A thread takes its
// name only once it runs: until then it has the process's.
bool sampleLoading(const QHash<QString, QByteArray>& before) {
  const QByteArray process = threads().value(QString::number(QCoreApplication::applicationPid()));
  const QHash<QString, QByteArray> now = threads();
  for (auto thread = now.begin(); thread != now.end(); ++thread) {
    if (before.contains(thread.key())) continue;
    if (thread.value().startsWith("QSampleCache") || thread.value() == process) return true;
  }
  return false;
}

// A tenth of a second of silence.
QString writeWave(const QTemporaryDir& dir) {
  const QString path = dir.filePath(QStringLiteral("quiet.wav"));
  testing::writeFile(path, testing::silentWave(800));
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
  const QHash<QString, QByteArray> before = threads();
  {
    QtSoundPlayer player({dir.path(), QStringLiteral(ZORVA_SOUND_MODULE_DIR)});
    player.stop();  // nothing plays yet: nothing to load
    EXPECT_FALSE(multimediaLoaded());
    player.play(writeWave(dir));
    player.play(writeWave(dir));  // the first effect goes while its file is read
    EXPECT_TRUE(multimediaLoaded());
    player.stop();
  }
  // As in the program, the event loop goes on after the player has gone: the
  // reading finishes and Qt Multimedia cleans up after itself (a sanitizer run
  // would report what it left).
  const QDeadlineTimer deadline(30000);
  while (sampleLoading(before) && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(sampleLoading(before));
}

}  // namespace
}  // namespace zorva::platform
