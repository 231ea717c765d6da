/*
 * Tests the nickname box, a drop-down of the users held in a UserList. The fixture fills the list
 * with four users. Each test sets a selection mode, opens and closes the drop-down, and then
 * checks the text written back, the filter menu, prefix completion, the signals and the drawn
 * rows.
 */
#include "ui/nickname_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <functional>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "room/user_list.h"

namespace zorva {
namespace {

// Fixture shared by both namespace blocks, so the drawing test at the end sees the same four
// users.
class NicknameBoxTest : public ::testing::Test {
 protected:
  NicknameBoxTest() {
    // The filter test relies on these users: only carol passes "female", only bob passes "op" and
    // only Botty passes "bot".
    users_.addUser(QStringLiteral("carol"), 30, 4, 0);
    users_.addUser(QStringLiteral("alice"), 25, 0, 0);
    users_.addUser(QStringLiteral("bob"), 40, 8, 0);
    users_.addUser(QStringLiteral("Botty"), 0, 128, 0);
    box_.show();
  }
  // Rows in displayed order, so checks need not assume how the list sorts.
  QStringList rows() const {
    QStringList names;
    for (int i = 0; i < box_.list()->count(); ++i) names.append(box_.list()->item(i)->text());
    return names;
  }
  // Gives -1 when the name is not shown.
  int row(const QString& name) const {
    for (int i = 0; i < box_.list()->count(); ++i)
      if (box_.list()->item(i)->text() == name) return i;
    return -1;
  }
  // Declared before box_ because members are built in declaration order and box_ is constructed
  // from users_.
  UserList users_;
  NicknameBox box_{users_};
};

// The header counts every user, bot included: 4.
TEST_F(NicknameBoxTest, BulkSelectionOfThreeUsers) {
  box_.applySelectionMode(true, true);
  box_.openDropDown();
  EXPECT_EQ(box_.header()->text(), QStringLiteral("Users: 4"));
  for (const char* name : {"alice", "bob", "carol"})
    box_.list()->item(row(QString::fromLatin1(name)))->setSelected(true);
  box_.closeDropDown();
  // In rendered order, each followed by "; ".
  QStringList expected;
  // Expected text built from rows() without Botty, so it follows whatever order the list draws.
  for (const QString& name : rows()) {
    if (name != QStringLiteral("Botty")) expected.append(name + QStringLiteral("; "));
  }
  EXPECT_EQ(box_.text(), expected.join(QString()));
  EXPECT_TRUE(box_.text().endsWith(QStringLiteral("; ")));
  EXPECT_EQ(box_.text().count(u';'), 3);
}

// With one row selected, both modes write the bare name with no "; ". The text is reset each round
// so the second round cannot pass on the first round's "bob".
TEST_F(NicknameBoxTest, OneSelectedRowGivesTheBareNickname) {
  for (bool bulk : {true, false}) {
    box_.setText(QString());
    box_.applySelectionMode(bulk, true);
    box_.openDropDown();
    box_.list()->item(row(QStringLiteral("bob")))->setSelected(true);
    box_.closeDropDown();
    EXPECT_EQ(box_.text(), QStringLiteral("bob")) << bulk;
  }
  // Closing with nothing selected leaves the text alone.
  box_.openDropDown();
  box_.closeDropDown();
  EXPECT_EQ(box_.text(), QStringLiteral("bob"));
}

TEST_F(NicknameBoxTest, ModesAtFirstShowAndAfterSettings) {
  // The filter button is enabled only once both flags are true. The footer button is hidden
  // outside bulk mode, and its text depends on the second flag.
  box_.applySelectionMode(false, true);
  EXPECT_FALSE(box_.filterButton()->isEnabled());
  EXPECT_TRUE(box_.footerButton()->isHidden());
  box_.applySelectionMode(true, false);
  EXPECT_FALSE(box_.filterButton()->isEnabled());  // keeps its first-show state
  EXPECT_EQ(box_.footerButton()->text(), QStringLiteral("Done"));
  EXPECT_TRUE(box_.footerNote()->text().contains(QStringLiteral("Hold CTRL for multi-select")));
  box_.applySelectionMode(true, true);
  EXPECT_TRUE(box_.filterButton()->isEnabled());
  EXPECT_EQ(box_.footerButton()->text(), QStringLiteral("Get selected users"));
}

TEST_F(NicknameBoxTest, FilterKeepsTheRightRows) {
  box_.openDropDown();
  // Exactly one checked action shows the filter choices exclude each other. The header follows the
  // filtered count, and an empty key restores all four rows.
  box_.chooseFilter(QStringLiteral("female"));
  int checked = 0;
  // Takes the first QMenu child, expected to be the filter menu.
  for (QAction* action : box_.findChild<QMenu*>()->actions()) checked += action->isChecked() ? 1 : 0;
  EXPECT_EQ(checked, 1);
  EXPECT_EQ(rows(), QStringList{QStringLiteral("carol")});
  EXPECT_EQ(box_.header()->text(), QStringLiteral("Users: 1"));
  box_.chooseFilter(QStringLiteral("op"));
  EXPECT_EQ(rows(), QStringList{QStringLiteral("bob")});
  box_.chooseFilter(QStringLiteral("bot"));
  EXPECT_EQ(rows(), QStringList{QStringLiteral("Botty")});
  box_.chooseFilter(QString());
  EXPECT_EQ(rows().size(), 4);
  box_.closeDropDown();
}

TEST_F(NicknameBoxTest, TypingCompletesAPrefix) {
  box_.edit()->setFocus();
  // "AL" completes regardless of case to "alice" with the added "ice" selected, so the cursor (2)
  // plus the selection (3) reaches the end (5) and further typing replaces the guess.
  QTest::keyClicks(box_.edit(), QStringLiteral("AL"));
  EXPECT_EQ(box_.text(), QStringLiteral("alice"));
  EXPECT_EQ(box_.edit()->selectedText(), QStringLiteral("ice"));
  EXPECT_EQ(box_.edit()->cursorPosition() + int(box_.edit()->selectedText().size()), 5);
  // Backspace does not complete again.
  box_.setText(QStringLiteral("bo"));
  box_.edit()->setCursorPosition(2);
  // Deleting must not complete again: "bo" becomes "b", not "bob". "zz" matches nobody and stays
  // as typed.
  QTest::keyClick(box_.edit(), Qt::Key_Backspace);
  EXPECT_EQ(box_.text(), QStringLiteral("b"));
  box_.setText(QString());
  QTest::keyClicks(box_.edit(), QStringLiteral("zz"));
  EXPECT_EQ(box_.text(), QStringLiteral("zz"));
}

TEST_F(NicknameBoxTest, EnterIsSwallowedAndTextChangesAreTold) {
  QSignalSpy enter(&box_, &NicknameBox::enterPressed);
  QSignalSpy edited(&box_, &NicknameBox::textEdited);
  // The spaces around the text are dropped before textEdited reports it, and it is reported once.
  box_.setText(QStringLiteral("  1.2.3.4 "));
  ASSERT_EQ(edited.count(), 1);
  EXPECT_EQ(edited[0][0].toString(), QStringLiteral("1.2.3.4"));
  QTest::keyClick(box_.edit(), Qt::Key_Return);
  EXPECT_EQ(enter.count(), 1);
}

TEST_F(NicknameBoxTest, AClickClosesUnlessCtrlKeepsABulkPickOpen) {
  bool ctrl = true;
  // Ctrl state comes from this function rather than the keyboard. Both clicks carry
  // ControlModifier, yet only the first keeps the list open.
  box_.setCtrlHeld([&] { return ctrl; });
  box_.applySelectionMode(true, true);
  box_.openDropDown();
  QListWidget* list = box_.list();
  const QRect first = list->visualItemRect(list->item(row(QStringLiteral("alice"))));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, first.center());
  QApplication::processEvents();
  EXPECT_TRUE(box_.isDroppedDown());
  ctrl = false;
  const QRect second = list->visualItemRect(list->item(row(QStringLiteral("bob"))));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, second.center());
  QApplication::processEvents();
  EXPECT_FALSE(box_.isDroppedDown());
  // Two picked rows give two separators.
  EXPECT_EQ(box_.text().count(u';'), 2);
}

}  // namespace
}  // namespace zorva

