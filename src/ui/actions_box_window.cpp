/*
 * Builds the actions box and passes its input on to ActionsBox and RoleCommands. Six checkable
 * buttons in an exclusive group hold the current action as the group's checked id. A click on a
 * reason hands box_.reasonClicked the action, the raw target text, the row and the auto-close
 * state, and its answer decides whether the window closes. Four small buttons each carry a QMenu
 * in a "menu" property, and menuFor rebuilds that menu on every press. Geometry is stored through
 * box_ on close and restored on show.
 */
#include "ui/actions_box_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "moderation/reason_pack.h"
#include "moderation/role_commands.h"
#include "shared/text_helpers.h"
#include "ui/menu_captions.h"
#include "ui/user_menus.h"
#include "ui/window_texts.h"

#include "translation/catalogs.h"

namespace zorva {

namespace {
using Action = ActionsBox::Action;
using Lookup = RoleCommands::Lookup;
using Targets = RoleCommands::Targets;
using WebPage = RoleCommands::WebPage;
}  // namespace

// box_, roles_ and pack_ are references, so the objects they name must outlive this window.
ActionsBoxWindow::ActionsBoxWindow(ActionsBox& box, RoleCommands& roles, const ReasonPack& pack, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), box_(box), roles_(roles), pack_(pack) {
  setObjectName(QStringLiteral("ActionsBoxWindow"));
  setWindowTitle(QStringLiteral("Zorva Actions"));
  auto* layout = new QVBoxLayout(this);

  target_ = new QLineEdit(this);
  target_->setObjectName(QStringLiteral("target"));
  target_->setAccessibleName(QStringLiteral("Nickname"));
  layout->addWidget(target_);

  reasons_ = new QListWidget(this);
  keepUntranslated(reasons_);  // the pack's own reason titles
  reasons_->setObjectName(QStringLiteral("reasons"));
  reasons_->setAccessibleName(_("Reasons"));
  reasons_->setSelectionMode(QAbstractItemView::SingleSelection);
  connect(reasons_, &QListWidget::itemClicked, this, &ActionsBoxWindow::reasonClicked);
  layout->addWidget(reasons_, 1);

  actions_ = new QButtonGroup(this);
  // Exclusive: clicking the checked button does not uncheck it. With Warn checked below, exactly
  // one action is checked from then on.
  actions_->setExclusive(true);
  auto* grid = new QGridLayout;
  // Each entry gives an object name, a caption and an action. "Ban\nIP" shows its caption on two
  // lines.
  const struct {
    const char* name;
    const char* caption;
    Action action;
  } buttons[] = {
      {"warnUser", "Warn User", Action::Warn},       {"kickUser", "Kick User", Action::Kick},
      {"punishUser", "Punish User", Action::Punish}, {"banNick", "Ban Nick", Action::BanNick},
      {"banIp", "Ban\nIP", Action::BanIp},           {"banTotal", "Ban Total", Action::BanTotal},
  };
  int index = 0;
  for (const auto& b : buttons) {
    QPushButton* button = addActionButton(QString::fromLatin1(b.name), QString::fromLatin1(b.caption), b.action);
    // The buttons fill two columns. index 4 (banIp) goes to row 2, column 0.
    grid->addWidget(button, index / 2, index % 2);
    ++index;
  }
  // Without a checked button, checkedId would be -1 and currentAction would turn it into
  // Action(-1).
  actions_->button(int(Action::Warn))->setChecked(true);
  // The checked button is bold. The fonts are refreshed on each click and once here for Warn.
  connect(actions_, &QButtonGroup::idClicked, this, [this] { updateBoldCaptions(); });
  updateBoldCaptions();
  layout->addLayout(grid);

  auto* small = new QHBoxLayout;
  small->addWidget(addSmallButton(QStringLiteral("profile"), QStringLiteral("Profile")));
  small->addWidget(addSmallButton(QStringLiteral("status"), QStringLiteral("Status")));
  small->addWidget(addSmallButton(QStringLiteral("watch"), QStringLiteral("Watch")));
  small->addWidget(addSmallButton(QStringLiteral("more"), QStringLiteral("More")));
  layout->addLayout(small);

  auto* bottom = new QHBoxLayout;
  autoClose_ = new QCheckBox(QStringLiteral("Auto-close"), this);
  autoClose_->setObjectName(QStringLiteral("autoClose"));
  // This only sets the starting state. The box's current state is read at each reason click.
  autoClose_->setChecked(box_.storedAutoClose());
  bottom->addWidget(autoClose_);
  bottom->addStretch(1);
  auto* log = new QPushButton(QStringLiteral("Log..."), this);
  log->setObjectName(QStringLiteral("moderationLog"));
  log->setToolTip(QStringLiteral("Moderation Log"));
  connect(log, &QPushButton::clicked, this, &ActionsBoxWindow::moderationLogRequested);
  bottom->addWidget(log);
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  close->setObjectName(QStringLiteral("close"));
  // Going through close() runs closeEvent, so the place is stored this way too.
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  bottom->addWidget(close);
  layout->addLayout(bottom);
  // This is the size before any stored place exists. showEvent replaces it with the stored
  // geometry.
  resize(240, 380);
}

QPushButton* ActionsBoxWindow::addActionButton(const QString& name, const QString& caption, Action action) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(name);
  button->setCheckable(true);
  // The group id is the action's number, so currentAction can turn checkedId back into an Action.
  actions_->addButton(button, int(action));
  return button;
}

