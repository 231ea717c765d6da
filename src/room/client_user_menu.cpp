#include "room/client_user_menu.h"

#include "moderation/client_menu_ids.h"
#include "moderation/reason_pack.h"
#include "room/plugin_menu_entries.h"
#include "room/room_state.h"

namespace zorva {

using Handle = platform::ClientPopupMenu::Handle;
using namespace clientmenu;

void ClientUserMenu::buildClientUserMenu(quint32 menuHandle, const QString& nickname) {
  if (sameOwnNickname(nickname, state_.ownNickname)) return;
  const Handle menu = menuHandle;
  menus_.menuOpened(menu);
  const QString& role = state_.ownRoleLetter;
  if (role == QStringLiteral("O") || role == QStringLiteral("W")) {
    menus_.appendSeparator(menu);
    appendReasons(menu, kWarnBase, QStringLiteral("Warn"));
    appendReasons(menu, kKickBase, QStringLiteral("Kick"));
    appendReasons(menu, kPunishBase, QStringLiteral("Punish"));
    appendReasons(menu, kBanNickBase, QStringLiteral("Ban"));
    if (!cloud_) {
      appendReasons(menu, kBanIpBase, QStringLiteral("Ban IP"));
      appendReasons(menu, kBanTotalBase, QStringLiteral("Ban Total"));
    }
    appendUserMenu(menu, role == QStringLiteral("W"));
  }
  for (const PluginMenuEntries::Entry& entry : plugins_.entries()) menus_.appendEntry(menu, entry.id, entry.caption);
}

void ClientUserMenu::appendReasons(Handle menu, int base, const QString& caption) {
  const Handle submenu = menus_.createSubmenu();
  const ReasonList& reasons = pack_.reasons();
  const int count = std::min<int>(int(reasons.size()), kMaxReasons);
  for (int i = 0; i < count; ++i) menus_.appendEntry(submenu, quint32(base + i), reasons[i].menu);
  menus_.appendSubmenu(menu, submenu, caption);
}

void ClientUserMenu::appendUserMenu(Handle menu, bool owner) {
  const Handle submenu = menus_.createSubmenu();
  menus_.appendEntry(submenu, kWatchList, QStringLiteral("Watch list"));
  menus_.appendEntry(submenu, kWhoWatching, QStringLiteral("Who watching"));
  if (owner) {
    menus_.appendSeparator(submenu);
    menus_.appendEntry(submenu, kDemote, QStringLiteral("Demote to user"));
    menus_.appendEntry(submenu, kMakeFriend, QStringLiteral("Make friend"));
    menus_.appendEntry(submenu, kMakeOperator, QStringLiteral("Make operator"));
    menus_.appendEntry(submenu, kMakeOpplus, QStringLiteral("Make opplus"));
    menus_.appendEntry(submenu, kMakeOwner, QStringLiteral("Make owner"));
  }
  menus_.appendSubmenu(menu, submenu, QStringLiteral("User"));
}

}  // namespace zorva
