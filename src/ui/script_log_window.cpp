/*
 * Shows script runs in a two-column tree that is rebuilt whole each time the runs list reports a
 * change. Each run is a top item with its logged lines as children. Lines that parse as errors
 * with a place, and the compiler message, carry the run's file under a custom data role. A double
 * click reads that role to open the file through the shell.
 */
#include "ui/script_log_window.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/script_runs.h"
#include "platform/shell.h"
#include "translation/catalogs.h"

namespace zorva {

namespace {

// The file an item's error lies in; empty for items that are not errors with a place.
constexpr int kFileRole = Qt::UserRole + 1;

QString placeText(const ScriptPlace& place) { return _("line %1, column %2").arg(place.line).arg(place.column); }

}  // namespace

ScriptLogWindow::ScriptLogWindow(const ScriptRuns& runs, platform::Shell& shell, QWidget* parent)
    : QWidget(parent, Qt::Window), runs_(runs), shell_(shell), view_(new QTreeWidget(this)) {
  setObjectName(QStringLiteral("scriptLog"));
  setWindowTitle(_("Script Log"));
  auto* layout = new QVBoxLayout(this);
  auto* note = new QLabel(_("Double-click an error to open the script in your editor."), this);
  note->setWordWrap(true);
  layout->addWidget(note);
  view_->setColumnCount(2);
  view_->setHeaderLabels({_("Run"), _("File and place")});
  view_->setAccessibleName(_("Script runs"));
  view_->setAccessibleDescription(_("The last script runs, newest first, with the lines each one logged"));
  view_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  view_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  view_->header()->setStretchLastSection(false);
  layout->addWidget(view_, 1);
  note->setBuddy(view_);
  resize(640, 360);
  connect(view_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { openError(item); });
  connect(&runs_, &ScriptRuns::changed, this, &ScriptLogWindow::fill);
  fill();
}

void ScriptLogWindow::fill() {
  // clear() deletes every item, so nothing from the previous fill, expansion included, survives.
  view_->clear();
  const std::deque<ScriptRun>& runs = runs_.runs();
  // Walking the deque backwards puts its last run at the top.
  for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
    auto* top = new QTreeWidgetItem(view_);
    // A run without a valid start time shows only its file name.
    const QString when =
        run->started.isValid() ? run->started.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
    top->setText(0, when + QStringLiteral("  ") + QFileInfo(run->file).fileName());
    top->setText(1, run->file);
    top->setToolTip(0, run->file);
    bool failed = false;
    for (const QString& line : run->lines) {
      auto* item = new QTreeWidgetItem(top, {line});
      if (const std::optional<ScriptPlace> place = ScriptErrorPlace(line)) {
        failed = true;
        item->setText(1, placeText(*place));
        // Only error lines get the file role, so openError ignores plain log lines.
        item->setData(0, kFileRole, run->file);
      }
    }
    // The compiler's own message, with its place, below the run's lines.
    if (!run->compilerMessage.isEmpty()) {
      auto* item = new QTreeWidgetItem(top, {run->compilerMessage});
      if (run->compilePlace) {
        item->setText(1, placeText(*run->compilePlace));
        item->setData(0, kFileRole, run->file);
      }
      failed = true;
    }
    // Failed runs stay open, as does the top row; with three clean runs, only the first row shown
    // is expanded.
    top->setExpanded(failed || run == runs.rbegin());
  }
}

bool ScriptLogWindow::openError(const QTreeWidgetItem* item) {
  if (!item) return false;
  const QString file = item->data(0, kFileRole).toString();
  // Top-level run items and plain lines never get the role, so they end here.
  if (file.isEmpty()) return false;
  shell_.open(file);
  return true;
}

}  // namespace zorva
