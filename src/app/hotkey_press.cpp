/*
 * Handles a pressed hotkey by reading the hotkeys file again, taking the entry that
 * lastHotkeyMatch picks, and playing its sound. It then either runs its script or performs a
 * built-in action. The instant BlockMic and Unblockmic actions share LASTSPEAKER in the event
 * context. The first stores the speaker it blocked; the second unblocks that nickname and clears
 * it, so a second Unblockmic press only logs a warning.
 */
#include "app/hotkey_press.h"

#include <QFileInfo>

#include "app/window_requests.h"
#include "automation/event_context.h"
#include "automation/hotkey_file.h"
#include "automation/hotkey_log.h"
#include "automation/shortcut_text.h"
#include "automation/sound.h"
#include "settings/profile_file.h"

namespace zorva {

HotkeyPress::HotkeyPress(EventContext& context, const SettingsStore& settings, platform::SoundPlayer& sound,
                         HotkeyTargets& targets, WindowRequests& windows, std::function<QString()> hotkeysFile)
    : context_(context),
      settings_(settings),
      sound_(sound),
      targets_(targets),
      windows_(windows),
      hotkeysFile_(std::move(hotkeysFile)) {}

void HotkeyPress::OnHotKey(QKeyCombination keys) {
  // The path is asked for at each press, so a changed location of the hotkeys file also counts at
  // once.
  const ProfileFile file(hotkeysFile_());
  if (!file.exists()) {
    qCWarning(lcHotkeys) << "hotkey pressed but there is no hotkeys file:" << file.path();
    return;
  }
  const std::optional<HotkeyEntry> entry = lastHotkeyMatch(readHotkeyEntries(file), keys);
  if (!entry) {
    qCWarning(lcHotkeys) << "hotkey" << shortcutText(keys) << "matches no entry of the hotkeys file; ignored";
    return;
  }
  if (entry->playsound) PlaySoundFile(sound_, entry->sound);
  if (entry->execscript) {
    // The script path is not in the hotkeys file: it is read from the settings' shortcuts section
    // under the entry's name.
    const QString script = settings_.readString(QLatin1String(kShortcutsSection), entry->name, QString());
    if (QFileInfo(script).isFile())
      targets_.runHotkeyScript(script);
    else
      qCWarning(lcHotkeys) << "the script of hotkey" << entry->name << "is missing:" << script;
    // With execscript set, the predefined action is never performed, even when the script file is
    // missing.
    return;
  }
  perform(entry->action);
}

void HotkeyPress::perform(int action) {
  // The stored number is cast to the enum; any number outside the four cases leaves the switch and
  // reaches the warning below.
  switch (HotkeyAction(action)) {
    case HotkeyAction::InstantBlockMic: {
      const QString speaker = targets_.currentSpeaker();
      if (speaker.isEmpty()) {
        qCWarning(lcHotkeys) << "instant BlockMic: nobody holds the microphone";
        return;
      }
      // Stored before the command is sent, so a later Unblockmic press knows whom to unblock.
      context_.LASTSPEAKER = speaker;
      targets_.sendCommand(QStringLiteral("/blockmic ") + speaker);
      windows_.showNickname(speaker);
      return;
    }
    case HotkeyAction::InstantUnblockMic:
      if (context_.LASTSPEAKER.isEmpty()) {
        qCWarning(lcHotkeys) << "instant Unblockmic: no instant-blocked speaker is remembered";
        return;
      }
      targets_.sendCommand(QStringLiteral("/unblockmic ") + context_.LASTSPEAKER);
      context_.LASTSPEAKER.clear();
      return;
    case HotkeyAction::OpenSettings: windows_.openSettings(); return;
    case HotkeyAction::OpenActions: windows_.toggleActionsBox(); return;
  }
  qCWarning(lcHotkeys) << "hotkey action" << action << "does not exist; nothing done";
}

}  // namespace zorva
