/*
 * Shows the loaded plug-ins as rows of rich-text labels in a list, with "Informations..." and
 * "Settings..." acting on the current row. refill rebuilds the skipped-plug-ins box and one row
 * per listing from SessionPlugins. A row's index equals its listing's index, and the commands pass
 * that index back to SessionPlugins. rowText turns the list markup into Qt rich text and then
 * turns its font sizes into point sizes.
 */
#include "ui/plugin_list_page.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "app/plugin_host.h"
#include "platform/shell.h"
#include "plugins/plugin_actions.h"
#include "translation/catalogs.h"
#include "ui/markup.h"
#include "ui/plugin_information_dialog.h"
#include "ui/skipped_plugins_box.h"

namespace zorva {

namespace {

// The plug-in list's row for a plug-in, in the list's small markup: the name
// as a link that opens the plug-in's menu, the version indented beside it and
// the author below. The plug-in's texts are escaped.
QString listMarkup(const PluginListing& plugin) {
  // Every plug-in text is escaped before it goes into the markup, so a name such as "A<B" shows as
  // typed and does not open a tag.
  return QStringLiteral("<b><a href=\"menu\" props=\"plugmenu\">") + plugin.name.toHtmlEscaped() +
         QStringLiteral("</a></b><ind x=\"190\"><FONT size=\"8\">") +
         _("version %1").arg(plugin.version.toHtmlEscaped()) + QStringLiteral("</FONT></ind><br><font size=\"8\">") +
         _("by %1").arg(plugin.author.toHtmlEscaped()) + QStringLiteral("</font>");
}

}  // namespace

PluginListPage::PluginListPage(SessionPlugins& plugins, platform::Shell& shell, QWidget* parent)
    : QWidget(parent), plugins_(plugins), shell_(shell) {
  auto* layout = new QVBoxLayout(this);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("pluginList"));
  list_->setAccessibleName(QStringLiteral("Plugins"));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  layout->addWidget(list_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  information_ = new QPushButton(QStringLiteral("Informations..."), this);
  settings_ = new QPushButton(QStringLiteral("Settings..."), this);
  buttons->addWidget(information_);
  buttons->addWidget(settings_);
  layout->addLayout(buttons);
  skipped_ = new SkippedPluginsBox(plugins_, this);
  layout->addWidget(skipped_);

  menu_ = new QMenu(this);
  menu_->setObjectName(QStringLiteral("pluginMenu"));
  menu_->addAction(QStringLiteral("Settings..."), this, &PluginListPage::openSettings);
  menu_->addAction(QStringLiteral("Informations..."), this, &PluginListPage::showInformation);

  connect(information_, &QPushButton::clicked, this, &PluginListPage::showInformation);
  connect(settings_, &QPushButton::clicked, this, &PluginListPage::openSettings);
}

QString PluginListPage::rowText(const PluginListing& plugin) {
  // The digits are captured and reused: for example, <font size="8"> becomes <font
  // style="font-size:8pt">. The match ignores case, so both the "FONT" and "font" spellings in the
  // markup are rewritten.
  static const QRegularExpression size(QStringLiteral("<font size=\"(\\d+)\">"),
                                       QRegularExpression::CaseInsensitiveOption);
  // The markup's font sizes are points.
  return markupToRichText(listMarkup(plugin)).replace(size, QStringLiteral("<font style=\"font-size:\\1pt\">"));
}

void PluginListPage::refill() {
  skipped_->refill();
  list_->clear();
  const QList<PluginListing> listings = plugins_.listings();
  for (int i = 0; i < listings.size(); ++i) {
    auto* item = new QListWidgetItem(list_);
    // The plug-in's name is kept on the item under Qt::UserRole.
    item->setData(Qt::UserRole, listings[i].name);
    auto* row = new QLabel(rowText(listings[i]), list_);
    row->setTextFormat(Qt::RichText);
    row->setContentsMargins(4, 2, 4, 2);
    // The item takes the label's size hint so the row is tall enough for the label's two lines.
    item->setSizeHint(row->sizeHint());
    list_->setItemWidget(item, row);
    // The name's link opens the plug-in's menu at the mouse.
    connect(row, &QLabel::linkActivated, this, [this, i] {
      // The row is made current before the menu opens, because the menu's commands read the
      // plug-in from currentRow().
      list_->setCurrentRow(i);
      menu_->popup(QCursor::pos());
    });
  }
}

void PluginListPage::openSettings() {
  const int row = list_->currentRow();
  // With no selection, currentRow() is -1 and nothing happens.
  if (row >= 0) plugins_.openSettings(row);
}

void PluginListPage::showInformation() {
  const int row = list_->currentRow();
  const QList<PluginListing> listings = plugins_.listings();
  // Returns without a dialog when nothing is selected or the row lies beyond the current listings.
  if (row < 0 || row >= listings.size()) return;
  const PluginListing plugin = listings[row];
  PluginInformationDialog dialog(plugin, this);
  dialog.exec();
  // The choice is read only after the modal dialog has closed. Only one of the two actions can
  // apply.
  if (dialog.choice() == PluginInformationDialog::OpenSettings) plugins_.openSettings(row);
  if (dialog.choice() == PluginInformationDialog::VisitWebsite) OpenInBrowser(shell_, plugin.copyright);
}

}  // namespace zorva
