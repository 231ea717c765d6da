/*
 * Connects plug-in requests to the room command channel, the sound player, the notification queue,
 * the plug-in menu entries and the script host, and runs the session's plug-in loading behind a
 * safe-start guard. The SessionPlugins constructor wires the loader's callbacks: before each file
 * it checks the skipped list and marks the file as loading, and either outcome of the load ends
 * that mark. A mark still present at the next start therefore names the file whose load ended the
 * run. loadAll recovers that mark, loads the folder, reports each listing and then broadcasts the
 * host message; actions announced during loading become menu items through addAction.
 */
#include "app/plugin_host.h"

#include "app/script_host.h"
#include "automation/event_names.h"
#include "automation/notification_sink.h"
#include "automation/sound.h"
#include "moderation/room_command_channel.h"
#include "platform/sound_player.h"
#include "room/plugin_menu_entries.h"
#include "settings/data_folders.h"
#include "translation/catalogs.h"

namespace zorva {

// The bool reaches the channel as 1 or 0, and the command pause is requested after every send,
// visible or not.
void SessionPluginServices::sendToRoom(const QString& label, const QString& text, bool visible) {
  channel_.SendToRoom(label, text, visible ? 1 : 0);
  channel_.CommandPause(RoomCommandChannel::kCommandPauseMs);
}

void SessionPluginServices::playSound(const QString& path) { PlaySoundFile(sound_, path); }

void SessionPluginServices::stopSound() { sound_.stop(); }

void SessionPluginServices::queueNotification(const QString& event, const QString& title, const QString& text,
                                              const QString& icon, int seconds) {
  notifications_.QueueNotification(event, title, text, icon, seconds);
}

void SessionPluginServices::addMenuEntry(const QString& entry) { menuEntries_.add(entry); }

// Removing an entry that was never added only logs a warning under lcPlugins; nothing else
// changes.
void SessionPluginServices::removeMenuEntry(const QString& entry) {
  if (!menuEntries_.remove(entry)) qCWarning(lcPlugins) << "plug-in menu entry to remove was never added:" << entry;
}

void SessionPluginServices::runScriptFile(const QString& path, const QString& target) {
  scripts_.RunScriptFile(path, target);
}

// The sentence goes through the translation function before the file name fills %1, so a
// translated text keeps its placeholder.
QString pluginSkippedNotice(const QString& file) {
  return _("Zorva ended unexpectedly while loading the plugin [%1], so it is skipped at every start from now on. "
           "To try it again at the next start, choose \"Enable again\" under \"Skipped plugins\" on the "
           "Plugins page of the settings.")
      .arg(file);
}

// Both safe-start files sit in one folder: the given one, or settingsFolder() when it is empty.
// requests_ is declared after loader_, so the loader it receives is already built.
SessionPlugins::SessionPlugins(PluginHostServices& services, QString safeStartFolder)
    : services_(services),
      safeStart_(
          (safeStartFolder.isEmpty() ? settingsFolder() : safeStartFolder) + QStringLiteral("/plugin_loading.marker"),
          (safeStartFolder.isEmpty() ? settingsFolder() : safeStartFolder) + QStringLiteral("/plugins_skipped.txt")),
      requests_(services, loader_) {
  // A file in the skipped list is refused with a warning; any other file is marked as loading
  // before the loader goes on.
  loader_.OnBeforeLoad = [this](const QString& file) {
    if (safeStart_.isSkipped(file)) {
      qCWarning(lcPlugins) << "plug-in skipped until it is enabled again:" << file;
      return false;
    }
    safeStart_.loading(file);
    return true;
  };
  // Both a failed and a finished load clear the loading mark, so only a load that never returns
  // leaves it for recover().
  loader_.OnLoadError = [this](const QString&, PluginLoadResult) { safeStart_.loadEnded(); };
  loader_.OnAfterLoad = [this](PluginKind, ZvpPlugin&) { safeStart_.loadEnded(); };
  loader_.OnCallBack = [this](const QString& message, int number, bool& handled) {
    requests_.OnCallBack(message, number, handled);
  };
  loader_.OnNewAction = [this](ZvpPlugin&, ZvpAction& action) { addAction(action); };
}

// Actions whose name gets no placement are dropped. The execute closure holds a pointer to the
// loader's action, not a copy, so it is valid only while that action object lives.
void SessionPlugins::addAction(ZvpAction& action) {
  const QString name = pluginText(action.name);
  const ActionPlacement placement = actionPlacement(name);
  if (placement == ActionPlacement::None) return;
  PluginMenuAction item;
  item.name = name;
  item.caption = pluginText(action.caption);
  item.enabled = action.enabled;
  item.checked = action.checked;
  item.image = pluginImage(action.image);
  item.placement = placement;
  ZvpAction* target = &action;
  item.execute = [target] { executeAction(*target); };
  menuActions_.append(item);
}

// loaded_ is set before any loading, so a second call returns at once, even one made while the
// first is still loading. A non-empty name from recover() queues a four-second notice with no
// icon.
void SessionPlugins::loadAll(const QString& folder, const std::function<void(const PluginListing&)>& loaded) {
  if (loaded_) return;
  loaded_ = true;
  const QString crashed = safeStart_.recover();
  if (!crashed.isEmpty())
    services_.queueNotification(events::kOnPluginWarning, _("PLUGIN WARNING"), pluginSkippedNotice(crashed),
                                QString(), 4);
  loader_.LoadFromFolder(folder, true);
  for (const PluginListing& listing : listings()) loaded(listing);
  // The host message goes out only after every listing has been reported to `loaded`.
  loader_.Broadcast(kHostVersionMessage, 1);
}

// Only plug-ins of the Normal kind are listed, by index from 0 to count minus one.
QList<PluginListing> SessionPlugins::listings() const {
  QList<PluginListing> result;
  for (int i = 0; i < loader_.count(PluginKind::Normal); ++i)
    result.append(pluginListing(*loader_.plugin(PluginKind::Normal, i)));
  return result;
}

// A null plug-in for the index, or a plug-in without a settings action, gives false and runs
// nothing.
bool SessionPlugins::openSettings(int index) {
  ZvpPlugin* plugin = loader_.plugin(PluginKind::Normal, index);
  ZvpAction* action = plugin ? settingsAction(*plugin) : nullptr;
  if (!action) return false;
  executeAction(*action);
  return true;
}

}  // namespace zorva
