#include "platform/windows/winmm_sound_player.h"

#include <windows.h>
// After windows.h, which it needs.
#include <mmsystem.h>

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

namespace zorva::platform {

Q_LOGGING_CATEGORY(lcSound, "zorva.sound", QtWarningMsg)

bool WinmmSoundPlayer::start(const QString& waveFile) {
  // Whatever plays stops first, even when the new file cannot be played. The
  // system would not say that a file is missing before playing in the
  // background, so that is checked here.
  stop();
  if (waveFile.isEmpty() || !QFileInfo(waveFile).isFile()) return false;
  const QString path = QDir::toNativeSeparators(waveFile);
  return PlaySoundW(reinterpret_cast<LPCWSTR>(path.utf16()), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
}

void WinmmSoundPlayer::play(const QString& waveFile) {
  if (!start(waveFile)) qCWarning(lcSound) << "the sound could not be played:" << waveFile;
}

void WinmmSoundPlayer::stop() { PlaySoundW(nullptr, nullptr, 0); }

}  // namespace zorva::platform
