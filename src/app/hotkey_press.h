#pragma once

#include <QKeyCombination>
#include <QString>
#include <functional>

namespace zorva {

namespace platform {
class SoundPlayer;
}
class SettingsStore;
class WindowRequests;
struct EventContext;

// What a hotkey press reaches in the room and the scripts.
class HotkeyTargets {
 public:
  virtual ~HotkeyTargets() = default;
  // The nickname holding the microphone, empty when nobody does.
  virtual QString currentSpeaker() const = 0;
  // Says a command in the room with the system's sender label, not visible.
  virtual void sendCommand(const QString& text) = 0;
  // Runs a script file that is present.
  virtual void runHotkeyScript(const QString& path) = 0;
};

// Reacts to a pressed hotkey. The file is read again at each press, so saved
// changes to sound, script and action count at once. The last section whose
// "hkey" means the pressed combination (in whatever spelling) decides, whether active or not; a
// press that matches no section does nothing. Its sound starts first (not
// waited for); then its script runs when it is to run one and the file is
// present, or else its predefined action is performed.
class HotkeyPress {
 public:
  HotkeyPress(EventContext& context, const SettingsStore& settings, platform::SoundPlayer& sound,
              HotkeyTargets& targets, WindowRequests& windows, std::function<QString()> hotkeysFile);

  void OnHotKey(QKeyCombination keys);

 private:
  void perform(int action);

  EventContext& context_;
  const SettingsStore& settings_;
  platform::SoundPlayer& sound_;
  HotkeyTargets& targets_;
  WindowRequests& windows_;
  std::function<QString()> hotkeysFile_;
};

}  // namespace zorva
