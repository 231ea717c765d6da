#pragma once

#include <QStringList>
#include <memory>

#include "platform/sound_player.h"

class QLibrary;

namespace zorva::platform {

// Plays wave files with Qt Multimedia, loaded with its sound system only when
// the first sound plays: the player lives in a module (zorva-sound.so), looked
// for in the given folders, by default beside the program and in lib/zorva/modules of
// the install prefix. Without the module there is no sound.
class QtSoundPlayer : public SoundPlayer {
 public:
  QtSoundPlayer();
  explicit QtSoundPlayer(QStringList moduleFolders);
  ~QtSoundPlayer() override;
  void play(const QString& waveFile) override;
  void stop() override;

  // The folders searched when none are given.
  static QStringList defaultModuleFolders();
  // The module's file name and the function it exports, which makes a player.
  static QString moduleFileName();
  static constexpr const char* kFactory = "zorvaMakeSoundPlayer";

 private:
  bool load();

  QStringList folders_;
  std::unique_ptr<QLibrary> module_;
  std::unique_ptr<SoundPlayer> player_;
  bool tried_ = false;
};

}  // namespace zorva::platform
