/*
 * Adds, deletes and saves the named sections of the hotkeys file, and keeps each hotkey's script
 * path in the settings' "Shortcuts" section. Bad names are refused, and only paths of present
 * files are stored.
 */
#include "automation/hotkey_editing.h"

#include <QFileInfo>

#include "automation/hotkey_file.h"
#include "automation/hotkey_log.h"
#include "settings/data_folders.h"
#include "settings/settings_store.h"
#include "shared/text_helpers.h"

namespace zorva {

namespace {
bool isAlphanumeric(const QString& name) {
  for (const QChar c : name) {
    const char16_t u = c.unicode();
    // Only ASCII letters and digits pass. An empty string passes too, but addNewHotkey rejects it
    // beforehand.
    if (!((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9'))) return false;
  }
  return true;
}
}  // namespace

NewHotkeyOutcome addNewHotkey(SettingsStore& file, const QString& name) {
  const QString trimmed = trimText(name);
  if (trimmed.isEmpty()) return NewHotkeyOutcome::Ignored;
  if (!isAlphanumeric(trimmed)) {
    qCWarning(lcHotkeys) << "a hotkey name may hold only letters and digits; not added:" << trimmed;
    return NewHotkeyOutcome::NotAlphanumeric;
  }
  // Names are compared ignoring case, so an existing "Mute" blocks "mute".
  for (const QString& existing : file.readSections()) {
    if (existing.compare(trimmed, Qt::CaseInsensitive) == 0) {
      qCWarning(lcHotkeys) << "a hotkey of that name exists already; not added:" << trimmed;
      return NewHotkeyOutcome::Duplicate;
    }
  }
  // A default entry gives the new section all six keys, each off, zero or empty.
  HotkeyEntry entry;
  entry.name = trimmed;
  writeHotkeyEntry(file, entry);
  return NewHotkeyOutcome::Added;
}

void deleteHotkey(SettingsStore& file, const QString& name) { file.eraseSection(name); }

void saveHotkey(SettingsStore& file, SettingsStore& settings, const HotkeyEntry& entry, const QString& scriptPath) {
  writeHotkeyEntry(file, entry);
  // The events folder is ensured before the early return, so it exists even when no script is
  // chosen.
  ensureFolder(eventsFolder());
  if (!entry.execscript) return;
  if (QFileInfo(scriptPath).isFile())
    settings.writeString(QLatin1String(kShortcutsSection), entry.name, scriptPath);
  else
    qCWarning(lcHotkeys) << "the chosen script of hotkey" << entry.name
                         << "is missing; its path is not stored:" << scriptPath;
}

QString storedHotkeyScript(const SettingsStore& settings, const QString& name) {
  const QString path = settings.readString(QLatin1String(kShortcutsSection), name, QString());
  // A stored path whose file is no longer present reads as empty.
  return QFileInfo(path).isFile() ? path : QString();
}

}  // namespace zorva
