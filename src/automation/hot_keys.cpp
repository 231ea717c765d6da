/*
 * Keeps the program's hotkey combinations and mirrors them into system registrations while active.
 * Each system press is routed by id back to its combination and on to the OnHotKey_ handler.
 */
#include "automation/hot_keys.h"

#include <QLoggingCategory>

#include "automation/hotkey_log.h"
#include "automation/shortcut_text.h"
#include "platform/global_hotkeys.h"

namespace zorva {

THotKeys::THotKeys(platform::GlobalHotkeys& system) : system_(system) {
  system_.setPressedHandler([this](int id) { pressed(id); });
}

THotKeys::~THotKeys() {
  // The handler is cleared first, so no press reaches this object while it is being destroyed.
  system_.setPressedHandler({});
  deactivate();
}

bool THotKeys::add(const QString& shortcutText) {
  const std::optional<QKeyCombination> keys = parseShortcutText(shortcutText);
  if (!keys) {
    // Each reload meets the same text again: one warning a run is enough.
    if (!shortcutText.isEmpty() && !warnedUnreadable_.contains(shortcutText)) {
      warnedUnreadable_.insert(shortcutText);
      qCWarning(lcHotkeys) << "unreadable shortcut text, not registered:" << shortcutText;
    }
    return false;
  }
  return add(*keys);
}

bool THotKeys::add(QKeyCombination keys) {
  for (const TKeyData& data : keys_) {
    // A combination already collected is refused. Ids come from ++lastId_ and are never reused,
    // even after clear().
    if (data.keys == keys) return false;
  }
  keys_.append(TKeyData{++lastId_, keys});
  // While inactive, the entry only waits for activate() to register it.
  if (active_) registerWithSystem(keys_.last());
  return true;
}

void THotKeys::clear() {
  for (const TKeyData& data : keys_) system_.releaseHotkey(data.id);
  keys_.clear();
}

void THotKeys::activate() {
  active_ = true;
  for (const TKeyData& data : keys_) registerWithSystem(data);
}

void THotKeys::deactivate() {
  active_ = false;
  for (const TKeyData& data : keys_) system_.releaseHotkey(data.id);
}

void THotKeys::registerWithSystem(const TKeyData& data) {
  if (!system_.registerHotkey(data.id, data.keys))
    qCWarning(lcHotkeys) << "the system refused the hotkey" << shortcutText(data.keys)
                         << "(another program may hold it)";
}

void THotKeys::pressed(int id) {
  // Presses that arrive while inactive, or that carry an unknown id, are ignored.
  if (!active_) return;
  for (const TKeyData& data : keys_) {
    if (data.id == id) {
      if (OnHotKey_) OnHotKey_(data.keys);
      return;
    }
  }
}

}  // namespace zorva
