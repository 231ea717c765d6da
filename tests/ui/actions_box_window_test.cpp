/*
 * Tests ActionsBoxWindow, built on demand from an ActionsBox over the fixture's entries and
 * settings together with the fixture's roles and reason pack. SetUp prepares three reasons and the
 * bulkcmd setting before any test calls form(), so every window is built on that state. The tests
 * drive the window with real QTest mouse clicks on named buttons and on list rows. They then check
 * the lines the fixture's journal collects, the values written to its settings, and the window's
 * visible state.
 */
#include "ui/actions_box_window.h"
#include "support/menu_lookup.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "support/role_fixture.h"
#include "ui/menu_captions.h"

namespace zorva {
namespace {

using testing::entry;

using Action = ActionsBox::Action;

class ActionsBoxWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Three reasons, so rows 0 to 2 exist; the reason test expects "Reason 2" at row 2.
    f.loadReasons(3);
    // This runs before the tests call form(), so every window is built with bulkcmd already on.
    f.set(QStringLiteral("bulkcmd"), true);
  }
  // Each call builds a fresh window on the same box and settings. AutoCloseClosesAndIsRestored
  // relies on this to check what a second window reads back.
  std::unique_ptr<ActionsBoxWindow> form() { return std::make_unique<ActionsBoxWindow>(box, f.roles, f.pack); }
  QPushButton* button(ActionsBoxWindow& w, const char* name) {
    return w.findChild<QPushButton*>(QString::fromLatin1(name));
  }
  // Clicks the reason line as the user would.
  void clickReason(ActionsBoxWindow& w, int row) {
    // The row must already be filled by openFromMenu or refillReasons, or item(row) finds nothing
    // to click.
    QListWidget* list = w.reasonList();
    const QRect rect = list->visualItemRect(list->item(row));
    // Clicks the row's centre on the viewport, so the list gets a real mouse press rather than a
    // programmatic selection.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
  }
  bool closeactions() const {
    // Defaults to false, so a key that was never written reads as not set.
    return f.j.settings.readBool(QStringLiteral("Settings"), QStringLiteral("closeactions"), false);
  }

  RoleFixture f;
  // Declared after f, so f is built first and the entries and settings this uses already exist.
  ActionsBox box{f.entries, f.j.settings};
};

TEST_F(ActionsBoxWindowTest, ButtonsFormOneGroupWithTheBoldCaption) {
  auto w = form();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Zorva Actions"));
  EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(button(*w, "banIp")->text(), QStringLiteral("Ban\nIP"));
  // Warn is the starting action, and only its button starts bold.
  EXPECT_EQ(w->currentAction(), Action::Warn);
  EXPECT_TRUE(button(*w, "warnUser")->font().bold());
  EXPECT_FALSE(button(*w, "kickUser")->font().bold());
  EXPECT_FALSE(w->autoCloseBox()->isChecked());
  // The buttons act as one exclusive group: this click moves both the check mark and the bold
  // caption from Warn to Kick.
  QTest::mouseClick(button(*w, "kickUser"), Qt::LeftButton);
  EXPECT_EQ(w->currentAction(), Action::Kick);
  EXPECT_TRUE(button(*w, "kickUser")->isChecked());
  EXPECT_FALSE(button(*w, "warnUser")->isChecked());
  EXPECT_TRUE(button(*w, "kickUser")->font().bold());
  EXPECT_FALSE(button(*w, "warnUser")->font().bold());
}

TEST_F(ActionsBoxWindowTest, ReasonListIsFilledOnlyWhenAsked) {
  auto w = form();
  // Shown by a hotkey before the menu ever opened it: the list is empty.
  w->showBox();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->reasonList()->count(), 0);
  w->hideBox();
  EXPECT_FALSE(w->isVisible());
  w->openFromMenu();
  ASSERT_EQ(w->reasonList()->count(), 3);
  EXPECT_EQ(w->reasonList()->item(2)->text(), QStringLiteral("Reason 2"));
  // A changed pack shows only after the next refill.
  f.loadReasons(1);
  // Hiding and showing again keeps the three rows already loaded; only the explicit refill below
  // picks up the one-reason pack.
  w->toggleBox();
  w->toggleBox();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->reasonList()->count(), 3);
  w->refillReasons();
  EXPECT_EQ(w->reasonList()->count(), 1);
}

TEST_F(ActionsBoxWindowTest, ClickRunsTheDownActionOnTheBoxField) {
  auto w = form();
  w->openFromMenu();
  // Surrounding spaces are trimmed from the text that is set.
  w->setTargetText(QStringLiteral(" carol "));
  EXPECT_EQ(w->targetField()->text(), QStringLiteral("carol"));
  // The user types other names; the nickname box is not consulted.
  w->targetField()->setText(QStringLiteral("alice bob"));
  // Chooses Ban Nick as the down action; the reason click below runs it.
  QTest::mouseClick(button(*w, "banNick"), Qt::LeftButton);
  f.set(QStringLiteral("onbanpunish"), false);
  clickReason(*w, 1);
  // "alice bob" splits into two names, and each name runs the same sequence. The sequence is a
  // ban, an onBan event with nothing after the "|", a pause of 900, then a kick with row 1's "text
  // 1" and its onKick event, followed by another pause.
  EXPECT_EQ(f.j.entries, (QStringList{"send /ban alice", "event onBan alice|", "pause 900", "send /kick alice text 1",
                                      "event onKick alice|text 1", "pause 900", "send /ban bob", "event onBan bob|",
                                      "pause 900", "send /kick bob text 1", "event onKick bob|text 1", "pause 900"}));
  // Auto-close is unchecked, so the window stays open and closeactions is not written as true.
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(closeactions());
}