QPushButton* ActionsBoxWindow::addSmallButton(const QString& name, const QString& caption) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(name);
  auto* menu = new QMenu(button);
  menu->setObjectName(name + QStringLiteral("Menu"));
  // The menu, parented to the button, is stored as a QObject* so that menuFor can reach it by the
  // button's object name.
  button->setProperty("menu", QVariant::fromValue(static_cast<QObject*>(menu)));
  // Each press rebuilds the menu. Nothing pops up when menuFor returns null, for example when the
  // field is empty.
  connect(button, &QPushButton::clicked, this, [this, name] {
    if (QMenu* menu = menuFor(name)) menu->popup(QCursor::pos());
  });
  return button;
}

void ActionsBoxWindow::updateBoldCaptions() {
  for (QAbstractButton* button : actions_->buttons()) {
    QFont font = button->font();
    font.setBold(button->isChecked());
    button->setFont(font);
  }
}

Action ActionsBoxWindow::currentAction() const { return Action(actions_->checkedId()); }

QString ActionsBoxWindow::field() const { return trimText(target_->text()); }

void ActionsBoxWindow::setTargetText(const QString& nicknameBoxText) { target_->setText(trimText(nicknameBoxText)); }

void ActionsBoxWindow::refillReasons() {
  // The list is rebuilt in the pack's order, so a row number is the reason's position in the pack
  // as of this fill.
  reasons_->clear();
  for (const PackEntry& entry : pack_.reasons()) reasons_->addItem(entry.menu);
}

void ActionsBoxWindow::openFromMenu() {
  refillReasons();
  showBox();
}

void ActionsBoxWindow::showBox() {
  show();
  // raise and activateWindow bring an already open box to the front.
  raise();
  activateWindow();
}

void ActionsBoxWindow::hideBox() { close(); }

void ActionsBoxWindow::toggleBox() {
  if (isVisible())
    hideBox();
  else
    showBox();
}

void ActionsBoxWindow::reasonClicked(QListWidgetItem* item) {
  // A click that leaves the item unselected is ignored.
  if (!item || !item->isSelected()) return;
  const int position = reasons_->row(item);
  // The untrimmed field text is passed here, while the menus use the trimmed field(). When the box
  // answers true, the window closes.
  if (box_.reasonClicked(currentAction(), target_->text(), position, autoClose_->isChecked())) close();
}

QMenu* ActionsBoxWindow::menuFor(const QString& name) {
  auto* button = findChild<QPushButton*>(name);
  // An unknown name or an empty field gives no menu.
  if (!button || field().isEmpty()) return nullptr;
  auto* menu = qobject_cast<QMenu*>(button->property("menu").value<QObject*>());
  if (!menu) return nullptr;
  // The menu is cleared so its actions do not pile up from earlier presses.
  menu->clear();
  // The target is read when an entry is triggered, not when the menu is built, so later edits to
  // the field count.
  const auto target = [this] { return field(); };
  // The helpers capture by reference and are used only during this call. The connected slots
  // capture only this and the value they need.
  auto lookup = [&](const QString& caption, Lookup what) {
    connect(addCaptionedAction(menu, caption), &QAction::triggered, this,
            [this, what] { roles_.lookup(what, field(), Targets::Single); });
  };
  auto page = [&](const QString& caption, WebPage which) {
    connect(addCaptionedAction(menu, caption), &QAction::triggered, this,
            [this, which] { roles_.openPage(which, field()); });
  };
  // "status" hands the whole menu to fillRoleMenu with a single target for both kinds. A name
  // matching none of the four names returns the cleared, empty menu.
  if (name == QStringLiteral("status")) fillRoleMenu(menu, roles_, target, this, Targets::Single, Targets::Single);
  if (name == QStringLiteral("profile")) {
    page(_("View Profile..."), WebPage::Profile);
    page(_("Virtual Gift..."), WebPage::Gift);
    page(_("Report Abuse..."), WebPage::Abuse);
  }
  if (name == QStringLiteral("watch")) {
    lookup(_("Watch List...\\nCheck user's watch list"), Lookup::WatchList);
    lookup(_("Who's Watching...\\nCheck who is watching on this user"), Lookup::WhoWatching);
  }
  if (name == QStringLiteral("more")) {
    lookup(_("IP User..."), Lookup::IpUser);
    lookup(_("Ignore User"), Lookup::IgnoreAdd);
    lookup(_("Unignore User"), Lookup::IgnoreRemove);
  }
  return menu;
}

void ActionsBoxWindow::closeEvent(QCloseEvent* event) {
  // The geometry is stored before the close is accepted, so the next showEvent can restore it.
  box_.storePlace(geometry());
  event->accept();
}

void ActionsBoxWindow::showEvent(QShowEvent* event) {
  // The stored place is applied before the base handler runs, so the window appears there and not
  // at its default size.
  if (const std::optional<QRect> place = box_.storedPlace()) setGeometry(*place);
  QWidget::showEvent(event);
}

}  // namespace zorva
