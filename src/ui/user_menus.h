#pragma once

#include <QWidget>
#include <functional>

#include "moderation/role_commands.h"

class QMenu;
class QToolButton;

namespace zorva {

class SettingsStore;

// Appends the role entries (regular user, friend, operator, opplus) acting
// with `rule`, and the owner entry acting with `ownerRule`.
void fillRoleMenu(QMenu* menu, RoleCommands& roles, const std::function<QString()>& target, QObject* context,
                  RoleCommands::Targets rule, RoleCommands::Targets ownerRule);

// Fills the "User Status" menu: every role entry acts once on the whole
// trimmed text, the owner entry once per target. The owner tab's button of
// the same name opens the same menu.
void fillUserStatusMenu(QMenu* menu, RoleCommands& roles, const std::function<QString()>& target, QObject* context);

// The moderator tab's "User Status" and "User" buttons. Their menus are built
// anew at each press, open at the mouse cursor and act on the nickname box
// text; with an empty nickname box the buttons do nothing.
class UserMenus : public QWidget {
  Q_OBJECT
 public:
  UserMenus(RoleCommands& roles, const SettingsStore& settings, std::function<QString()> nicknameText,
            QWidget* parent = nullptr);

  // "userStatus" or "user".
  QToolButton* button(const QString& name) const;
  // Builds the button's menu as a press would, or nothing when the press does
  // nothing (an empty nickname box).
  QMenu* menuFor(const QString& name);
  // Applies "showhints".
  void applySettings();

 private:
  QToolButton* addButton(const QString& name, const QString& caption, const QString& hintTitle, const QString& note);
  void fillUser(QMenu* menu);
  QString target() const;

  RoleCommands& roles_;
  const SettingsStore& settings_;
  std::function<QString()> nicknameText_;
  QList<QToolButton*> buttons_;
};

}  // namespace zorva
