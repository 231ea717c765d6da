#include "ui/plugin_information_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "plugins/plugin_actions.h"
#include "translation/catalogs.h"

namespace zorva {

namespace {

QLabel* picture(QStyle::StandardPixmap which, int size, QWidget* parent) {
  auto* label = new QLabel(parent);
  // The icon comes from the widget's current style and is rendered at a square of `size` pixels.
  label->setPixmap(parent->style()->standardIcon(which).pixmap(size, size));
  label->setAlignment(Qt::AlignTop);
  return label;
}

// The three lines under a plug-in's information: author, copyright and last
// update (in the system's default date and time format).
QString informationFooter(const PluginListing& plugin) {
  // An invalid date gives an empty string, so the footer still shows "Last Update: " with nothing
  // after it.
  const QString updated =
      plugin.lastUpdate.isValid() ? QLocale::system().toString(plugin.lastUpdate, QLocale::ShortFormat) : QString();
  return _("Author: %1").arg(plugin.author) + u'\n' + _("Copyright: %1").arg(plugin.copyright) + u'\n' +
         _("Last Update: %1").arg(updated);
}

}  // namespace

PluginInformationDialog::PluginInformationDialog(const PluginListing& plugin, QWidget* parent) : QDialog(parent) {
  setWindowTitle(_("Plugin Information"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(picture(QStyle::SP_MessageBoxInformation, 32, this));
  auto* texts = new QVBoxLayout;
  auto* instruction = new QLabel(plugin.name + u' ' + plugin.version, this);
  instruction->setObjectName(QStringLiteral("instruction"));
  QFont heading = instruction->font();  // not a style sheet: it would keep the colour it first had
  heading.setPointSize(12);
  heading.setBold(true);
  instruction->setFont(heading);
  // The Link role takes its colour from the palette, so the heading follows palette changes, which
  // a fixed colour would not.
  instruction->setForegroundRole(QPalette::Link);
  auto* content = new QLabel(plugin.description, this);
  content->setObjectName(QStringLiteral("content"));
  content->setWordWrap(true);
  texts->addWidget(instruction);
  texts->addWidget(content);
  top->addLayout(texts, 1);
  layout->addLayout(top);

  auto* footer = new QHBoxLayout;
  footer->addWidget(picture(QStyle::SP_MessageBoxWarning, 16, this));
  auto* footerText = new QLabel(informationFooter(plugin), this);
  footerText->setObjectName(QStringLiteral("footer"));
  footerText->setTextFormat(Qt::PlainText);
  footer->addWidget(footerText, 1);
  layout->addLayout(footer);

  auto* buttons = new QDialogButtonBox(this);
  // Both of these buttons have AcceptRole, so the box cannot tell them apart. Each button's own
  // clicked handler below records the choice and calls accept() itself.
  QPushButton* settings = buttons->addButton(_("Open Settings"), QDialogButtonBox::AcceptRole);
  QPushButton* website = buttons->addButton(_("Visit Website"), QDialogButtonBox::AcceptRole);
  QPushButton* close = buttons->addButton(_("Close"), QDialogButtonBox::RejectRole);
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

}  // namespace zorva
