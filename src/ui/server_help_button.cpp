/*
 * A tool button that, on each click, clears and refills one owned menu with server-information
 * requests and online-help links, then pops it up at the cursor. The actions call the server-info
 * commands or open a site page built from the settings. The tooltip follows the hints setting,
 * read at construction and whenever applySettings is called.
 */
#include "ui/server_help_button.h"

#include <QCursor>
#include <QMenu>

#include "messages/site_addresses.h"
#include "moderation/server_info_commands.h"
#include "platform/shell.h"
#include "settings/settings_store.h"
#include "ui/menu_captions.h"

namespace zorva {

ServerHelpButton::ServerHelpButton(ServerInfoCommands& info, const SettingsStore& settings, platform::Shell& shell,
                                   bool cloud, QWidget* parent)
    : QToolButton(parent), info_(info), settings_(settings), shell_(shell), cloud_(cloud), menu_(new QMenu(this)) {
  setObjectName(QStringLiteral("help"));
  setText(QStringLiteral("Help"));
  setMinimumSize(72, 48);
  // Kept as a property so applySettings can restore it as the tooltip or blank it.
  setProperty("hint", QStringLiteral("<b>Help</b><br>Ask the server for information."));
  menu_->setObjectName(QStringLiteral("helpMenu"));
  connect(this, &QToolButton::clicked, this, [this] { buildMenu()->popup(QCursor::pos()); });
  applySettings();
}

void ServerHelpButton::applySettings() {
  const bool hints = settings_.read(setting::showhints);
  setToolTip(hints ? property("hint").toString() : QString());
}

QMenu* ServerHelpButton::buildMenu() {
  menu_->clear();
  // Submenus left as direct children by the last build are deleted later, so repeated presses do
  // not pile them up.
  for (QMenu* old : menu_->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) old->deleteLater();
  menu_->addAction(QStringLiteral("Server version..."), this, [this] { info_.serverVersion(); });
  menu_->addAction(QStringLiteral("Server stats..."), this, [this] { info_.serverStats(); });
  QAction* banStats = menu_->addAction(QStringLiteral("Ban stats (Cloud)"), this, [this] { info_.banStats(); });
  // Always added, but shown only for cloud rooms.
  banStats->setVisible(cloud_);
  menu_->addSeparator();
  QMenu* help = addCaptionedMenu(menu_, QStringLiteral("Help"));
  help->addAction(QStringLiteral("Server commands..."), this, [this] { info_.serverCommands(); });
  help->addAction(QStringLiteral("Server Options..."), this, [this] { info_.serverOptions(); });
  help->addSeparator();
  help->addAction(QStringLiteral("Camfrog Online Help..."), this, [this] {
    // The page address is rebuilt from the settings at each choice, not at menu build.
    OpenInBrowser(shell_, sitePage(settings_, Site::CamfrogMain, QStringLiteral("help.phtml")));
  });
  help->addAction(QStringLiteral("Zorva Online Help..."), this,
                  [this] { OpenInBrowser(shell_, sitePage(settings_, Site::Product, QStringLiteral("help"))); });
  menu_->addSeparator();
  // Has no handler; choosing it only closes the menu.
  menu_->addAction(QStringLiteral("Cancel"));
  return menu_;
}

}  // namespace zorva
