#pragma once

#include <QString>

#include "platform/client_popup_menu.h"
#include "room/client_menu_builder.h"

namespace zorva {

class PluginMenuEntries;
class ReasonPack;
struct RoomState;

// Appends the program's entries to the client's popup menu on a user:
// operators and owners get the reason sub-menus (at most 100 reasons per
// action), the lookups and, owners only, the role changes; everybody gets the
// plug-in entries. A menu on the user's own nickname gets nothing.
class ClientUserMenu : public ClientMenuBuilder {
 public:
  ClientUserMenu(platform::ClientPopupMenu& menus, const RoomState& state, const ReasonPack& pack,
                 const PluginMenuEntries& pluginEntries, bool cloud)
      : menus_(menus), state_(state), pack_(pack), plugins_(pluginEntries), cloud_(cloud) {}

  void buildClientUserMenu(quint32 menuHandle, const QString& nickname) override;

 private:
  void appendReasons(platform::ClientPopupMenu::Handle menu, int base, const QString& caption);
  void appendUserMenu(platform::ClientPopupMenu::Handle menu, bool owner);

  platform::ClientPopupMenu& menus_;
  const RoomState& state_;
  const ReasonPack& pack_;
  const PluginMenuEntries& plugins_;
  bool cloud_;
};

}  // namespace zorva
