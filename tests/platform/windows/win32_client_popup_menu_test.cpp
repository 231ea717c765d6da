#include "platform/windows/win32_client_popup_menu.h"

#include <windows.h>

#include <gtest/gtest.h>

using zorva::platform::Win32ClientPopupMenu;
using Handle = zorva::platform::ClientPopupMenu::Handle;

namespace {

HMENU hmenu(Handle handle) { return reinterpret_cast<HMENU>(quintptr(handle)); }
Handle handle(HMENU menu) { return Handle(reinterpret_cast<quintptr>(menu)); }

QString caption(HMENU menu, int position) {
  wchar_t text[256] = {};
  const int length = GetMenuStringW(menu, UINT(position), text, 256, MF_BYPOSITION);
  return QString::fromWCharArray(text, length);
}

// The client's own menu: a popup menu that already holds the client's entry.
class ClientPopupMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    client = CreatePopupMenu();
    ASSERT_NE(client, nullptr);
    AppendMenuW(client, MF_STRING, 100, L"Send a message");
  }
  void TearDown() override {
    if (IsMenu(client)) DestroyMenu(client);
  }
  HMENU client = nullptr;
  Win32ClientPopupMenu menus;
};

TEST_F(ClientPopupMenuTest, EntriesSeparatorsAndSubmenusAreAppendedToTheClientsMenu) {
  menus.menuOpened(handle(client));
  menus.appendSeparator(handle(client));
  const Handle kick = menus.createSubmenu();
  ASSERT_NE(kick, 0u);
  menus.appendEntry(kick, 40100, QStringLiteral("Spam"));
  menus.appendEntry(kick, 40101, QStringLiteral("Flood – ärger ✓"));
  menus.appendSubmenu(handle(client), kick, QStringLiteral("Kick"));
  menus.appendEntry(handle(client), 40900, QStringLiteral("Plug-in entry"));

  ASSERT_EQ(GetMenuItemCount(client), 4);
  EXPECT_EQ(caption(client, 0), QStringLiteral("Send a message"));
  EXPECT_TRUE(GetMenuState(client, 1, MF_BYPOSITION) & MF_SEPARATOR);
  EXPECT_EQ(caption(client, 2), QStringLiteral("Kick"));
  EXPECT_EQ(GetSubMenu(client, 2), hmenu(kick));
  EXPECT_EQ(caption(client, 3), QStringLiteral("Plug-in entry"));
  EXPECT_EQ(GetMenuItemID(client, 3), 40900u);

  ASSERT_EQ(GetMenuItemCount(hmenu(kick)), 2);
  EXPECT_EQ(GetMenuItemID(hmenu(kick), 0), 40100u);
  EXPECT_EQ(caption(hmenu(kick), 0), QStringLiteral("Spam"));
  EXPECT_EQ(GetMenuItemID(hmenu(kick), 1), 40101u);
  EXPECT_EQ(caption(hmenu(kick), 1), QStringLiteral("Flood – ärger ✓"));
}

// A submenu handed to the client's menu goes with it; one that never was is
// not left behind after the next opening.
TEST_F(ClientPopupMenuTest, SubmenusBelongToTheClientsMenuOnceAppended) {
  menus.menuOpened(handle(client));
  const Handle attached = menus.createSubmenu();
  const Handle leftOver = menus.createSubmenu();
  menus.appendSubmenu(handle(client), attached, QStringLiteral("Warn"));

  HMENU next = CreatePopupMenu();
  menus.menuOpened(handle(next));
  EXPECT_TRUE(IsMenu(hmenu(attached)));
  EXPECT_FALSE(IsMenu(hmenu(leftOver)));

  DestroyMenu(client);
  EXPECT_FALSE(IsMenu(hmenu(attached)));
  DestroyMenu(next);
}

TEST_F(ClientPopupMenuTest, AMenuTheClientHasClosedTakesNothing) {
  DestroyMenu(client);
  menus.menuOpened(handle(client));
  menus.appendEntry(handle(client), 40800, QStringLiteral("Watch list"));
  menus.appendSeparator(handle(client));
  const Handle submenu = menus.createSubmenu();
  menus.appendSubmenu(handle(client), submenu, QStringLiteral("User"));
  EXPECT_FALSE(IsMenu(client));
  // The submenu found no home, so it is not kept either.
  menus.menuOpened(0);
  EXPECT_FALSE(IsMenu(hmenu(submenu)));
}

}  // namespace
