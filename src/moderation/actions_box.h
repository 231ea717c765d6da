#pragma once

#include <QRect>
#include <QString>
#include <optional>

namespace zorva {

class ModerationEntries;
class SettingsStore;

// What the actions box does: a click on a reason runs the action whose button
// is down on the box's own target field, exactly as the main window's menu
// entry with that reason does (bulk users actions and pauses included). The
// box's small buttons go to RoleCommands directly.
class ActionsBox {
 public:
  enum class Action { Warn, Kick, Punish, BanNick, BanIp, BanTotal };

  ActionsBox(ModerationEntries& entries, SettingsStore& settings) : entries_(entries), settings_(settings) {}

  // Runs the action with reason `reason` on the field text, stores the state
  // of "Auto-close" (setting closeactions) and tells whether the box closes.
  bool reasonClicked(Action action, const QString& fieldText, int reason, bool autoClose);

  // "Auto-close" as last stored (closeactions, default clear).
  bool storedAutoClose() const;

  // The window place, stored as "left,top,width,height" under PosActionBox.
  void storePlace(const QRect& place);
  std::optional<QRect> storedPlace() const;

 private:
  ModerationEntries& entries_;
  SettingsStore& settings_;
};

}  // namespace zorva