namespace zorva {
namespace {

// Each row is drawn as its markup reads: yellow behind a teen, the picture in
// the first 20 pixels, the nickname after them in its colour.
TEST_F(NicknameBoxTest, RowsAreDrawnAsTheirMarkupReads) {
  users_.addUser(QStringLiteral("kid"), 16, 0, 0);
  box_.openDropDown();
  QApplication::processEvents();
  // Pixel checks read one grab of the viewport taken after the drop-down has painted.
  const QImage shot = box_.list()->viewport()->grab().toImage();
  const auto area = [&](const QString& name) { return box_.list()->visualItemRect(box_.list()->item(row(name))); };
  // Counts matching pixels inside the rectangle, edges included.
  const auto count = [&](const QRect& r, const std::function<bool(QColor)>& wanted) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) n += wanted(shot.pixelColor(x, y)) ? 1 : 0;
    return n;
  };
  // Exact match with #ffff80, the value the markup test expects for clYellow.
  const auto yellow = [](QColor c) { return c == QColor(0xff, 0xff, 0x80); };
  // Loose bounds, because drawn text blends into shades of its colour.
  const auto green = [](QColor c) { return c.green() > 0x70 && c.red() < 0x40 && c.blue() < 0x40; };
  const QRect kid = area(QStringLiteral("kid"));
  const QRect alice = area(QStringLiteral("alice"));
  const QRect bob = area(QStringLiteral("bob"));  // an operator: green
  ASSERT_TRUE(kid.isValid() && alice.isValid() && bob.isValid());
  EXPECT_TRUE(yellow(shot.pixelColor(kid.right() - 2, kid.center().y())));
  EXPECT_EQ(count(alice, yellow), 0);
  // Skips the first 20 pixels so the picture's own pixels are not counted as green text.
  const QRect bobText = bob.adjusted(20, 0, 0, 0);
  EXPECT_GT(count(bobText, green), 3);
  EXPECT_EQ(count(alice.adjusted(20, 0, 0, 0), green), 0);
  // The picture: more than the background in the first 20 pixels of every row.
  for (const QRect& r : {kid, alice, bob}) {
    // Background sampled at the row's top-right corner, away from the picture and the name.
    const QColor background = shot.pixelColor(r.right() - 1, r.top());
    EXPECT_GT(count(QRect(r.left(), r.top(), 20, r.height()), [&](QColor c) { return c != background; }), 10);
  }
}

}  // namespace
}  // namespace zorva
