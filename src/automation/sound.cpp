/*
 * Plays a sound file after stopping any sound already playing.
 */
#include "automation/sound.h"

#include "platform/sound_player.h"

namespace zorva {

void PlaySoundFile(platform::SoundPlayer& player, const QString& path) {
  player.stop();
  player.play(path);
}

}  // namespace zorva
