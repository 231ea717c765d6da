/*
 * Reads and writes the six keys of each hotkeys.ini section as a HotkeyEntry and finds the entry
 * that matches a pressed combination. It also rebuilds the hotkey component's registrations from
 * the file's active sections.
 */
#include "automation/hotkey_file.h"

#include <QStringList>

#include "automation/hot_keys.h"
#include "automation/hotkey_log.h"
#include "automation/shortcut_text.h"
#include "settings/profile_file.h"
#include "settings/settings_store.h"

namespace zorva {

Q_LOGGING_CATEGORY(lcHotkeys, "zorva.hotkeys", QtWarningMsg)

namespace {
const QString kActive = QStringLiteral("active");
const QString kPlaysound = QStringLiteral("playsound");
const QString kSound = QStringLiteral("sound");
const QString kAction = QStringLiteral("action");
const QString kHkey = QStringLiteral("hkey");
const QString kExecscript = QStringLiteral("execscript");
}  // namespace

QStringList hotkeyActionCaptions() {
  return {QStringLiteral("Instant BlockMic"), QStringLiteral("Instant Unblockmic (of last instant blockmic)"),
          QStringLiteral("Open Settings"), QStringLiteral("Open Zorva Actions")};
}

HotkeyEntry readHotkeyEntry(const SettingsStore& file, const QString& name) {
  HotkeyEntry entry;
  entry.name = name;
  // Missing keys fall back to false, 0 or empty, so a bare section reads as an inactive hotkey.
  entry.active = file.readBool(name, kActive, false);
  entry.playsound = file.readBool(name, kPlaysound, false);
  entry.sound = file.readString(name, kSound, QString());
  entry.action = file.readInteger(name, kAction, 0);
  entry.hkey = file.readString(name, kHkey, QString());
  entry.execscript = file.readBool(name, kExecscript, false);
  return entry;
}

QList<HotkeyEntry> readHotkeyEntries(const SettingsStore& file) {
  QList<HotkeyEntry> entries;
  for (const QString& name : file.readSections()) entries.append(readHotkeyEntry(file, name));
  return entries;
}

std::optional<HotkeyEntry> lastHotkeyMatch(const QList<HotkeyEntry>& entries, QKeyCombination pressed) {
  // Both sides in the written form of their combination: one spelling of each.
  const QString wanted = shortcutText(pressed);
  // A combination with no written form can match nothing.
  if (wanted.isEmpty()) return std::nullopt;
  // Walking backwards returns the last match: with sections A and B both set to "Ctrl+B", B is
  // returned. Texts that cannot be read are skipped.
  for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
    const std::optional<QKeyCombination> keys = parseShortcutText(it->hkey);
    if (keys && shortcutText(*keys) == wanted) return *it;
  }
  return std::nullopt;
}

void writeHotkeyEntry(SettingsStore& file, const HotkeyEntry& entry) {
  file.writeBool(entry.name, kActive, entry.active);
  file.writeBool(entry.name, kPlaysound, entry.playsound);
  file.writeString(entry.name, kSound, entry.sound);
  file.writeInteger(entry.name, kAction, entry.action);
  file.writeString(entry.name, kHkey, entry.hkey);
  file.writeBool(entry.name, kExecscript, entry.execscript);
}

void LoadHotkeys(THotKeys& hotkeys, const QString& hotkeysFile) {
  const ProfileFile file(hotkeysFile);
  // An absent file leaves the current registrations untouched rather than clearing them.
  if (!file.exists()) return;
  // clear() releases every system registration before the active sections are added again.
  hotkeys.clear();
  for (const HotkeyEntry& entry : readHotkeyEntries(file)) {
    // Inactive sections are skipped. add() drops empty, unreadable and repeated texts, so the
    // first of two equal combinations keeps the registration.
    if (entry.active) hotkeys.add(entry.hkey);
  }
}

}  // namespace zorva
