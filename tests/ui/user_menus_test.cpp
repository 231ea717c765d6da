/*
 * Tests UserMenus, which builds the "userStatus" and "user" buttons with popup menus over a
 * RoleFixture's roles and settings, plus a callback that returns the nickname box text. Menus are
 * compared through menuCaptions, which gives each entry as its caption and hint joined by a
 * literal backslash-n, with "-" for a separator. Triggered entries act on the names in the box:
 * commands are recorded in the fixture's j.entries, and opened pages go to its fake shell. An
 * empty box gives no menu and no popup.
 */
#include "ui/user_menus.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QStyle>
#include <QTest>
#include <QToolButton>

#include "support/menu_lookup.h"
#include "support/role_fixture.h"
#include "ui/menu_captions.h"

namespace zorva {
namespace {

using testing::entry;
using testing::submenu;

// The same five role entries appear on the status button's menu and in the "User Status" submenu
// of the user menu; the owner entry's hint has a third line.
const QStringList kRoleCaptions{"Regular user\\nDemote user", "Friend\\nAdd to friends", "Operator\\nMake operator",
                                "Opplus\\nMake operator+", "Owner...\\nMake owner\\n*Owner password required"};

class UserMenusTest : public ::testing::Test {
 protected:
  std::unique_ptr<UserMenus> menus(RoleFixture& fixture) {
    // The lambda captures this and returns box when called, so changing box after the menus are
    // built changes the names used by later triggers.
    return std::make_unique<UserMenus>(fixture.roles, fixture.j.settings, [this] { return box; });
  }
  RoleFixture f;
  // The spaces around the two names are dropped; only "alice" and "bob" appear in the commands.
  QString box = QStringLiteral(" alice bob ");
};

TEST_F(UserMenusTest, MenusHoldTheirEntriesInOrder) {
  auto m = menus(f);
  EXPECT_EQ(menuCaptions(m->menuFor(QStringLiteral("userStatus"))), kRoleCaptions);
  QMenu* user = m->menuFor(QStringLiteral("user"));
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(
      menuCaptions(user),
      (QStringList{"View Profile...\\nOpen user profile in browser", "Virtual Gift...\\nSend to user a gift",
                   "Report Abuse...\\nReport inappropriate content", "-", "Watch List...\\nCheck user's watch list",
                   "Who's Watching...\\nCheck who is watching on this user", "-",
                   "Is Listed?\\nCheck is user is listed", "-", "Ignore User\\nToggle ignore on user", "-",
                   "User Status\\nChange user role", "IP User...\\nDisplay user ip"}));
  EXPECT_EQ(menuCaptions(submenu(user, QStringLiteral("Is Listed?"))),
            (QStringList{"In Oplist?\\nCheck if user belongs to oplist", "In Banlist?\\nCheck if user is banned",
                         "In Punishlist?\\nCheck if user is punished"}));
  EXPECT_EQ(menuCaptions(submenu(user, QStringLiteral("Ignore User"))), (QStringList{"Add...", "Remove..."}));
  EXPECT_EQ(menuCaptions(submenu(user, QStringLiteral("User Status"))), kRoleCaptions);
}

TEST_F(UserMenusTest, CloudModeShowsIsBanned) {
  // Cloud mode adds "Is Banned? (Cloud)" as the last entry of "Is Listed?". Even with bulkcmd set,
  // it sends one command per name.
  RoleFixture cloud(true);
  auto m = menus(cloud);
  QMenu* listed = submenu(m->menuFor(QStringLiteral("user")), QStringLiteral("Is Listed?"));
  EXPECT_EQ(menuCaptions(listed).last(), QStringLiteral("Is Banned? (Cloud)"));
  cloud.set(QStringLiteral("bulkcmd"), true);
  entry(listed, QStringLiteral("Is Banned? (Cloud)"))->trigger();
  EXPECT_EQ(cloud.j.entries, (QStringList{"send /isbanned alice", "send /isbanned bob"}));
}

TEST_F(UserMenusTest, EmptyNicknameBoxOpensNothing) {
  // A box holding only spaces counts as empty: menuFor returns null and a click opens no popup.
  box = QStringLiteral("  ");
  auto m = menus(f);
  for (const char* name : {"userStatus", "user"}) {
    EXPECT_EQ(m->menuFor(QString::fromLatin1(name)), nullptr) << name;
    QTest::mouseClick(m->button(QString::fromLatin1(name)), Qt::LeftButton);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << name;
  }
}

TEST_F(UserMenusTest, PressOpensTheMenu) {
  auto m = menus(f);
  // The widget must be shown for the click to reach the button and open its popup.
  m->show();
  QTest::mouseClick(m->button(QStringLiteral("user")), Qt::LeftButton);
  QWidget* popup = QApplication::activePopupWidget();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->objectName(), QStringLiteral("userMenu"));
  popup->close();
}

TEST_F(UserMenusTest, StatusButtonActsOnceUserMenuPerName) {
  // With bulkcmd set, the status button sends one command naming both users, while the same entry
  // under the user menu sends one command for each name.
  f.set(QStringLiteral("bulkcmd"), true);
  auto m = menus(f);
  entry(m->menuFor(QStringLiteral("userStatus")), QStringLiteral("Operator"))->trigger();
  EXPECT_EQ(f.j.entries, QStringList{"send /oplist add alice bob"});
  f.j.entries.clear();
  entry(submenu(m->menuFor(QStringLiteral("user")), QStringLiteral("User Status")), QStringLiteral("Operator"))
      ->trigger();
  EXPECT_EQ(f.j.entries, (QStringList{"send /oplist add alice", "send /oplist add bob"}));
  f.j.entries.clear();
  // Back to back, no pause between the names.
  entry(submenu(m->menuFor(QStringLiteral("user")), QStringLiteral("Is Listed?")), QStringLiteral("In Banlist?"))
      ->trigger();
  EXPECT_EQ(f.j.entries, (QStringList{"send /banlist list alice", "send /banlist list bob"}));
  f.j.entries.clear();
  // The owner entry goes per name from both menus, with one password.
  f.rolePrompts.passwords = {QStringLiteral("pw")};
  entry(m->menuFor(QStringLiteral("userStatus")), QStringLiteral("Owner..."))->trigger();
  EXPECT_EQ(f.j.entries, (QStringList{"send /addowner alice pw", "send /addowner bob pw"}));
}

TEST_F(UserMenusTest, IgnoreAndWebPages) {
  box = QStringLiteral("alice");
  auto m = menus(f);
  entry(submenu(m->menuFor(QStringLiteral("user")), QStringLiteral("Ignore User")), QStringLiteral("Remove..."))
      ->trigger();
  EXPECT_EQ(f.j.entries, QStringList{"send /ignore alice -"});
  entry(m->menuFor(QStringLiteral("user")), QStringLiteral("View Profile..."))->trigger();
  ASSERT_EQ(f.platform.shell.opened.size(), 1);
  EXPECT_TRUE(f.platform.shell.opened.first().endsWith(QStringLiteral("/alice")));
  // With two names in the box, "Report Abuse..." refuses with an error and opens no page; the
  // count of opened pages stays at 1.
  box = QStringLiteral("alice bob");
  entry(m->menuFor(QStringLiteral("user")), QStringLiteral("Report Abuse..."))->trigger();
  EXPECT_EQ(f.platform.shell.opened.size(), 1);
  EXPECT_EQ(f.prompts.errors, QStringList{"This function works only with one nickname at a time!"});
}

TEST_F(UserMenusTest, HintsFollowTheSetting) {
  auto m = menus(f);
  EXPECT_EQ(m->button(QStringLiteral("userStatus"))->toolTip(),
            QStringLiteral("<b>User Status</b><br>Promote or demote users here."));
  EXPECT_EQ(m->button(QStringLiteral("user"))->toolTip(),
            QStringLiteral("<b>User</b><br>Miscaleneous functions on user."));
  // The tooltip stays until applySettings() is called, which rereads showhints and clears the
  // hints.
  f.j.settings.writeBool(QStringLiteral("Settings"), QStringLiteral("showhints"), false);
  m->applySettings();
  EXPECT_TRUE(m->button(QStringLiteral("user"))->toolTip().isEmpty());
}

// The User Status button shows the style's picture once it is shown.
TEST_F(UserMenusTest, UserStatusButtonGetsItsPictureWhenShown) {
  auto m = menus(f);
  auto* status = m->findChild<QToolButton*>(QStringLiteral("userStatus"));
  ASSERT_NE(status, nullptr);
  // The icon stays null until the widget is shown, and then matches the style's standard icon.
  EXPECT_TRUE(status->icon().isNull());
  m->show();
  EXPECT_FALSE(status->icon().isNull());
  EXPECT_EQ(status->icon().pixmap(16, 16).toImage(),
            m->style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(16, 16).toImage());
}

}  // namespace
}  // namespace zorva
