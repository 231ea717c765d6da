/*
 * Shows the plug-in files the session skips and lets the user take one off that list. refill reads
 * the current list from SessionPlugins and keeps each raw path in its item's user data, while the
 * item shows the path with native separators. enableSelected hands that path to enableAgain and
 * then refills, so the list and the box's visibility always follow what SessionPlugins reports.
 */
#include "ui/skipped_plugins_box.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/plugin_host.h"
#include "ui/window_texts.h"

namespace zorva {

SkippedPluginsBox::SkippedPluginsBox(SessionPlugins& plugins, QWidget* parent)
    : QGroupBox(QStringLiteral("Skipped plugins"), parent), plugins_(plugins) {
  setObjectName(QStringLiteral("skippedPlugins"));
  auto* layout = new QVBoxLayout(this);
  auto* note = new QLabel(
      QStringLiteral("Zorva ended while loading these plugins, so they are skipped at every start. A plugin you "
                     "enable again is tried at the next start."),
      this);
  note->setWordWrap(true);
  layout->addWidget(note);
  list_ = new QListWidget(this);
  list_->setAccessibleName(QStringLiteral("Skipped plugins"));
  list_->setObjectName(QStringLiteral("skippedPluginList"));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Leaves room for about five text rows before the list scrolls.
  list_->setMaximumHeight(list_->fontMetrics().height() * 5);
  keepUntranslated(list_);  // file names
  layout->addWidget(list_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  enable_ = new QPushButton(QStringLiteral("Enable again"), this);
  enable_->setEnabled(false);
  buttons->addWidget(enable_);
  layout->addLayout(buttons);

  // The button follows the selection; row -1 (no current row, as after clear) disables it.
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { enable_->setEnabled(row >= 0); });
  connect(enable_, &QPushButton::clicked, this, &SkippedPluginsBox::enableSelected);
  // Filled when the settings window opens, not at start-up.
  hide();
}

void SkippedPluginsBox::refill() {
  list_->clear();
  for (const QString& file : plugins_.skippedFiles()) {
    auto* item = new QListWidgetItem(QDir::toNativeSeparators(file), list_);
    // enableAgain receives this raw path, not the native form shown in the list.
    item->setData(Qt::UserRole, file);
  }
  enable_->setEnabled(false);
  // An empty list hides the whole box, so it shows only while something is skipped.
  setVisible(list_->count() > 0);
}

void SkippedPluginsBox::enableSelected() {
  const QListWidgetItem* item = list_->currentItem();
  // With nothing selected there is no call and no refill.
  if (!item) return;
  plugins_.enableAgain(item->data(Qt::UserRole).toString());
  refill();
}

}  // namespace zorva
