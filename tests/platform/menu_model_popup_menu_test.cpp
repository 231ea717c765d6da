/*
 * Tests MenuModelPopupMenu, an in-memory menu tree keyed by handles: items keep their append
 * order, submenus are reached through the handle stored on their item, clearing a root empties its
 * submenus too, and each menuOpened drops the menus of the opening before it.
 */
#include "platform/linux/menu_model_popup_menu.h"

#include <gtest/gtest.h>

namespace zorva::platform {
namespace {

TEST(MenuModelPopupMenu, KeepsEntriesAndSubmenusInOrder) {
  MenuModelPopupMenu menu;
  // Handle 77 is never created; appending to it is enough for items(77) to list its entries.
  const ClientPopupMenu::Handle root = 77;
  menu.appendSeparator(root);
  const ClientPopupMenu::Handle warn = menu.createSubmenu();
  menu.appendEntry(warn, 40001, QStringLiteral("Spam"));
  menu.appendSubmenu(root, warn, QStringLiteral("Warn"));
  menu.appendEntry(root, 50000, QStringLiteral("Plugin entry"));

  const auto items = menu.items(root);
  ASSERT_EQ(items.size(), 3);
  EXPECT_EQ(items[0].kind, MenuModelPopupMenu::Item::Kind::Separator);
  EXPECT_EQ(items[1].kind, MenuModelPopupMenu::Item::Kind::Submenu);
  EXPECT_EQ(items[1].caption, QStringLiteral("Warn"));
  EXPECT_EQ(menu.items(items[1].submenu).at(0).id, 40001u);
  EXPECT_EQ(items[2].id, 50000u);

  menu.clear(root);
  EXPECT_TRUE(menu.items(root).isEmpty());
  // Clearing the root also emptied the submenu attached to it.
  EXPECT_TRUE(menu.items(warn).isEmpty());
}

TEST(MenuModelPopupMenu, EachOpeningReplacesTheLastOne) {
  MenuModelPopupMenu menu;
  for (ClientPopupMenu::Handle root = 100; root < 150; ++root) {
    menu.menuOpened(root);
    const ClientPopupMenu::Handle kick = menu.createSubmenu();
    menu.appendEntry(kick, 40100, QStringLiteral("Spam"));
    menu.appendSubmenu(root, kick, QStringLiteral("Kick"));
  }
  // After 50 openings, only the last root and its one submenu remain.
  EXPECT_EQ(menu.menuCount(), 2);  // the last opening and its submenu
  EXPECT_EQ(menu.items(149).size(), 1);
  EXPECT_TRUE(menu.items(100).isEmpty());
}

}  // namespace
}  // namespace zorva::platform
