#pragma once

#include <QString>

#include "automation/event_context.h"
#include "automation/event_raiser.h"

namespace zorva {

class SettingsStore;
class ShortcodeExpander;
class NotificationSink;
class ScriptRunner;
namespace platform {
class SoundPlayer;
}

// Performs the reactions attached to an event in section "Events": the sound
// ("_playsound", "_sound"), the notification ("_notif", "_notiftitle",
// "_notiftext") and the script ("_exec", "_execfile"), in this order, reading
// the settings afresh at every call.
class EventDispatcher : public EventRaiser {
 public:
  // programIcon: the icon of the notifications; empty means "icon.png" in the
  // program's folder.
  EventDispatcher(EventContext& context, const SettingsStore& settings, const ShortcodeExpander& shortcodes,
                  NotificationSink& notifications, platform::SoundPlayer& sound, QString programIcon = QString());

  void RaiseEvent(const QString& eventName) override;

  // The script host, once there is one. Without it the script step runs nothing.
  void setScriptRunner(ScriptRunner* runner) { scripts_ = runner; }

  EventContext& context() { return context_; }

 private:
  void queueNotification(const QString& eventName);

  EventContext& context_;
  const SettingsStore& settings_;
  const ShortcodeExpander& shortcodes_;
  NotificationSink& notifications_;
  platform::SoundPlayer& sound_;
  ScriptRunner* scripts_ = nullptr;
  QString programIcon_;
};

}  // namespace zorva
