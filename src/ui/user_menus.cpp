/*
 * Builds the moderation menus behind the "User Status" and "User" tool buttons. Each press calls
 * menuFor, which clears the menu's old contents and fills it again. Each action calls RoleCommands
 * with target(), the trimmed nickname text read when the action fires, not when the menu was
 * built. fillRoleMenu serves both the status menu and the User menu's status submenu, which differ
 * only in the Targets rules passed on.
 */
#include "ui/user_menus.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

#include "moderation/role_commands.h"
#include "settings/settings_store.h"
#include "shared/text_helpers.h"
#include "ui/menu_button.h"
#include "ui/menu_captions.h"

#include "translation/catalogs.h"

namespace zorva {

namespace {
using Role = RoleCommands::Role;
using Lookup = RoleCommands::Lookup;
using Targets = RoleCommands::Targets;
using WebPage = RoleCommands::WebPage;

// N_ only marks captions for translation; _ translates them when a menu is built, so each press
// uses the current language.
const char* const kOwnerCaption = N_("Owner...\\nMake owner\\n*Owner password required");

struct RoleEntry {
  Role role;
  const char* caption;
};
// The role entries in menu order; the owner entry follows them with its own rule.
constexpr RoleEntry kRoleEntries[] = {
    {Role::Regular, N_("Regular user\\nDemote user")},
    {Role::Friend, N_("Friend\\nAdd to friends")},
    {Role::Operator, N_("Operator\\nMake operator")},
    {Role::Opplus, N_("Opplus\\nMake operator+")},
};

}  // namespace

void fillRoleMenu(QMenu* menu, RoleCommands& roles, const std::function<QString()>& target, QObject* context,
                  Targets rule, Targets ownerRule) {
  for (const RoleEntry& entry : kRoleEntries) {
    const Role role = entry.role;
    // Connected through context, so the connection ends when context is destroyed; roles is
    // captured by reference and must outlive the menu.
    QObject::connect(addCaptionedAction(menu, _(entry.caption)), &QAction::triggered, context,
                     [&roles, target, role, rule] { roles.setRole(role, target(), rule); });
  }
  QObject::connect(addCaptionedAction(menu, _(kOwnerCaption)), &QAction::triggered, context,
                   [&roles, target, ownerRule] { roles.setRole(Role::Owner, target(), ownerRule); });
}

void fillUserStatusMenu(QMenu* menu, RoleCommands& roles, const std::function<QString()>& target, QObject* context) {
  // Role entries use Targets::Single, and the owner entry uses Targets::Unpaced.
  fillRoleMenu(menu, roles, target, context, Targets::Single, Targets::Unpaced);
}

UserMenus::UserMenus(RoleCommands& roles, const SettingsStore& settings, std::function<QString()> nicknameText,
                     QWidget* parent)
    : QWidget(parent), roles_(roles), settings_(settings), nicknameText_(std::move(nicknameText)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QToolButton* status = addButton(QStringLiteral("userStatus"), QString(), QStringLiteral("User Status"),
                                  QStringLiteral("Promote or demote users here."));
  // The status button has no caption and shows a standard style icon instead.
  setStandardIconWhenShown(status, QStyle::SP_FileDialogContentsView);
  addButton(QStringLiteral("user"), QStringLiteral("User"), QStringLiteral("User"),
            QStringLiteral("Miscaleneous functions on user."));
  for (QToolButton* button : buttons_) row->addWidget(button);
  applySettings();
}

QToolButton* UserMenus::addButton(const QString& name, const QString& caption, const QString& hintTitle,
                                  const QString& note) {
  QToolButton* button =
      makeMenuButton(this, name, caption, hintTitle, note, [this](const QString& n) { return menuFor(n); });
  buttons_.append(button);
  return button;
}

QToolButton* UserMenus::button(const QString& name) const { return findChild<QToolButton*>(name); }

void UserMenus::applySettings() {
  const bool hints = settings_.read(setting::showhints);
  applyHints(buttons_, hints);
}

// An unset nickname function gives an empty target, which menuFor treats as nothing to act on.
QString UserMenus::target() const { return trimText(nicknameText_ ? nicknameText_() : QString()); }

QMenu* UserMenus::menuFor(const QString& name) {
  QToolButton* b = button(name);
  // An unknown name or an empty target returns nullptr, so the press does nothing.
  if (!b || target().isEmpty()) return nullptr;
  QMenu* menu = buttonMenu(b);
  menu->clear();
  // clear removes the actions, and submenus left as direct children by an earlier build are
  // scheduled for deletion, so repeated presses do not pile them up.
  for (QMenu* old : menu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) old->deleteLater();
  if (name == QStringLiteral("userStatus"))
    fillUserStatusMenu(
        menu, roles_, [this] { return target(); }, this);
  if (name == QStringLiteral("user")) fillUser(menu);
  return menu;
}

void UserMenus::fillUser(QMenu* menu) {
  const auto box = [this] { return target(); };
  // page and lookup capture by reference but run only inside fillUser; the lambdas they connect
  // capture this and the enum value by copy.
  auto page = [&](QMenu* into, const QString& caption, WebPage which) {
    connect(addCaptionedAction(into, caption), &QAction::triggered, this,
            [this, which] { roles_.openCheckedPage(which, target()); });
  };
  auto lookup = [&](QMenu* into, const QString& caption, Lookup what) {
    QAction* action = addCaptionedAction(into, caption);
    connect(action, &QAction::triggered, this, [this, what] { roles_.lookup(what, target(), Targets::Unpaced); });
    return action;
  };
  page(menu, _("View Profile...\\nOpen user profile in browser"), WebPage::Profile);
  page(menu, _("Virtual Gift...\\nSend to user a gift"), WebPage::Gift);
  page(menu, _("Report Abuse...\\nReport inappropriate content"), WebPage::Abuse);
  menu->addSeparator();
  lookup(menu, _("Watch List...\\nCheck user's watch list"), Lookup::WatchList);
  lookup(menu, _("Who's Watching...\\nCheck who is watching on this user"), Lookup::WhoWatching);
  menu->addSeparator();
  QMenu* listed = addCaptionedMenu(menu, _("Is Listed?\\nCheck is user is listed"));
  lookup(listed, _("In Oplist?\\nCheck if user belongs to oplist"), Lookup::InOplist);
  lookup(listed, _("In Banlist?\\nCheck if user is banned"), Lookup::InBanlist);
  lookup(listed, _("In Punishlist?\\nCheck if user is punished"), Lookup::InPunishlist);
  // The cloud lookup is built every time but shown only when roles_ reports cloud mode.
  lookup(listed, _("Is Banned? (Cloud)"), Lookup::IsBanned)->setVisible(roles_.cloud());
  menu->addSeparator();
  QMenu* ignore = addCaptionedMenu(menu, _("Ignore User\\nToggle ignore on user"));
  lookup(ignore, _("Add..."), Lookup::IgnoreAdd);
  lookup(ignore, _("Remove..."), Lookup::IgnoreRemove);
  menu->addSeparator();
  QMenu* status = addCaptionedMenu(menu, _("User Status\\nChange user role"));
  // Here the role entries and the owner entry both use Targets::Unpaced.
  fillRoleMenu(status, roles_, box, this, Targets::Unpaced, Targets::Unpaced);
  lookup(menu, _("IP User...\\nDisplay user ip"), Lookup::IpUser);
}

}  // namespace zorva
