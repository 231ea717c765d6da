#include "platform/linux/qt_sound_player.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QtDebug>

namespace zorva::platform {

QtSoundPlayer::QtSoundPlayer() : QtSoundPlayer(defaultModuleFolders()) {}
QtSoundPlayer::QtSoundPlayer(QStringList moduleFolders) : folders_(std::move(moduleFolders)) {}

QtSoundPlayer::~QtSoundPlayer() {
  // The player's code is in the module: it goes first. The module stays
  // mapped (Qt Multimedia keeps threads and state of its own).
  player_.reset();
}

QStringList QtSoundPlayer::defaultModuleFolders() {
  const QString folder = QCoreApplication::applicationDirPath();
  return {folder, QDir::cleanPath(folder + QStringLiteral("/../lib/zorva/modules"))};
}

QString QtSoundPlayer::moduleFileName() { return QStringLiteral("zorva-sound.so"); }

bool QtSoundPlayer::load() {
  if (tried_) return player_ != nullptr;
  tried_ = true;
  for (const QString& folder : folders_) {
    const QString path = QDir(folder).filePath(moduleFileName());
    if (!QFileInfo::exists(path)) continue;
    auto module = std::make_unique<QLibrary>(path);
    using Factory = SoundPlayer* (*)();
    const auto make = reinterpret_cast<Factory>(module->resolve(kFactory));
    if (!make) {
      qWarning("Sound module %s: %s", qPrintable(path), qPrintable(module->errorString()));
      continue;
    }
    player_.reset(make());
    module_ = std::move(module);
    return player_ != nullptr;
  }
  qWarning("No sound: %s was not found", qPrintable(moduleFileName()));
  return false;
}

void QtSoundPlayer::play(const QString& waveFile) {
  if (load()) player_->play(waveFile);
}

void QtSoundPlayer::stop() {
  if (player_) player_->stop();
}

}  // namespace zorva::platform
