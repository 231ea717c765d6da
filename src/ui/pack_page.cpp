/*
 * Shows reason packs and edits them through a PackEditor. The page holds a pack chooser, Reasons
 * and Ads tabs each with an EntryList, and buttons for entries. Each handler tells the editor
 * which kind is shown, calls the matching editor method, then rebuilds the widgets from the editor
 * with refillPacks() and/or refill(). The lists therefore mirror the editor rather than hold data
 * of their own. Drag moves inside a list become moveEntry() calls. The filling_ flag keeps the
 * combo box's change signal from choosing a pack while refillPacks() repopulates it.
 */
#include "ui/pack_page.h"

#include <QComboBox>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "translation/catalogs.h"

namespace zorva {

// A two-column list whose rows can be dragged to a new place within itself.
class EntryList : public QTreeWidget {
 public:
  EntryList(PackPage* page, PackEditor::Kind kind) : QTreeWidget(page), page_(page), kind_(kind) {
    setColumnCount(2);
    setHeaderLabels({_("Title"), _("Text")});
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Drags are only accepted from within this same list.
    setDragDropMode(QAbstractItemView::InternalMove);
    setDragEnabled(true);
    setAcceptDrops(true);
    header()->resizeSection(0, 160);
  }

 protected:
  // The drop is handled here rather than by QTreeWidget. The row changes only once the editor
  // moves the entry and the page refills.
  void dropEvent(QDropEvent* event) override {
    // Only moves within this list count; the page moves and saves the entry.
    if (event->source() != this || selectedItems().isEmpty()) {
      event->ignore();
      return;
    }
    const int from = indexOfTopLevelItem(selectedItems().first());
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    // Dropping onto row 2 gives before = 2. Dropping below the last row hits no item and gives the
    // row count, which means append.
    const int before = target ? indexOfTopLevelItem(target) : topLevelItemCount();
    // With IgnoreAction, the view neither inserts nor removes rows itself after the drop.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    page_->moveEntry(kind_, from, before);
  }

 private:
  PackPage* page_;
  PackEditor::Kind kind_;
};

PackPage::PackPage(ReasonPack& inUse, Prompts& prompts, EntryDialog entryDialog, QWidget* parent)
    : QWidget(parent),
      editor_(inUse, prompts),
      entryDialog_(std::move(entryDialog)),
      packs_(new QComboBox(this)),
      kinds_(new QTabWidget(this)),
      reasons_(new EntryList(this, PackEditor::Kind::Reasons)),
      ads_(new EntryList(this, PackEditor::Kind::Ads)) {
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(_("Selected pack"), this));
  packs_->setEditable(false);
  packs_->setAccessibleName(_("Selected pack"));
  top->addWidget(packs_, 1);
  auto* newPackButton = new QPushButton(QStringLiteral("New pack..."), this);
  auto* deletePackButton = new QPushButton(QStringLiteral("Delete pack..."), this);
  top->addWidget(newPackButton);
  top->addWidget(deletePackButton);
  layout->addLayout(top);

  // Wraps a list with its explanatory note on one tab page; the note also becomes the list's
  // accessible description.
  auto page = [this](EntryList* list, const QString& note) {
    auto* widget = new QWidget(kinds_);
    auto* column = new QVBoxLayout(widget);
    column->addWidget(new QLabel(note, widget));
    list->setAccessibleDescription(note);
    column->addWidget(list, 1);
    return widget;
  };
  reasons_->setAccessibleName(_("Reasons"));
  ads_->setAccessibleName(_("Ads"));
  kinds_->addTab(page(reasons_, _("Edit your reasons for warn, kick, punish and ban commands.")), _("Reasons"));
  kinds_->addTab(page(ads_, _("Edit your presets to send in room quickly.")), _("Ads"));
  layout->addWidget(kinds_, 1);

  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  auto* newEntryButton = new QPushButton(QStringLiteral("New entry..."), this);
  auto* modifyButton = new QPushButton(QStringLiteral("Modify..."), this);
  auto* deleteButton = new QPushButton(QStringLiteral("Delete"), this);
  bottom->addWidget(newEntryButton);
  bottom->addWidget(modifyButton);
  bottom->addWidget(deleteButton);
  layout->addLayout(bottom);

