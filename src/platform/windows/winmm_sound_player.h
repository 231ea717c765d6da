#pragma once

#include "platform/sound_player.h"

namespace zorva::platform {

// Plays wave files with the system's PlaySound: asynchronously, a new sound
// cutting the old one off, and silence (no default sound) when the file
// cannot be played.
class WinmmSoundPlayer : public SoundPlayer {
 public:
  void play(const QString& waveFile) override;
  void stop() override;
  // Starts the file; false when the system refused it (no such file, not a
  // wave file the system plays, no sound device), in which case nothing plays.
  bool start(const QString& waveFile);
};

}  // namespace zorva::platform
