#pragma once

#include <QString>

namespace zorva::platform {

// Plays one wave file at a time, asynchronously.
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // Stops whatever is playing and starts the file. There is no fall-back sound
  // when the file cannot be played.
  virtual void play(const QString& waveFile) = 0;
  virtual void stop() = 0;
};

}  // namespace zorva::platform
