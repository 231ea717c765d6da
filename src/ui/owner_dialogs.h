#pragma once

#include "moderation/owner_prompts.h"

class QWidget;

namespace zorva {

// Answers the owner dashboard's questions with modal dialogs. Every dialog is
// built anew at each opening, so inputs start empty and nothing typed (a
// password above all) outlives the dialog.
//
// Object names, for whoever needs to find a dialog's parts: the dialog carries
// its name ("ServerFilter", "RoomTopic", "OwnerPassword", ...); the input is
// "input" (a line edit, or a plain text edit for several lines), the list
// "choices", the footer "footer", the expandable text "expandedText" behind
// the tool button "expand"; the filter dialog's buttons are "turnOn",
// "turnOff" and "cancel", the others use a standard button box.
class DialogOwnerPrompts : public OwnerPrompts {
 public:
  explicit DialogOwnerPrompts(QWidget* parent) : parent_(parent) {}
  // The window the dialogs are shown over.
  void setParentWindow(QWidget* parent) { parent_ = parent; }

  FilterAnswer askServerFilter(const QString& filterTitle, const QString& description) override;
  std::optional<QString> askText(const TextDialog& dialog) override;
  std::optional<QString> askChoice(const ChoiceDialog& dialog) override;
  bool confirm(const ConfirmDialog& dialog) override;
  std::optional<QString> ownerPassword() override;

 private:
  QWidget* parent_;
};

}  // namespace zorva
