// The sound module: plays wave files with Qt Multimedia. The program loads it
// when the first sound plays, so Qt Multimedia and the sound system's
// libraries stay out of the process until then.
#include <QSoundEffect>
#include <QUrl>
#include <memory>

#include "platform/sound_player.h"

namespace {

class EffectPlayer : public zorva::platform::SoundPlayer {
 public:
  void play(const QString& waveFile) override {
    stop();
    // A fresh effect per file: changing the source of a playing effect can keep
    // the old sound going until the new one has loaded.
    effect_ = std::make_unique<QSoundEffect>();
    effect_->setSource(QUrl::fromLocalFile(waveFile));
    effect_->play();
  }
  void stop() override {
    if (effect_) effect_->stop();
  }

 private:
  std::unique_ptr<QSoundEffect> effect_;
};

}  // namespace

extern "C" Q_DECL_EXPORT zorva::platform::SoundPlayer* zorvaMakeSoundPlayer() { return new EffectPlayer; }