TEST_F(ActionsBoxWindowTest, AutoCloseClosesAndIsRestored) {
  auto w = form();
  w->openFromMenu();
  w->setTargetText(QStringLiteral("alice"));
  QTest::mouseClick(button(*w, "kickUser"), Qt::LeftButton);
  w->autoCloseBox()->setChecked(true);
  clickReason(*w, 0);
  // A single name gets no pause lines, unlike the two-name run above.
  EXPECT_EQ(f.j.entries, (QStringList{"send /kick alice text 0", "event onKick alice|text 0"}));
  EXPECT_FALSE(w->isVisible());
  // Checking auto-close was stored, and the new window built on the next line reads it back as
  // checked.
  EXPECT_TRUE(closeactions());
  EXPECT_TRUE(form()->autoCloseBox()->isChecked());
}

TEST_F(ActionsBoxWindowTest, SmallButtonsActOnceOnTheWholeField) {
  auto w = form();
  w->setTargetText(QStringLiteral("alice bob"));
  // The expected captions contain a literal backslash followed by n, not a line break.
  EXPECT_EQ(menuCaptions(w->menuFor(QStringLiteral("status"))),
            (QStringList{"Regular user\\nDemote user", "Friend\\nAdd to friends", "Operator\\nMake operator",
                         "Opplus\\nMake operator+", "Owner...\\nMake owner\\n*Owner password required"}));
  EXPECT_EQ(menuCaptions(w->menuFor(QStringLiteral("profile"))),
            (QStringList{"View Profile...", "Virtual Gift...", "Report Abuse..."}));
  EXPECT_EQ(menuCaptions(w->menuFor(QStringLiteral("watch"))),
            (QStringList{"Watch List...\\nCheck user's watch list",
                         "Who's Watching...\\nCheck who is watching on this user"}));
  EXPECT_EQ(menuCaptions(w->menuFor(QStringLiteral("more"))),
            (QStringList{"IP User...", "Ignore User", "Unignore User"}));

  struct Case {
    const char* menu;
    const char* entry;
    QStringList expected;
  } cases[] = {
      {"status", "Opplus", {"send /oplist add alice bob +"}},
      {"status", "Owner...", {"send /addowner alice bob pw"}},
      {"watch", "Who's Watching...", {"send /whowatching alice bob"}},
      {"more", "IP User...", {"send /ip alice bob"}},
      {"more", "Unignore User", {"send /ignore alice bob -"}},
  };
  // Queues the password that the Owner entry sends as its last word.
  f.rolePrompts.passwords = {QStringLiteral("pw")};
  for (const Case& c : cases) {
    // Cleared for each case, so each expectation holds only that entry's command.
    f.j.entries.clear();
    entry(w->menuFor(QString::fromLatin1(c.menu)), QString::fromLatin1(c.entry))->trigger();
    // Each entry sends one command for the whole field "alice bob" instead of one command per
    // name.
    EXPECT_EQ(f.j.entries, c.expected) << c.entry;
  }
  // Pages open for the whole field, without the one-name check.
  entry(w->menuFor(QStringLiteral("profile")), QStringLiteral("Virtual Gift..."))->trigger();
  ASSERT_EQ(f.platform.shell.opened.size(), 1);
  // The space in the field is sent percent-encoded as %20 in the page address.
  EXPECT_TRUE(f.platform.shell.opened.first().endsWith(QStringLiteral("/gifts/cat/?seek=alice%20bob")));
  EXPECT_TRUE(f.prompts.errors.isEmpty());

  // A field of only spaces counts as empty, and every menu is then null.
  w->targetField()->setText(QStringLiteral("   "));
  for (const char* name : {"status", "profile", "watch", "more"})
    EXPECT_EQ(w->menuFor(QString::fromLatin1(name)), nullptr) << name;
}

TEST_F(ActionsBoxWindowTest, WindowPlaceIsStoredOnCloseAndRestoredOnShow) {
  // The place is stored as "x,y,width,height" under Settings/PosActionBox and applied when the box
  // is shown.
  f.j.settings.writeString(QStringLiteral("Settings"), QStringLiteral("PosActionBox"), QStringLiteral("30,40,520,620"));
  auto w = form();
  w->showBox();
  EXPECT_EQ(w->geometry(), QRect(30, 40, 520, 620));
  w->setGeometry(QRect(50, 60, 540, 640));
  // Closing through the close button writes the current geometry back in the same format.
  QTest::mouseClick(button(*w, "close"), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(f.j.settings.readString(QStringLiteral("Settings"), QStringLiteral("PosActionBox"), QString()),
            QStringLiteral("50,60,540,640"));
}

}  // namespace
}  // namespace zorva
