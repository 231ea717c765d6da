#pragma once

#include <QString>

namespace zorva {

namespace platform {
class SoundPlayer;
}

// Stops whatever sound the program is playing and starts the wave file
// asynchronously; nothing is played instead when the file cannot be played.
void PlaySoundFile(platform::SoundPlayer& player, const QString& path);

}  // namespace zorva
