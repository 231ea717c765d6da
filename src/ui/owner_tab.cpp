/*
 * Builds the owner dashboard tab and wires each of its buttons to OwnerCommands. The constructor
 * lays out a heading, then a grid of filter buttons, three per row, built from
 * OwnerCommands::serverFilters(). Below that comes a row of four menu buttons followed by an empty
 * slot for the user status widget; settings are applied last. Filter buttons call
 * commands_.serverFilter() directly. Menu buttons go through menuFor(), which keeps one QMenu per
 * button, empties it, refills it with the matching fill function and pops it up at the cursor.
 * Every menu action only forwards to one OwnerCommands method.
 */
#include "ui/owner_tab.h"

#include "ui/menu_button.h"

#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include "moderation/owner_commands.h"
#include "settings/settings_store.h"
#include "ui/menu_captions.h"

#include "translation/catalogs.h"

namespace zorva {

OwnerTab::OwnerTab(OwnerCommands& commands, SettingsStore& settings, QWidget* parent)
    : QWidget(parent), commands_(commands), settings_(settings) {
  auto* layout = new QVBoxLayout(this);
  layout->setAlignment(Qt::AlignTop);
  auto* heading = new QLabel(QStringLiteral("<b>Owner Dashboard</b>"), this);
  heading->setObjectName(QStringLiteral("heading"));
  layout->addWidget(heading);

  auto* filters = new QGridLayout;
  filters->setAlignment(Qt::AlignLeft);
  int index = 0;
  for (const ServerFilter& filter : OwnerCommands::serverFilters()) {
    // The filter's name becomes the object name that button() searches for. Its title serves both
    // as caption and as hint title.
    QToolButton* b = addButton(filter.name, filter.title, filter.title, filter.description);
    // The filter is captured by value, so each lambda keeps its own copy after the loop variable
    // is gone.
    connect(b, &QToolButton::clicked, this, [this, filter] { commands_.serverFilter(filter); });
    // The row is index / 3 and the column is index % 3. For example, the fifth filter (index 4)
    // lands in row 1, column 1.
    filters->addWidget(b, index / 3, index % 3);
    ++index;
  }
  layout->addLayout(filters);

  auto* menus = new QHBoxLayout;
  menus->setAlignment(Qt::AlignLeft);
  struct MenuButton {
    const char* name;
    const char* caption;
    const char* note;
  };
  for (const MenuButton& m : {MenuButton{"access", "Access", "Room password, room lock and users limit."},
                              MenuButton{"timers", "Timers", "Talk time and default punish timeout."},
                              MenuButton{"motd", "Motd/Topic", "Room topic and message of the day."},
                              MenuButton{"more", "More", "Oplist, banlist and server statistics."}}) {
    const QString name = QString::fromLatin1(m.name);
    QToolButton* b =
        addButton(name, QString::fromLatin1(m.caption), QString::fromLatin1(m.caption), QString::fromLatin1(m.note));
    // The menu is rebuilt on every click, so it always reflects the current state of the fill
    // functions.
    connect(b, &QToolButton::clicked, this, [this, name] { menuFor(name)->popup(QCursor::pos()); });
    menus->addWidget(b);
  }
  // The slot sits after the four menu buttons and stays empty until setUserStatusButton() puts a
  // widget in it.
  userStatusSlot_ = new QHBoxLayout;
  menus->addLayout(userStatusSlot_);
  layout->addLayout(menus);
  // Called last, so buttons_ already holds every filter and menu button when the hint setting is
  // applied.
  applySettings();
}

QToolButton* OwnerTab::addButton(const QString& name, const QString& caption, const QString& hintTitle,
                                 const QString& note) {
  auto* b = new QToolButton(this);
  b->setObjectName(name);
  b->setText(caption);
  b->setMinimumSize(96, 40);
  // Title and note are escaped, so only the <b> and <br> added here act as markup in the hint.
  b->setProperty("hint", QStringLiteral("<b>%1</b><br>%2").arg(hintTitle.toHtmlEscaped(), note.toHtmlEscaped()));
  buttons_.append(b);
  return b;
}

QToolButton* OwnerTab::button(const QString& name) const { return findChild<QToolButton*>(name); }

// Passing the current widget again returns early, so it is not deleted and re-added. A null
// pointer deletes the current widget and leaves the slot empty.
void OwnerTab::setUserStatusButton(QWidget* b) {
  if (b == userStatus_) return;
  delete userStatus_;
  userStatus_ = b;
  if (b) userStatusSlot_->addWidget(b);
}

void OwnerTab::applySettings() {
  const bool hints = settings_.read(setting::showhints);
  applyHints(buttons_, hints);
}

// The name must be one of "access", "timers", "motd" or "more". For any other name, button() finds
// nothing and b is dereferenced.
QMenu* OwnerTab::menuFor(const QString& name) {
  QToolButton* b = button(name);
  // The button's first direct QMenu child is reused, so repeated presses do not pile up menus.
  // Searching direct children only keeps submenus from being picked.
  auto* menu = b->findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
  if (!menu) {
    menu = new QMenu(b);
    menu->setObjectName(name + QStringLiteral("Menu"));
  }
  // clear() drops the previous actions. The submenus left from the last fill, being the menu's
  // direct QMenu children, are then scheduled for deletion.
  menu->clear();
  for (QMenu* old : menu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) old->deleteLater();
  // Each name matches at most one of these checks, so exactly one fill runs for a valid name.
  if (name == QStringLiteral("access")) fillAccess(menu);
  if (name == QStringLiteral("timers")) fillTimers(menu);
  if (name == QStringLiteral("motd")) fillMotd(menu);
  if (name == QStringLiteral("more")) fillMore(menu);
  return menu;
}

void OwnerTab::fillAccess(QMenu* menu) {
  QMenu* password = addCaptionedMenu(menu, _("Room Password\\nProtect your room with a password"));
  connect(addCaptionedAction(password, _("Password On\\nAsk the room password to enter")), &QAction::triggered, this,
          [this] { commands_.passwordOn(); });
  connect(addCaptionedAction(password, _("Password Off\\nLet users enter without password")), &QAction::triggered, this,
          [this] { commands_.passwordOff(); });
  password->addSeparator();
  connect(addCaptionedAction(password, _("Set password...\\nChange the room password")), &QAction::triggered, this,
          [this] { commands_.setPassword(); });
  QMenu* lock = addCaptionedMenu(menu, _("Room Lock\\nLet only owners enter your room"));
  connect(addCaptionedAction(lock, _("Lock On\\nBan all addresses")), &QAction::triggered, this,
          [this] { commands_.lockOn(); });
  connect(addCaptionedAction(lock, _("Lock Off\\nRemove the rule banning all addresses")), &QAction::triggered, this,
          [this] { commands_.lockOff(); });
  menu->addSeparator();
  connect(addCaptionedAction(menu, _("Max Connections...\\nSet users limit")), &QAction::triggered, this,
          [this] { commands_.maxConnections(); });
  menu->addSeparator();
  // This Cancel action has no connection; choosing it only closes the menu.
  menu->addAction(_("Cancel"));
}

void OwnerTab::fillTimers(QMenu* menu) {
  connect(addCaptionedAction(menu, _("Talk Time...\\nSet talk time")), &QAction::triggered, this,
          [this] { commands_.talkTime(); });
  connect(addCaptionedAction(menu, _("Punish timeout...\\nSet server default punish timeout")), &QAction::triggered,
          this, [this] { commands_.punishTimeout(); });
  menu->addSeparator();
  menu->addAction(_("Cancel"));
}

void OwnerTab::fillMotd(QMenu* menu) {
  QMenu* topic = addCaptionedMenu(menu, _("Room Topic\\nThe line shown above the room"));
  connect(addCaptionedAction(topic, _("Set topic...\\nType a new topic")), &QAction::triggered, this,
          [this] { commands_.setTopic(); });
  connect(addCaptionedAction(topic, _("Reset topic\\nRemove the topic")), &QAction::triggered, this,
          [this] { commands_.resetTopic(); });
  QMenu* welcome = addCaptionedMenu(menu, _("Welcome message\\nThe message of the day"));
  connect(addCaptionedAction(welcome, _("Agree On\\nUsers must agree to enter")), &QAction::triggered, this,
          [this] { commands_.agreeOn(); });
  connect(addCaptionedAction(welcome, _("Agree Off\\nUsers enter without agreeing")), &QAction::triggered, this,
          [this] { commands_.agreeOff(); });
  welcome->addSeparator();
  connect(addCaptionedAction(welcome, _("Set MOTD...\\nType your message of the day")), &QAction::triggered, this,
          [this] { commands_.setMotd(); });
  menu->addSeparator();
  menu->addAction(_("Cancel"));
}

void OwnerTab::fillMore(QMenu* menu) {
  // The suffix is added outside _(), so the same text is appended to each of the four oplist and
  // banlist actions below.
  const QString password = QStringLiteral("\\n*Owner password required");
  QMenu* oplist = addCaptionedMenu(menu, _("Oplist\\nThe room's operators"));
  connect(addCaptionedAction(oplist, _("Clear Oplist...\\nRemove every operator") + password), &QAction::triggered,
          this, [this] { commands_.clearOplist(); });
  connect(addCaptionedAction(oplist, _("Reload Oplist...\\nRead the oplist again") + password), &QAction::triggered,
          this, [this] { commands_.reloadOplist(); });
  QMenu* banlist = addCaptionedMenu(menu, _("Banlist\\nThe room's ban rules"));
  connect(addCaptionedAction(banlist, _("Clear Banlist...\\nRemove every ban rule") + password), &QAction::triggered,
          this, [this] { commands_.clearBanlist(); });
  connect(addCaptionedAction(banlist, _("Reload Banlist...\\nRead the banlist again") + password), &QAction::triggered,
          this, [this] { commands_.reloadBanlist(); });
  menu->addSeparator();
  connect(addCaptionedAction(menu, _("Statistics...\\nShow the room's statistics")), &QAction::triggered, this,
          [this] { commands_.statistics(); });
  menu->addSeparator();
  menu->addAction(_("Cancel"));
}

}  // namespace zorva
