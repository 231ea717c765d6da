#pragma once

#include <memory>

#include "platform/sound_player.h"

class QSoundEffect;

namespace zorva::platform {

// Plays wave files with Qt Multimedia.
class QtSoundPlayer : public SoundPlayer {
 public:
  QtSoundPlayer();
  ~QtSoundPlayer() override;
  void play(const QString& waveFile) override;
  void stop() override;

 private:
  std::unique_ptr<QSoundEffect> effect_;
};

}  // namespace zorva::platform
