/*
 * Tests ClientUserMenu against a fake popup menu that records each call as a text line such as
 * "entry SUBMENU ID CAPTION" or "submenu PARENT SUBMENU CAPTION". The fixture gives the room state
 * the own nickname "Me", writes a reason pack called "default" and adds one plug-in entry. build()
 * then sets the own role letter and builds the menu for handle 7 and a target nickname. The
 * expectations pin which submenus each role gets, the command ids (reason blocks 100 apart from
 * 40000, user entries from 40800, plug-in entries as listed), what cloud mode drops and how many
 * reasons each action may show.
 */
#include "room/client_user_menu.h"

#include <gtest/gtest.h>

#include "moderation/reason_pack.h"
#include "platform/fake/fake_platform.h"
#include "room/plugin_menu_entries.h"
#include "room/room_state.h"
#include "settings/data_folders.h"
#include "support/memory_store.h"

namespace zorva {
namespace {

class ClientUserMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state.ownNickname = QStringLiteral("Me");
    loadReasons(2);
    plugins.add(QStringLiteral("40900=Greet"));
  }
  void loadReasons(int count) {
    // The pack folder and file are made first, then SavePack fills "default" with count reasons
    // named R0, R1 and so on.
    ensureFolder(packsFolder());
    CreatePackFile(packPath(QStringLiteral("default")));
    PackContents contents;
    for (int i = 0; i < count; ++i) contents.reasons.append({QStringLiteral("R%1").arg(i), QStringLiteral("text")});
    pack.SavePack(QStringLiteral("default"), contents);
  }
  QStringList build(const QString& role, bool cloud = false, const QString& nick = QStringLiteral("alice")) {
    menu.calls.clear();
    // Reset to 1000 so the fake numbers the submenus 1001, 1002 and so on, which lets each
    // expectation name them.
    menu.lastSubmenu = 1000;
    state.ownRoleLetter = role;
    ClientUserMenu(menu, state, pack, plugins, cloud).buildClientUserMenu(7, nick);
    return menu.calls;
  }
  // The two entries that loadReasons(2) yields, at ids base and base+1 in one submenu, followed by
  // that submenu being attached to handle 7 under the caption.
  static QStringList reasonMenu(int submenu, int base, const QString& caption) {
    return {QStringLiteral("entry %1 %2 R0").arg(submenu).arg(base),
            QStringLiteral("entry %1 %2 R1").arg(submenu).arg(base + 1),
            QStringLiteral("submenu 7 %1 %2").arg(submenu).arg(caption)};
  }

  platform::FakeClientPopupMenu menu;
  RoomState state;
  testing::MemoryStore settings;
  ReasonPack pack{settings};
  PluginMenuEntries plugins;
};

// An operator gets a separator, then six reason submenus whose ids start 100 apart, then the User
// submenu with two lookups. The plug-in entry goes on the main menu at the end.
TEST_F(ClientUserMenuTest, OperatorGetsReasonsAndLookups) {
  QStringList expected{"separator 7"};
  expected += reasonMenu(1001, 40000, "Warn");
  expected += reasonMenu(1002, 40100, "Kick");
  expected += reasonMenu(1003, 40200, "Punish");
  expected += reasonMenu(1004, 40300, "Ban");
  expected += reasonMenu(1005, 40400, "Ban IP");
  expected += reasonMenu(1006, 40500, "Ban Total");
  expected += QStringList{"entry 1007 40800 Watch list", "entry 1007 40801 Who watching", "submenu 7 1007 User",
                          "entry 7 40900 Greet"};
  EXPECT_EQ(build(QStringLiteral("O")), expected);
  EXPECT_EQ(menu.opened, QList<platform::ClientPopupMenu::Handle>{7});  // the model forgets earlier openings
}

TEST_F(ClientUserMenuTest, OwnerGetsTheRoleEntries) {
  const QStringList calls = build(QStringLiteral("W"));
  const QStringList tail = calls.mid(calls.indexOf(QStringLiteral("entry 1007 40800 Watch list")));
  // An owner also gets a separator and five role entries, 40802 to 40806, inside the User submenu.
  EXPECT_EQ(tail, (QStringList{"entry 1007 40800 Watch list", "entry 1007 40801 Who watching", "separator 1007",
                               "entry 1007 40802 Demote to user", "entry 1007 40803 Make friend",
                               "entry 1007 40804 Make operator", "entry 1007 40805 Make opplus",
                               "entry 1007 40806 Make owner", "submenu 7 1007 User", "entry 7 40900 Greet"}));
}

