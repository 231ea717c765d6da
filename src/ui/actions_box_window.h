#pragma once

#include <QWidget>

#include "moderation/actions_box.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;

namespace zorva {

class ReasonPack;
class RoleCommands;

// The actions box: a small window above all others. The moderator picks an
// action once and then clicks reasons; each click runs the action with that
// reason on the box's own target field. Closing only hides it.
class ActionsBoxWindow : public QWidget {
  Q_OBJECT
 public:
  ActionsBoxWindow(ActionsBox& box, RoleCommands& roles, const ReasonPack& pack, QWidget* parent = nullptr);

  // The main window's nickname box changed: the field takes its text, trimmed.
  void setTargetText(const QString& nicknameBoxText);
  // Fills the reason list from the pack in use. Called when the box is opened
  // from the application menu, after the pack is loaded and when the settings
  // are applied; nothing else refills it.
  void refillReasons();
  // "Actions Box..." of the application menu: refill, then show.
  void openFromMenu();
  // For hotkeys, scripts and plug-ins; they show the list as last filled.
  void showBox();
  void hideBox();
  void toggleBox();

  ActionsBox::Action currentAction() const;
  // "profile", "status", "watch" or "more": the small button's menu as a
  // press builds it, or nothing when the field is empty.
  QMenu* menuFor(const QString& name);

  QLineEdit* targetField() const { return target_; }
  QListWidget* reasonList() const { return reasons_; }
  QCheckBox* autoCloseBox() const { return autoClose_; }

 signals:
  // "Log...": the moderation log is to be shown.
  void moderationLogRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QPushButton* addActionButton(const QString& name, const QString& caption, ActionsBox::Action action);
  QPushButton* addSmallButton(const QString& name, const QString& caption);
  void updateBoldCaptions();
  void reasonClicked(QListWidgetItem* item);
  QString field() const;

  ActionsBox& box_;
  RoleCommands& roles_;
  const ReasonPack& pack_;
  QLineEdit* target_;
  QListWidget* reasons_;
  QButtonGroup* actions_;
  QCheckBox* autoClose_;
};

}  // namespace zorva
