#pragma once

#include <QKeyCombination>
#include <QList>
#include <QString>
#include <optional>

namespace zorva {

class SettingsStore;
class THotKeys;

// One section of hotkeys.ini: a named hotkey. Missing keys read as false, 0
// or empty; a boolean is true when its text is a non-zero number.
struct HotkeyEntry {
  QString name;  // the section name
  bool active = false;
  bool playsound = false;
  QString sound;
  int action = 0;
  QString hkey;  // the shortcut text (automation/shortcut_text.h), empty when none was chosen
  bool execscript = false;
  bool operator==(const HotkeyEntry&) const = default;
};

// The predefined actions, by their stored number.
enum class HotkeyAction { InstantBlockMic = 0, InstantUnblockMic = 1, OpenSettings = 2, OpenActions = 3 };
// The captions of the four actions, in the order of their numbers.
QStringList hotkeyActionCaptions();

// The settings section that keeps each entry's script path under its name.
inline constexpr const char* kShortcutsSection = "Shortcuts";

// The entries of a hotkeys.ini store, in file order.
QList<HotkeyEntry> readHotkeyEntries(const SettingsStore& file);
HotkeyEntry readHotkeyEntry(const SettingsStore& file, const QString& name);

// The entry whose "hkey" means the pressed combination, the last one in file
// order when several do, active or not; nothing when none does. Texts are
// compared by the combination they read as, so "alt+ctrl+b" written by hand
// matches a press of Ctrl+Alt+B; a text that reads as no key matches nothing.
std::optional<HotkeyEntry> lastHotkeyMatch(const QList<HotkeyEntry>& entries, QKeyCombination pressed);

// Writes the six keys of an entry in the order "active", "playsound",
// "sound", "action", "hkey", "execscript" (new keys go to the end of their
// section, so a new section gets them in that order).
void writeHotkeyEntry(SettingsStore& file, const HotkeyEntry& entry);

// Rebuilds the component's registrations from the hotkeys file: when the file
// is absent nothing changes; otherwise every earlier registration is released
// and each active section's "hkey" is added, in file order.
void LoadHotkeys(THotKeys& hotkeys, const QString& hotkeysFile);

}  // namespace zorva
