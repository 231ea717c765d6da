#pragma once

#include <QString>

#include "moderation/moderation_actions.h"

namespace zorva {

class Prompts;
class ReasonPack;
class SettingsStore;

// What each entry of the Warn, Kick, Punish, Ban and Mic Control menus does to
// the nickname box text: which reason, which operation, and how the targets
// are taken (one run per target with a pause between them, or back to back).
// A reason is addressed by its position in the pack in use; positions past the
// end do nothing.
class ModerationEntries {
 public:
  using BanKind = ModerationActions::BanKind;

  ModerationEntries(ModerationActions& actions, const ReasonPack& pack, Prompts& prompts, SettingsStore& settings)
      : actions_(actions), pack_(pack), prompts_(prompts), settings_(settings) {}

  void warn(const QString& boxText, int reason);
  void setWarnMethod(int method);
  int warnMethod() const;

  void kick(const QString& boxText, int reason);
  void kickNoReason(const QString& boxText);
  void kickCustom(const QString& boxText);

  void punish(const QString& boxText, int reason);
  void punishNoReason(const QString& boxText);
  void punishCustom(const QString& boxText);
  void unpunish(const QString& boxText);

  void ban(BanKind kind, const QString& boxText, int reason);
  void banCustom(BanKind kind, const QString& boxText);
  // A ban entry without a reason sub-menu (both ban follow-ups off).
  void banDirect(BanKind kind, const QString& boxText);
  void unban(const QString& boxText);

  void blockMic(const QString& boxText);
  void unblockMic(const QString& boxText);

  // The title of a custom action's reason dialog.
  static QString customTitle(BanKind kind);

 private:
  std::optional<QString> reasonText(int reason) const;
  void paced(const QString& boxText, const std::function<void(const QString&)>& action);
  void unpaced(const QString& boxText, const QString& command);
  void send(const QString& text);
  bool empty(const QString& boxText) const;

  ModerationActions& actions_;
  const ReasonPack& pack_;
  Prompts& prompts_;
  SettingsStore& settings_;
};

}  // namespace zorva
