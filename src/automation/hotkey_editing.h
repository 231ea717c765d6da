#pragma once

#include <QString>

namespace zorva {

class SettingsStore;
struct HotkeyEntry;

// The edits of the "Shortcuts" settings page, on hotkeys.ini and the settings.

enum class NewHotkeyOutcome { Ignored, NotAlphanumeric, Duplicate, Added };

// Adds a section for a new entry with every key off, zero or empty. The name
// is trimmed; an empty name is ignored; a name with anything but the letters
// A-Z, a-z and the digits 0-9 is refused; a name already in the file
// (compared ignoring case) is a duplicate and nothing is written.
NewHotkeyOutcome addNewHotkey(SettingsStore& file, const QString& name);

// Removes the entry's section; its script path in the settings stays.
void deleteHotkey(SettingsStore& file, const QString& name);

// Writes the entry's six keys. When `scriptPath` is to be kept (the script
// choice is selected) and names a present file, it is stored under the
// entry's name in the settings section "Shortcuts"; otherwise the stored path
// is left as it was. The events folder is created when missing.
void saveHotkey(SettingsStore& file, SettingsStore& settings, const HotkeyEntry& entry, const QString& scriptPath);

// The script path stored for an entry, when that file is present; else empty.
QString storedHotkeyScript(const SettingsStore& settings, const QString& name);

}  // namespace zorva
