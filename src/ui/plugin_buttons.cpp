/*
 * Builds the button bar's "Plugins" and settings buttons and fills their menus with plug-in
 * actions. The constructor makes both menus (parented to `owner`), puts each on a button on `bar`,
 * and adds "Zorva Settings..." to the settings menu. addActions then appends each plug-in action
 * to one of the two menus according to its placement, so plug-in entries always follow "Zorva
 * Settings...".
 */
#include "ui/plugin_buttons.h"

#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QToolButton>

#include "app/plugin_host.h"

namespace zorva {

namespace {

QToolButton* makeButton(QWidget* bar, const QString& name, const QString& text, QMenu* menu) {
  auto* button = new QToolButton(bar);
  button->setObjectName(name);
  button->setText(text);
  // InstantPopup makes a click anywhere on the button open its menu at once; the button has no
  // action of its own.
  button->setPopupMode(QToolButton::InstantPopup);
  button->setMenu(menu);
  return button;
}

}  // namespace

PluginButtons::PluginButtons(QWidget* bar, QWidget* owner)
    : pluginsMenu_(new QMenu(owner)), settingsMenu_(new QMenu(owner)) {
  pluginsMenu_->setObjectName(QStringLiteral("pluginsMenu"));
  settingsMenu_->setObjectName(QStringLiteral("settingsMenu"));
  plugins_ = makeButton(bar, QStringLiteral("pluginsButton"), QStringLiteral("Plugins"), pluginsMenu_);
  plugins_->setToolTip(QStringLiteral("<b>Plugins</b><br>All your plugins actions and boxes."));
  settings_ = makeButton(bar, QStringLiteral("settingsButton"), QStringLiteral("Settings"), settingsMenu_);
  openSettings_ = settingsMenu_->addAction(QStringLiteral("Zorva Settings..."));
  openSettings_->setObjectName(QStringLiteral("zorvaSettings"));
}

void PluginButtons::addActions(const QList<PluginMenuAction>& actions) {
  for (const PluginMenuAction& item : actions) {
    QMenu* menu = item.placement == ActionPlacement::SettingsMenu ? settingsMenu_ : pluginsMenu_;
    QAction* action = menu->addAction(item.caption);
    action->setObjectName(item.name);
    action->setEnabled(item.enabled);
    // Only a checked item is made checkable; an unchecked item stays a plain action with no check
    // mark.
    if (item.checked) {
      action->setCheckable(true);
      action->setChecked(true);
    }
    if (!item.image.isNull()) action->setIcon(QIcon(QPixmap::fromImage(item.image)));
    // The lambda captures its own copy of the callback. The connection's context is the menu, so
    // the connection ends when the menu is destroyed.
    const std::function<void()> execute = item.execute;
    QObject::connect(action, &QAction::triggered, menu, [execute] { execute(); });
  }
}

}  // namespace zorva
