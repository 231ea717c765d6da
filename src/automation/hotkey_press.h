#pragma once

#include <QKeyCombination>
#include <QString>
#include <functional>

namespace zorva {

namespace platform {
class SoundPlayer;
}
class SettingsStore;
class THotKeys;
struct EventContext;

// What a hotkey press does outside this subsystem.
class HotkeyTargets {
 public:
  virtual ~HotkeyTargets() = default;
  // The nickname holding the microphone, empty when nobody does.
  virtual QString currentSpeaker() const = 0;
  // Says a command in the room with the system's sender label, not visible.
  virtual void sendCommand(const QString& text) = 0;
  // Puts a nickname into the main window's nickname box.
  virtual void showNickname(const QString& nickname) = 0;
  virtual void openSettings() = 0;
  // Shows the actions box when hidden, hides it when shown.
  virtual void toggleActionsBox() = 0;
  // Runs a script file that is present.
  virtual void runHotkeyScript(const QString& path) = 0;
};

// Rebuilds the component's registrations from the hotkeys file: when the file
// is absent nothing changes; otherwise every earlier registration is released
// and each active section's "hkey" is added, in file order.
void LoadHotkeys(THotKeys& hotkeys, const QString& hotkeysFile);

// Reacts to a pressed hotkey. The file is read again at each press, so saved
// changes to sound, script and action count at once. The last section whose
// "hkey" means the pressed combination (in whatever spelling) decides, whether active or not; a
// press that matches no section does nothing. Its sound starts first (not
// waited for); then its script runs when it is to run one and the file is
// present, or else its predefined action is performed.
class HotkeyPress {
 public:
  HotkeyPress(EventContext& context, const SettingsStore& settings, platform::SoundPlayer& sound,
              HotkeyTargets& targets, std::function<QString()> hotkeysFile);

  void OnHotKey(QKeyCombination keys);

 private:
  void perform(int action);

  EventContext& context_;
  const SettingsStore& settings_;
  platform::SoundPlayer& sound_;
  HotkeyTargets& targets_;
  std::function<QString()> hotkeysFile_;
};

}  // namespace zorva
