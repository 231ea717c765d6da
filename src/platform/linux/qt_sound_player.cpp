#include "platform/linux/qt_sound_player.h"

#include <QSoundEffect>
#include <QUrl>

namespace zorva::platform {

QtSoundPlayer::QtSoundPlayer() = default;
QtSoundPlayer::~QtSoundPlayer() = default;

void QtSoundPlayer::play(const QString& waveFile) {
  stop();
  // A fresh effect per file: changing the source of a playing effect can keep
  // the old sound going until the new one has loaded.
  effect_ = std::make_unique<QSoundEffect>();
  effect_->setSource(QUrl::fromLocalFile(waveFile));
  effect_->play();
}

void QtSoundPlayer::stop() {
  if (effect_) effect_->stop();
}

}  // namespace zorva::platform