TEST_F(ClientUserMenuTest, WhoGetsWhat) {
  struct Case {
    QString role;
    QString nick;
    QStringList expected;
  } cases[] = {
      {QStringLiteral("U"), QStringLiteral("alice"), {"entry 7 40900 Greet"}},
      {QStringLiteral("F"), QStringLiteral("alice"), {"entry 7 40900 Greet"}},
      {QString(), QStringLiteral("alice"), {"entry 7 40900 Greet"}},
      // The own nickname, in other letter case and with blanks: nothing, not even plug-in entries.
      {QStringLiteral("W"), QStringLiteral(" mE "), {}},
      {QStringLiteral("U"), QStringLiteral("ME"), {}},
  };
  // U, F and an empty role get only the plug-in entry. The target is compared with "Me" ignoring
  // letter case and outer blanks, and a match leaves the menu empty.
  for (const Case& c : cases)
    EXPECT_EQ(build(c.role, false, c.nick), c.expected) << (c.role + u'|' + c.nick).toStdString();
}

// In cloud mode Ban IP and Ban Total are left out, so User moves up to submenu 1005. The " 404"
// and " 405" checks make sure no id from those two blocks appears anywhere.
TEST_F(ClientUserMenuTest, CloudModeLeavesOutTheAddressBans) {
  const QStringList calls = build(QStringLiteral("W"), true);
  EXPECT_FALSE(calls.join(u'|').contains(QStringLiteral("Ban IP")));
  EXPECT_FALSE(calls.join(u'|').contains(QStringLiteral("Ban Total")));
  EXPECT_TRUE(calls.contains(QStringLiteral("submenu 7 1004 Ban")));
  EXPECT_TRUE(calls.contains(QStringLiteral("submenu 7 1005 User")));
  for (const QString& call : calls) {
    EXPECT_FALSE(call.contains(QStringLiteral(" 404"))) << call.toStdString();
    EXPECT_FALSE(call.contains(QStringLiteral(" 405"))) << call.toStdString();
  }
}

TEST_F(ClientUserMenuTest, LargePackIsCappedPerAction) {
  // 150 reasons, more than one action's block of 100 ids can hold.
  loadReasons(150);
  const QStringList calls = build(QStringLiteral("O"));
  struct Range {
    int submenu, base;
  } ranges[] = {{1001, 40000}, {1002, 40100}, {1003, 40200}, {1004, 40300}, {1005, 40400}, {1006, 40500}};
  for (const Range& r : ranges) {
    QList<int> ids;
    for (const QString& call : calls) {
      const QStringList parts = call.split(u' ');
      // Each "entry SUBMENU ID CAPTION" line is split on spaces to collect the ids that belong to
      // this submenu.
      if (parts[0] == QStringLiteral("entry") && parts[1].toInt() == r.submenu) ids.append(parts[2].toInt());
    }
    // Capped at 100, so the ids run from base to base+99 and never spill into the next action's
    // block.
    ASSERT_EQ(ids.size(), 100) << r.base;
    EXPECT_EQ(ids.first(), r.base);
    EXPECT_EQ(ids.last(), r.base + 99);
  }
}

// Plug-in entries keep the order they were added in, not id order. "x=Broken", whose id is not a
// number, is left out. The text is split only at the first '=', so the caption "Second=Part" stays
// whole. remove() returns true once and false when the entry is already gone.
TEST_F(ClientUserMenuTest, PluginEntriesInListOrder) {
  plugins.clear();
  plugins.add(QStringLiteral("40950=Second=Part"));
  plugins.add(QStringLiteral("x=Broken"));
  plugins.add(QStringLiteral("40901=First"));
  EXPECT_EQ(build(QStringLiteral("U")), (QStringList{"entry 7 40950 Second=Part", "entry 7 40901 First"}));
  EXPECT_TRUE(plugins.remove(QStringLiteral("40950=Second=Part")));
  EXPECT_FALSE(plugins.remove(QStringLiteral("40950=Second=Part")));
  EXPECT_EQ(build(QStringLiteral("U")), QStringList{"entry 7 40901 First"});
}

}  // namespace
}  // namespace zorva
