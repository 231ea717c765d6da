/*
 * Dispatches a client user-menu identifier to the matching work. Reason identifiers become warn,
 * kick, punish or ban calls on ModerationActions with the pack's trimmed reason text. Plug-in
 * identifiers go to the broadcaster, and lookups and role changes are sent straight to the room
 * channel. An owner request is parked in pendingOwner_ and handed to RoleCommands only when the
 * owner timer fires; the constructor wires that timer's handler.
 */
#include "moderation/client_menu_commands.h"

#include "automation/interval_timer.h"
#include "moderation/moderation_actions.h"
#include "moderation/reason_pack.h"
#include "moderation/role_commands.h"
#include "moderation/room_command_channel.h"
#include "plugins/plugin_broadcaster.h"
#include "shared/text_helpers.h"

namespace zorva {

using namespace clientmenu;

ClientMenuCommands::ClientMenuCommands(ModerationActions& actions, const ReasonPack& pack, RoleCommands& roles,
                                       PluginBroadcaster& plugins, IntervalTimer& ownerTimer)
    : actions_(actions), pack_(pack), roles_(roles), plugins_(plugins), ownerTimer_(ownerTimer) {
  // The handler captures this, so the timer must not fire after this object is destroyed.
  ownerTimer_.setTimeoutHandler([this] { ownerTimerFired(); });
}

void ClientMenuCommands::HandleUserMenuCommand(const QString& nickname, int id) {
  // Covers 40000 through 40599; kMaxReasons keeps every reason position below 100.
  if (id >= kWarnBase && id < kBanTotalBase + kMaxReasons) {
    // Splits the identifier into the action base and the reason position: 40213 gives base 40200
    // (punish) and position 13.
    const int base = id - id % 100;
    const int position = id - base;
    if (position >= pack_.reasons().size()) return;  // the pack changed after the menu was built
    reasonAction(base, nickname, trimText(pack_.reasons().at(position).text));
    return;
  }
  if (id >= kFirstPlugin && id <= kLastPlugin) {
    plugins_.Broadcast(nickname, id);
    return;
  }
  RoomCommandChannel& channel = actions_.channel();
  // Binds the channel once for the lookup and role commands below.
  auto send = [&](const QString& text) { channel.sendCommand(text); };
  using Role = RoleCommands::Role;
  using Lookup = RoleCommands::Lookup;
  switch (id) {
    case kWatchList: send(RoleCommands::lookupCommand(Lookup::WatchList, nickname)); break;
    case kWhoWatching: send(RoleCommands::lookupCommand(Lookup::WhoWatching, nickname)); break;
    case kDemote: send(RoleCommands::roleCommand(Role::Regular, nickname)); break;
    case kMakeFriend: send(RoleCommands::roleCommand(Role::Friend, nickname)); break;
    case kMakeOperator: send(RoleCommands::roleCommand(Role::Operator, nickname)); break;
    // The same form as the window menus: a blank before the "+".
    case kMakeOpplus: send(RoleCommands::roleCommand(Role::Opplus, nickname)); break;
    case kMakeOwner:
      // A newer request replaces a pending one and restarts the delay.
      pendingOwner_ = nickname;
      ownerTimer_.start(kOwnerRequestDelayMs);
      break;
    default: break;
  }
}

void ClientMenuCommands::reasonAction(int base, const QString& nickname, const QString& reason) {
  using BanKind = ModerationActions::BanKind;
  const QString label = actions_.channel().senderLabel();
  switch (base) {
    // Warnings go out with visible 1, although WarnUser drops it to 0 for private warn methods;
    // the other actions are sent with 0.
    case kWarnBase: actions_.WarnUser(nickname, reason, label, 1); break;
    case kKickBase: actions_.KickUser(nickname, reason, label, 0); break;
    case kPunishBase: actions_.punishWithFollowUp(nickname, reason); break;
    case kBanNickBase: actions_.banWithFollowUps(BanKind::Nick, nickname, reason); break;
    case kBanIpBase: actions_.banWithFollowUps(BanKind::Ip, nickname, reason); break;
    case kBanTotalBase: actions_.banWithFollowUps(BanKind::Total, nickname, reason); break;
    default: break;
  }
}

void ClientMenuCommands::ownerTimerFired() {
  // Stopping first makes the delay act once per request.
  ownerTimer_.stop();
  // The slot is emptied before the dialog opens, so a request that arrives
  // while the dialog is up waits for its own turn instead of being lost.
  const QString nickname = pendingOwner_;
  pendingOwner_.clear();
  // A firing with nothing pending does nothing.
  if (nickname.isEmpty()) return;
  roles_.makeOwner({nickname});
}

}  // namespace zorva
