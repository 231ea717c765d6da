#include "ui/plugin_list_page.h"

#include <QCursor>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>

#include "app/plugin_host.h"
#include "platform/shell.h"
#include "ui/markup.h"
#include "ui/skipped_plugins_box.h"

namespace zorva {

namespace {

QLabel* picture(QStyle::StandardPixmap which, int size, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setPixmap(parent->style()->standardIcon(which).pixmap(size, size));
  label->setAlignment(Qt::AlignTop);
  return label;
}

}  // namespace

PluginInformationDialog::PluginInformationDialog(const PluginListing& plugin, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Plugin Information"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(picture(QStyle::SP_MessageBoxInformation, 32, this));
  auto* texts = new QVBoxLayout;
  auto* instruction = new QLabel(plugin.name + u' ' + plugin.version, this);
  instruction->setObjectName(QStringLiteral("instruction"));
  instruction->setStyleSheet(QStringLiteral("font-size: 12pt; font-weight: bold; color: #003399;"));
  auto* content = new QLabel(plugin.description, this);
  content->setObjectName(QStringLiteral("content"));
  content->setWordWrap(true);
  texts->addWidget(instruction);
  texts->addWidget(content);
  top->addLayout(texts, 1);
  layout->addLayout(top);

  auto* footer = new QHBoxLayout;
  footer->addWidget(picture(QStyle::SP_MessageBoxWarning, 16, this));
  auto* footerText = new QLabel(pluginInformationFooter(plugin), this);
  footerText->setObjectName(QStringLiteral("footer"));
  footerText->setTextFormat(Qt::PlainText);
  footer->addWidget(footerText, 1);
  layout->addLayout(footer);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* settings = buttons->addButton(QStringLiteral("Open Settings"), QDialogButtonBox::AcceptRole);
  QPushButton* website = buttons->addButton(QStringLiteral("Visit Website"), QDialogButtonBox::AcceptRole);
  QPushButton* close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
  connect(settings, &QPushButton::clicked, this, [this] {
    choice_ = OpenSettings;
    accept();
  });
  connect(website, &QPushButton::clicked, this, [this] {
    choice_ = VisitWebsite;
    accept();
  });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  layout->addWidget(buttons);
}

PluginListPage::PluginListPage(SessionPlugins& plugins, platform::Shell& shell, QWidget* parent)
    : QWidget(parent), plugins_(plugins), shell_(shell) {
  auto* layout = new QVBoxLayout(this);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("pluginList"));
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
  static const QRegularExpression size(QStringLiteral("<font size=\"(\\d+)\">"),
                                       QRegularExpression::CaseInsensitiveOption);
  // The markup's font sizes are points.
  return MarkupToRichText(pluginListMarkup(plugin)).replace(size, QStringLiteral("<font style=\"font-size:\\1pt\">"));
}

void PluginListPage::refill() {
  skipped_->refill();
  list_->clear();
  const QList<PluginListing> listings = plugins_.listings();
  for (int i = 0; i < listings.size(); ++i) {
    auto* item = new QListWidgetItem(list_);
    item->setData(Qt::UserRole, listings[i].name);
    auto* row = new QLabel(rowText(listings[i]), list_);
    row->setTextFormat(Qt::RichText);
    row->setContentsMargins(4, 2, 4, 2);
    item->setSizeHint(row->sizeHint());
    list_->setItemWidget(item, row);
    // The name's link opens the plug-in's menu at the mouse.
    connect(row, &QLabel::linkActivated, this, [this, i] {
      list_->setCurrentRow(i);
      menu_->popup(QCursor::pos());
    });
  }
}

void PluginListPage::openSettings() {
  const int row = list_->currentRow();
  if (row >= 0) plugins_.openSettings(row);
}

void PluginListPage::showInformation() {
  const int row = list_->currentRow();
  const QList<PluginListing> listings = plugins_.listings();
  if (row < 0 || row >= listings.size()) return;
  const PluginListing plugin = listings[row];
  PluginInformationDialog dialog(plugin, this);
  dialog.exec();
  if (dialog.choice() == PluginInformationDialog::OpenSettings) plugins_.openSettings(row);
  if (dialog.choice() == PluginInformationDialog::VisitWebsite) OpenInBrowser(shell_, plugin.copyright);
}

}  // namespace zorva
