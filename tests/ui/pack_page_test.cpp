/*
 * Tests PackPage, the editor for reason-pack files. SetUp creates two pack files, writes two
 * reasons and one ad into "default", then opens the page. The entry dialog is replaced by a lambda
 * that records "caption:menu" and returns answer_, where an empty answer_ means the user
 * cancelled. The last test instead drives the real PackEntryDialog through a zero-delay timer,
 * because edit runs its own modal loop.
 */
#include "ui/pack_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include "settings/data_folders.h"
#include "support/fake_prompts.h"
#include "support/memory_store.h"
#include "ui/pack_entry_dialog.h"

namespace zorva {
namespace {

// Collects column 0 of each top-level row, in display order.
QStringList titles(QTreeWidget* view) {
  QStringList list;
  for (int i = 0; i < view->topLevelItemCount(); ++i) list.append(view->topLevelItem(i)->text(0));
  return list;
}

// page_ is declared last because its callback uses captions_ and answer_ through this, and the
// page needs the pack and prompts already built.
class PackPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureFolder(packsFolder());
    CreatePackFile(packPath(QStringLiteral("default")));
    CreatePackFile(packPath(QStringLiteral("other")));
    writePack(packPath(QStringLiteral("default")),
              {{{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("b"), QStringLiteral("2")}},
               {{QStringLiteral("ad"), QStringLiteral("x")}}});
    // open loads the pack in use, so the lists start filled.
    page_.open();
  }
  testing::MemoryStore settings_;
  ReasonPack inUse_{settings_};
  FakePrompts prompts_;
  QStringList captions_;
  std::optional<PackEntry> answer_;
  PackPage page_{inUse_, prompts_, [this](const QString& caption, const PackEntry& entry) {
                   captions_.append(caption + u':' + entry.menu);
                   return answer_;
                 }};
};

TEST_F(PackPageTest, OpensOnThePackInUse) {
  EXPECT_EQ(page_.packs()->currentText(), QStringLiteral("default"));
  EXPECT_EQ(page_.packs()->count(), 2);
  EXPECT_EQ(titles(page_.list(PackEditor::Kind::Reasons)), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
  EXPECT_EQ(titles(page_.list(PackEditor::Kind::Ads)), QStringList{QStringLiteral("ad")});
}

TEST_F(PackPageTest, ChoosingAnotherPackShowsItsReasons) {
  // Switching packs returns the page to the reasons tab (index 0), even when ads were showing.
  page_.kinds()->setCurrentIndex(1);
  page_.packs()->setCurrentText(QStringLiteral("other"));
  EXPECT_EQ(page_.kinds()->currentIndex(), 0);
  EXPECT_TRUE(titles(page_.list(PackEditor::Kind::Reasons)).isEmpty());
}

TEST_F(PackPageTest, NewModifyAndDeleteActOnTheTabShown) {
  answer_ = PackEntry{QStringLiteral("c"), QStringLiteral("3")};
  // A new entry is offered with an empty menu, hence the caption "New entry:" with nothing after
  // the colon.
  page_.newEntry();
  EXPECT_EQ(titles(page_.list(PackEditor::Kind::Reasons)),
            (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));

  page_.kinds()->setCurrentIndex(1);
  // With no row selected no dialog opens, so captions_ gains nothing here.
  page_.modifyEntry();  // nothing selected: no dialog
  page_.list(PackEditor::Kind::Ads)->setCurrentItem(page_.list(PackEditor::Kind::Ads)->topLevelItem(0));
  answer_ = PackEntry{QStringLiteral("ad2"), QStringLiteral("y")};
  page_.modifyEntry();
  EXPECT_EQ(captions_, (QStringList{QStringLiteral("New entry:"), QStringLiteral("Modify ad:ad")}));
  // The change reaches the ReasonPack in use, not only the list on screen.
  EXPECT_EQ(inUse_.ads().at(0).menu, QStringLiteral("ad2"));

  page_.kinds()->setCurrentIndex(0);
  page_.list(PackEditor::Kind::Reasons)->setCurrentItem(page_.list(PackEditor::Kind::Reasons)->topLevelItem(0));
  answer_.reset();
  // answer_ is empty, so the dialog counts as cancelled and "a" stays until it is deleted below.
  page_.modifyEntry();  // cancelled
  EXPECT_EQ(captions_.last(), QStringLiteral("Modify reason:a"));
  page_.deleteEntry();
  EXPECT_EQ(titles(page_.list(PackEditor::Kind::Reasons)), (QStringList{QStringLiteral("b"), QStringLiteral("c")}));
  // Deleting the current row removes it from the pack in use as well: 3 − 1 = 2 reasons.
  EXPECT_EQ(inUse_.reasons().size(), 2);
}

TEST_F(PackPageTest, DroppingMovesWithinAListOnly) {
  page_.moveEntry(PackEditor::Kind::Reasons, 1, 0);
  EXPECT_EQ(titles(page_.list(PackEditor::Kind::Reasons)), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
  // Reading the file back shows the move was saved, not just redrawn.
  EXPECT_EQ(readPack(packPath(QStringLiteral("default")), false)->reasons.at(0).menu, QStringLiteral("b"));

  // A drop that does not come from the list itself is refused.
  QTreeWidget* ads = page_.list(PackEditor::Kind::Ads);
  ads->setCurrentItem(ads->topLevelItem(0));
  QMimeData mime;
  // The mime data is empty and does not come from the list, so the drop is refused and the ad
  // stays put.
  QDropEvent drop(QPointF(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(ads->viewport(), &drop);
  EXPECT_EQ(titles(ads), QStringList{QStringLiteral("ad")});
}

TEST(NewEntryDialog, ReturnsTheTypedEntryOnSave) {
  PackEntryDialog dialog;
  // Using the dialog as context, the timer runs inside edit's modal loop and presses the button
  // whose text is "&Save".
  QTimer::singleShot(0, &dialog, [&] {
    dialog.titleEdit()->setText(QStringLiteral("Spam"));
    dialog.textEdit()->setText(QString::fromUtf16(u"No spam \u263A"));
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("&Save")) b->click();
  });
  const std::optional<PackEntry> entry = dialog.edit(QStringLiteral("New entry"), {});
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->menu, QStringLiteral("Spam"));
  EXPECT_EQ(entry->text, QString::fromUtf16(u"No spam \u263A"));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("New entry"));

  QTimer::singleShot(0, &dialog, [&] {
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("&Cancel")) b->click();
  });
  // Cancel makes edit return no entry.
  EXPECT_FALSE(dialog.edit(QStringLiteral("Modify reason"), {QStringLiteral("a"), QStringLiteral("b")}));
  // The title field still shows "a" after the cancel, so the entry passed in had filled the fields
  // before the dialog showed.
  EXPECT_EQ(dialog.titleEdit()->text(), QStringLiteral("a"));
}

}  // namespace
}  // namespace zorva
