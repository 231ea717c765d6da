#pragma once

#include <QString>

#include "moderation/client_menu_ids.h"
#include "moderation/user_menu_command_handler.h"

namespace zorva {

class IntervalTimer;
class ModerationActions;
class PluginBroadcaster;
class ReasonPack;
class RoleCommands;

// Carries out the entries of the client's user menu on the nickname the menu
// was opened on: the reason actions of the loaded pack (with their follow-ups,
// never in bulk), the lookups and role changes, the deferred owner request and
// the plug-in entries. Identifiers without an entry, and reason positions past
// the end of the pack in use, do nothing.
class ClientMenuCommands : public UserMenuCommandHandler {
 public:
  // `ownerTimer` is the owner request's one-shot delay; it is taken over here
  // (its handler is set) and started with kOwnerRequestDelayMs.
  ClientMenuCommands(ModerationActions& actions, const ReasonPack& pack, RoleCommands& roles,
                     PluginBroadcaster& plugins, IntervalTimer& ownerTimer);

  void HandleUserMenuCommand(const QString& nickname, int commandId) override;

  // The nickname of an owner request that waits for its timer; empty when none.
  const QString& pendingOwner() const { return pendingOwner_; }

 private:
  void reasonAction(int base, const QString& nickname, const QString& reason);
  void ownerTimerFired();

  ModerationActions& actions_;
  const ReasonPack& pack_;
  RoleCommands& roles_;
  PluginBroadcaster& plugins_;
  IntervalTimer& ownerTimer_;
  QString pendingOwner_;
};

}  // namespace zorva