  connect(newPackButton, &QPushButton::clicked, this, &PackPage::newPack);
  connect(deletePackButton, &QPushButton::clicked, this, &PackPage::deletePack);
  connect(newEntryButton, &QPushButton::clicked, this, &PackPage::newEntry);
  connect(modifyButton, &QPushButton::clicked, this, &PackPage::modifyEntry);
  connect(deleteButton, &QPushButton::clicked, this, &PackPage::deleteEntry);
  // Ignores the clear and refill of the combo box in refillPacks(), which would otherwise call
  // choose() with partial names.
  connect(packs_, &QComboBox::currentTextChanged, this, [this](const QString& name) {
    if (filling_) return;
    editor_.choose(name);
    refill();
  });
  // Keeps the editor's shown kind in step with the selected tab.
  connect(kinds_, &QTabWidget::currentChanged, this, [this] { editor_.showKind(shownKind()); });
}

QTreeWidget* PackPage::list(PackEditor::Kind kind) const {
  return kind == PackEditor::Kind::Reasons ? static_cast<QTreeWidget*>(reasons_) : ads_;
}

namespace {
// The row of the list's selected entry, or -1 when none is selected (the
// current item alone does not count: it survives a cleared selection).
int selectedRow(QTreeWidget* view) {
  const QList<QTreeWidgetItem*> selected = view->selectedItems();
  return selected.isEmpty() ? -1 : view->indexOfTopLevelItem(selected.first());
}
}  // namespace

PackEditor::Kind PackPage::shownKind() const {
  // Tab 1 is Ads; any other index, including -1, counts as Reasons.
  return kinds_->currentIndex() == 1 ? PackEditor::Kind::Ads : PackEditor::Kind::Reasons;
}

void PackPage::open() {
  editor_.open();
  refillPacks();
  refill();
}

void PackPage::refillPacks() {
  filling_ = true;
  packs_->clear();
  packs_->addItems(editor_.packNames());
  // If the chosen pack is not in the list, indexOf gives -1 and the combo box shows no selection.
  packs_->setCurrentIndex(int(editor_.packNames().indexOf(editor_.chosen())));
  filling_ = false;
}

void PackPage::refill(bool keepSelection) {
  for (PackEditor::Kind kind : {PackEditor::Kind::Reasons, PackEditor::Kind::Ads}) {
    QTreeWidget* view = list(kind);
    // Only a kept selection is remembered, and only by row number, not by entry.
    const int selected = keepSelection ? selectedRow(view) : -1;
    view->clear();
    for (const PackEntry& entry : editor_.entries(kind)) new QTreeWidgetItem(view, {entry.menu, entry.text});
    // A remembered row past the new end of the list is dropped silently.
    if (selected >= 0 && selected < view->topLevelItemCount()) view->setCurrentItem(view->topLevelItem(selected));
  }
  // Setting the tab emits currentChanged, which hands the same kind back to the editor.
  kinds_->setCurrentIndex(editor_.shownKind() == PackEditor::Kind::Ads ? 1 : 0);
}

void PackPage::newPack() {
  editor_.newPack();
  refillPacks();
  refill();
}

void PackPage::deletePack() {
  editor_.deletePack();
  refillPacks();
  refill();
}

void PackPage::newEntry() {
  editor_.showKind(shownKind());
  // A new entry starts from an empty PackEntry.
  if (std::optional<PackEntry> entry = entryDialog_(_("New entry"), PackEntry{})) {
    editor_.addEntry(*entry);
    refill();
  }
}

void PackPage::modifyEntry() {
  const PackEditor::Kind kind = shownKind();
  editor_.showKind(kind);
  QTreeWidget* view = list(kind);
  const int index = selectedRow(view);
  // With no selected row, Modify does nothing.
  if (index < 0) return;
  const QString caption = kind == PackEditor::Kind::Reasons ? _("Modify reason") : _("Modify ad");
  // The row index fits the editor's entries because the list is rebuilt from them after every
  // change.
  if (std::optional<PackEntry> entry = entryDialog_(caption, editor_.entries(kind).at(index))) {
    editor_.modifyEntry(index, *entry);
    // Keeps the modified row selected after the rebuild.
    refill(true);
  }
}

void PackPage::deleteEntry() {
  const PackEditor::Kind kind = shownKind();
  editor_.showKind(kind);
  QTreeWidget* view = list(kind);
  editor_.deleteEntry(selectedRow(view));
  view->setCurrentItem(nullptr);
  refill();
}

void PackPage::moveEntry(PackEditor::Kind kind, int from, int before) {
  editor_.showKind(kind);
  // The lists are rebuilt only when the editor reports that the move happened.
  if (editor_.moveEntry(from, before)) refill();
}

}  // namespace zorva
