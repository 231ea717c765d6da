/*
 * Builds a window listing the current room's moderation log entries, narrowed by a search field
 * and an action filter, with Undo for the selected entry. reload copies the session's entries into
 * entries_ and rebuilds the action filter; refill then filters entries_ into shown_ and rebuilds
 * the list, so row i of the list is always shown_[i]. updateUndo and undoCurrent rely on that
 * order by indexing shown_ with the current row. A reload runs on each show and, while the window
 * is visible, when the session logs a moderation line or enters another room.
 */
#include "ui/moderation_log_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/session.h"
#include "translation/catalogs.h"
#include "ui/window_texts.h"

namespace zorva {

ModerationLogWindow::ModerationLogWindow(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session) {
  setObjectName(QStringLiteral("ModerationLogWindow"));
  setWindowTitle(QStringLiteral("Moderation Log"));
  auto* layout = new QVBoxLayout(this);

  auto* top = new QHBoxLayout;
  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("search"));
  search_->setPlaceholderText(QStringLiteral("Search"));
  search_->setClearButtonEnabled(true);
  top->addWidget(search_, 1);
  filter_ = new QComboBox(this);
  filter_->setObjectName(QStringLiteral("actionFilter"));
  keepUntranslated(filter_);  // the action words of the log
  top->addWidget(filter_);
  layout->addLayout(top);

  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("entries"));
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setHeaderLabels({QStringLiteral("Time"), QStringLiteral("Action"), QStringLiteral("Target"),
                          QStringLiteral("Reason"), QStringLiteral("Origin"), QStringLiteral("Command")});
  list_->header()->setStretchLastSection(true);
  // The time column shows the whole date and time.
  list_->setColumnWidth(0, list_->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00:00:00")) + 16);
  layout->addWidget(list_, 1);

  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  undo_ = new QPushButton(QStringLiteral("Undo"), this);
  undo_->setObjectName(QStringLiteral("undo"));
  bottom->addWidget(undo_);
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  close->setObjectName(QStringLiteral("close"));
  bottom->addWidget(close);
  layout->addLayout(bottom);

  // Search and filter changes re-run refill over the cached entries_ without asking the session
  // again.
  connect(search_, &QLineEdit::textChanged, this, &ModerationLogWindow::refill);
  connect(filter_, &QComboBox::currentIndexChanged, this, &ModerationLogWindow::refill);
  // The Undo button is re-checked whenever the current row changes, including when a rebuild
  // leaves no current row.
  connect(list_, &QTreeWidget::currentItemChanged, this, &ModerationLogWindow::updateUndo);
  connect(undo_, &QPushButton::clicked, this, &ModerationLogWindow::undoCurrent);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  // A hidden window ignores new lines; showEvent catches it up when it is next shown.
  connect(&session_, &Session::moderationLogged, this, [this] {
    if (isVisible()) reload();
  });
  // Another room has another log.
  connect(&session_, &Session::roomChanged, this, [this] {
    // Comparing against shownRoom_ skips the reload when the room name has not changed.
    if (isVisible() && session_.state().roomName != shownRoom_) reload();
  });
  resize(760, 420);
}

void ModerationLogWindow::open() {
  show();
  raise();
  activateWindow();
}

void ModerationLogWindow::showEvent(QShowEvent* event) {
  // Each show reads the log afresh, so lines added while the window was hidden appear.
  reload();
  QWidget::showEvent(event);
}

void ModerationLogWindow::reload() {
  shownRoom_ = session_.state().roomName;
  entries_ = session_.moderationLog().currentEntries();
  // The filter offers the actions the log holds; the choice stays when it still can.
  const QString chosen = filter_->currentData().toString();
  QStringList actions;
  for (const ModerationLogEntry& e : entries_)
    if (!actions.contains(e.action)) actions.append(e.action);
  std::ranges::sort(actions);
  // Without the blocker, clearing and refilling the combo would emit currentIndexChanged and run
  // refill several times; refill runs once at the end instead.
  const QSignalBlocker blocker(filter_);
  filter_->clear();
  filter_->addItem(_("All actions"), QString());
  for (const QString& action : actions) filter_->addItem(action, action);
  // findData gives -1 when the chosen action no longer appears in the log, and max falls back to
  // index 0, "All actions".
  filter_->setCurrentIndex(std::max(0, filter_->findData(chosen)));
  refill();
}

void ModerationLogWindow::refill() {
  shown_ = filterModerationEntries(entries_, filter_->currentData().toString(), search_->text());
  // Rows are added in shown_'s order, keeping row and entry aligned.
  list_->clear();
  for (const ModerationLogEntry& e : shown_) {
    list_->addTopLevelItem(new QTreeWidgetItem(
        QStringList{e.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), e.action, e.target, e.reason, e.origin,
                    e.command}));
  }
  // The rows have all been replaced, so the old Undo state no longer holds.
  updateUndo();
}

void ModerationLogWindow::updateUndo() {
  // indexOfTopLevelItem gives -1 when there is no current item.
  const int row = list_->indexOfTopLevelItem(list_->currentItem());
  // Undo is enabled only for a valid row whose entry the session can give an undo for.
  undo_->setEnabled(row >= 0 && row < shown_.size() && session_.undoFor(shown_[row]).has_value());
}

void ModerationLogWindow::undoCurrent() {
  const int row = list_->indexOfTopLevelItem(list_->currentItem());
  // A click with no valid current row does nothing.
  if (row < 0 || row >= shown_.size()) return;
  session_.undoModeration(shown_[row]);
}

}  // namespace zorva
