/*
 * Runs the user's reactions to a named event. It first resets the parts of the shared event
 * context that belong to other events. Then it plays the sound, queues the notification and runs
 * the script, each only when its settings switch is on and, for files, the file is present.
 * Notification texts get their shortcodes, [keyword] and [target] filled in from the context.
 */
#include "automation/event_dispatcher.h"

#include <QFileInfo>
#include <QLoggingCategory>

#include "automation/notification_sink.h"
#include "automation/script_runner.h"
#include "automation/sound.h"
#include "messages/shortcode_expander.h"
#include "settings/data_folders.h"
#include "settings/settings_store.h"
#include "shared/text_helpers.h"

namespace zorva {

namespace {

// "zorva.events": an event's sound or script file that is missing and skipped.
Q_LOGGING_CATEGORY(lcEvents, "zorva.events", QtWarningMsg)

bool isFilePresent(const QString& path) {
  // An empty path is skipped silently; only a path that names a missing file is logged.
  if (!path.isEmpty() && QFileInfo(path).isFile()) return true;
  if (!path.isEmpty()) qCWarning(lcEvents) << "skipped, no such file:" << path;
  return false;
}

}  // namespace

EventDispatcher::EventDispatcher(EventContext& context, const SettingsStore& settings,
                                 const ShortcodeExpander& shortcodes, NotificationSink& notifications,
                                 platform::SoundPlayer& sound, QString programIcon)
    : context_(context),
      settings_(settings),
      shortcodes_(shortcodes),
      notifications_(notifications),
      sound_(sound),
      programIcon_(programIcon.isEmpty() ? programFolder() + QStringLiteral("/icon.png") : std::move(programIcon)) {}

void EventDispatcher::RaiseEvent(const QString& eventName) {
  // The name is compared upper-cased, so "onkeyword" and "OnKeyword" both keep the keyword. Any
  // other event clears it, so a stale keyword is never put into [keyword].
  const QString upper = eventName.toUpper();
  if (upper != QStringLiteral("ONKEYWORD")) {
    context_.CurrentKeyword.clear();
    context_.KeywordSet = false;
  }
  // JoinCount means something only while onJoin runs; every other event sees 0.
  if (upper != QStringLiteral("ONJOIN")) context_.JoinCount = 0;

  if (settings_.read(setting::forEvent(setting::eventPlaySound, eventName))) {
    const QString path = settings_.read(setting::forEvent(setting::eventSound, eventName));
    if (isFilePresent(path)) PlaySoundFile(sound_, path);
  }

  if (settings_.read(setting::forEvent(setting::eventNotify, eventName))) queueNotification(eventName);

  if (settings_.read(setting::forEvent(setting::eventRunScript, eventName))) {
    const QString path = settings_.read(setting::forEvent(setting::eventScript, eventName));
    // Until a script host is attached, event scripts are not run at all.
    if (isFilePresent(path) && scripts_) scripts_->RunEventScript(path);
  }
}

void EventDispatcher::queueNotification(const QString& eventName) {
  QString title = trimText(settings_.read(setting::forEvent(setting::eventNotifyTitle, eventName)));
  // Both title and text must be non-empty after trimming, or no notification is queued.
  if (title.isEmpty()) return;
  QString text = trimText(settings_.read(setting::forEvent(setting::eventNotifyText, eventName)));
  if (text.isEmpty()) return;

  // Shortcodes are expanded first, then [keyword] and [target] are replaced, ignoring case.
  title = shortcodes_.ExpandShortcodes(title);
  text = shortcodes_.ExpandShortcodes(text);
  if (context_.KeywordSet) {
    title.replace(QStringLiteral("[keyword]"), context_.CurrentKeyword, Qt::CaseInsensitive);
    text.replace(QStringLiteral("[keyword]"), context_.CurrentKeyword, Qt::CaseInsensitive);
  }
  // An empty TARGET shows as "<NULL>", so "Kicked [target]" becomes "Kicked <NULL>".
  const QString target = context_.TARGET.isEmpty() ? QStringLiteral("<NULL>") : context_.TARGET;
  title.replace(QStringLiteral("[target]"), target, Qt::CaseInsensitive);
  text.replace(QStringLiteral("[target]"), target, Qt::CaseInsensitive);

  const int timeout = settings_.read(setting::notiftimeout);
  notifications_.QueueNotification(eventName, title, text, programIcon_, timeout);
}

}  // namespace zorva
