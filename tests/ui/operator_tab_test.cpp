/*
 * Tests OperatorTab, the operator's button bar. The tab is built over a journal-backed set of
 * moderation objects and a reason pack seeded with two reasons and one ad. The tests check the
 * menus each button opens, how a blank nickname box or cloud mode changes those menus, and that
 * triggering entries writes the expected sends and events into the journal. They also check that
 * the warn method, the ban button's visibility and the tooltips follow the stored settings.
 */
#include "ui/operator_tab.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QStyle>
#include <QToolButton>

#include "moderation/moderation_entries.h"
#include "moderation/quick_ads.h"
#include "moderation/reason_pack.h"
#include "settings/data_folders.h"
#include "support/fake_prompts.h"
#include "support/menu_lookup.h"
#include "support/moderation_journal.h"
#include "ui/menu_captions.h"
#include "ui/pictures.h"

namespace zorva {
namespace {

using testing::entry;
using testing::submenu;

// Members are initialised in declaration order. The journal must come first because the pack,
// actions, entries and ads all take its settings, channel or context, and entries also needs
// moderation, pack and prompts already built. Reordering them would hand unconstructed objects to
// constructors.
class OperatorTabTest : public ::testing::Test {
 protected:
  // The pack file has to exist before SavePack writes into it. The first list holds the reasons
  // (Spam, Caps), which the kick menu shows in this order. The second holds the ads (Rules), which
  // appear under the ads sub-menus.
  void SetUp() override {
    ensureFolder(packsFolder());
    CreatePackFile(packPath(QStringLiteral("default")));
    pack.SavePack(QStringLiteral("default"), {{{QStringLiteral("Spam"), QStringLiteral("no spam")},
                                               {QStringLiteral("Caps"), QStringLiteral("no caps")}},
                                              {{QStringLiteral("Rules"), QStringLiteral("read the rules")}}});
  }
  // Builds a fresh tab each call, so settings written beforehand are in place when it is made. The
  // lambda returns the current value of box each time it runs, not a copy taken when the tab is
  // built.
  std::unique_ptr<OperatorTab> tab(bool cloud = false) {
    return std::make_unique<OperatorTab>(entries, ads, pack, j.settings, cloud, [this] { return box; });
  }
  ModerationJournal j;
  ReasonPack pack{j.settings};
  FakePrompts prompts;
  ModerationActions moderation{j.channel, j.context, j, j.settings, false};
  ModerationEntries entries{moderation, pack, prompts, j.settings};
  QuickAds ads{j.channel, pack, j.settings};
  // This is the nickname every targeted command acts on; the expected journal lines such as "send
  // /kick alice no caps" contain it.
  QString box = QStringLiteral("alice");
};

// Pack reasons come first, in pack order, in the kick, punish and warn menus. The ads menu lists
// three delivery ways instead of the ads themselves.
TEST_F(OperatorTabTest, MenusHoldTheirEntriesInOrder) {
  auto t = tab();
  struct Case {
    const char* button;
    QStringList captions;
  } cases[] = {
      {"kick", {"Spam", "Caps", "-", "No Reason", "Custom...\\nType a reason manually", "-", "Cancel"}},
      {"punish",
       {"Spam", "Caps", "-", "No Reason", "Custom...\\nType a reason manually", "-", "Unpunish", "-", "Cancel"}},
      {"warn", {"Spam", "Caps", "-", "Switch method\\nChange warning send method", "Cancel"}},
      {"ban",
       {"Ban Nickname\\nBan user by its nickname", "Ban IP\\nBan user by its ip adress",
        "Ban Total\\nBan user by its nickname and ip adress", "-", "Unban\\nRemove ban rule to matching target", "-",
        "Cancel"}},
      {"mic", {"Blockmic\\nMute selected user", "Unblockmic\\nUnmute selected user", "-", "Cancel"}},
      {"ads", {"Public Global", "Public to User", "Private to User", "-", "Cancel"}},
  };
  // ASSERT_NE ends the test on a missing menu before menuCaptions would get a null pointer; each
  // message names the button that failed.
  for (const Case& c : cases) {
    QMenu* menu = t->menuFor(QString::fromLatin1(c.button));
    ASSERT_NE(menu, nullptr) << c.button;
    EXPECT_EQ(menuCaptions(menu), c.captions) << c.button;
  }
  // Unlike kick, the Ban IP sub-menu offers no "No Reason" entry, only the reasons, Custom and
  // Cancel.
  EXPECT_EQ(menuCaptions(submenu(t->menuFor(QStringLiteral("ban")), QStringLiteral("Ban IP"))),
            (QStringList{"Spam", "Caps", "-", "Custom...\\nType a reason manually", "-", "Cancel"}));
}

// A box holding only spaces counts as no nickname. Menus that need a target are not given at all,
// warn keeps only its method switch and Cancel, and only the global ad stays enabled.
TEST_F(OperatorTabTest, EmptyNicknameBox) {
  box = QStringLiteral("   ");
  auto t = tab();
  for (const char* name : {"kick", "punish", "ban", "mic"})
    EXPECT_EQ(t->menuFor(QString::fromLatin1(name)), nullptr) << name;
  EXPECT_EQ(menuCaptions(t->menuFor(QStringLiteral("warn"))),
            (QStringList{"Switch method\\nChange warning send method", "Cancel"}));
  QMenu* adsMenu = t->menuFor(QStringLiteral("ads"));
  EXPECT_TRUE(submenu(adsMenu, QStringLiteral("Public Global"))->isEnabled());
  EXPECT_FALSE(submenu(adsMenu, QStringLiteral("Public to User"))->isEnabled());
  EXPECT_FALSE(submenu(adsMenu, QStringLiteral("Private to User"))->isEnabled());
}

// In cloud mode the three ban kinds collapse into a single "Ban" entry.
TEST_F(OperatorTabTest, CloudBanMenuAndNoFollowUps) {
  auto cloud = tab(true);
  EXPECT_EQ(menuCaptions(cloud->menuFor(QStringLiteral("ban"))),
            (QStringList{"Ban", "-", "Unban\\nRemove ban rule to matching target", "-", "Cancel"}));
  // With both follow-up settings off, Ban IP loses its reason sub-menu, and triggering it sends
  // the bare ban with no kick or punish after it.
  j.settings.writeBool(QStringLiteral("Settings"), QStringLiteral("onbankick"), false);
  j.settings.writeBool(QStringLiteral("Settings"), QStringLiteral("onbanpunish"), false);
  auto t = tab();
  QMenu* ban = t->menuFor(QStringLiteral("ban"));
  EXPECT_EQ(submenu(ban, QStringLiteral("Ban IP")), nullptr);
  entry(ban, QStringLiteral("Ban IP"))->trigger();
  EXPECT_EQ(j.entries, QStringList{QStringLiteral("send /banip alice")});
}

// The kick sends the reason's text ("no caps"), not its caption, and then raises an onKick event
// carrying nick and reason joined by '|'.
TEST_F(OperatorTabTest, ChoosingEntriesRunsThem) {
  auto t = tab();
  entry(t->menuFor(QStringLiteral("kick")), QStringLiteral("Caps"))->trigger();
  EXPECT_EQ(j.entries,
            (QStringList{QStringLiteral("send /kick alice no caps"), QStringLiteral("event onKick alice|no caps")}));
  // Clearing the journal keeps the kick lines out of the ads check that follows.
  j.entries.clear();
  entry(submenu(t->menuFor(QStringLiteral("ads")), QStringLiteral("Public to User")), QStringLiteral("Rules"))
      ->trigger();
  EXPECT_EQ(j.entries, QStringList{QStringLiteral("send+ :) alice, read the rules")});
}

// The stored method is the index of the checked radio: value 1 checks the second of three, and
// triggering the third stores 2.
TEST_F(OperatorTabTest, WarnMethodRadioEntries) {
  j.settings.writeInteger(QStringLiteral("Settings"), QStringLiteral("warnmethod"), 1);
  auto t = tab();
  QMenu* method = submenu(t->menuFor(QStringLiteral("warn")), QStringLiteral("Switch method"));
  ASSERT_NE(method, nullptr);
  const QList<QAction*> radios = method->actions();
  ASSERT_EQ(radios.size(), 3);
  EXPECT_FALSE(radios[0]->isChecked());
  EXPECT_TRUE(radios[1]->isChecked());
  radios[2]->trigger();
  EXPECT_EQ(j.settings.readInteger(QStringLiteral("Settings"), QStringLiteral("warnmethod"), 0), 2);
}

// The defaults show the ban button and hint tooltips. Writing the settings alone changes nothing
// on an existing tab; applySettings must run before the button hides and the tooltip empties.
TEST_F(OperatorTabTest, OpplusShowsTheBanButtonAndHintsFollowTheSetting) {
  auto t = tab();
  EXPECT_FALSE(t->button(QStringLiteral("ban"))->isHidden());
  EXPECT_EQ(t->button(QStringLiteral("kick"))->toolTip(), QStringLiteral("<b>Kick</b><br>Kick user out of the room."));
  j.settings.writeBool(QStringLiteral("Settings"), QStringLiteral("opplus"), false);
  j.settings.writeBool(QStringLiteral("Settings"), QStringLiteral("showhints"), false);
  t->applySettings();
  EXPECT_TRUE(t->button(QStringLiteral("ban"))->isHidden());
  EXPECT_TRUE(t->button(QStringLiteral("kick"))->toolTip().isEmpty());
}

// The microphone button carries the program's drawn microphone (sharp on every
// screen), made without the style or any image plug-in.
TEST_F(OperatorTabTest, MicButtonShowsTheDrawnMicrophone) {
  auto t = tab();
  auto* mic = t->findChild<QToolButton*>(QStringLiteral("mic"));
  ASSERT_NE(mic, nullptr);
  ASSERT_FALSE(mic->icon().isNull());
  // Icons are compared through their 16x16 rendered images.
  EXPECT_EQ(mic->icon().pixmap(16, 16).toImage(), Pictures::icon(QStringLiteral("Microphone")).pixmap(16, 16).toImage());
  // Differing from the style's volume icon shows the tab does not fall back to the style's
  // picture.
  EXPECT_NE(mic->icon().pixmap(16, 16).toImage(),
            t->style()->standardIcon(QStyle::SP_MediaVolume).pixmap(16, 16).toImage());
}

}  // namespace
}  // namespace zorva
