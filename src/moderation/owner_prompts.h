#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace zorva {

// A dialog that asks for a line (or several lines) of text.
struct TextDialog {
  QString name;         // the dialog's name, e.g. "RoomTopic"
  QString title;        // window title
  QString instruction;  // the bold instruction line
  bool multiLine = false;
  QString footer;              // shown under the input; empty for none
  bool footerWarning = false;  // the footer carries a warning icon
  bool footerRich = false;     // the footer is formatted text
};

// A dialog that offers a fixed drop-down list.
struct ChoiceDialog {
  QString name;
  QString title;
  QString instruction;
  QStringList choices;
  int defaultChoice = -1;  // index of the preselected entry; -1 for none
};

// A confirmation with Yes and No, a content text and a text the user can
// expand.
struct ConfirmDialog {
  QString name;
  QString title;
  QString instruction;
  QString content;
  QString expandedText;
};

// What the user answers to a server filter's dialog.
enum class FilterAnswer { TurnOn, TurnOff, Cancel };

// The questions the owner dashboard asks. The windows answer them with modal
// dialogs; tests answer them with a fake.
class OwnerPrompts {
 public:
  virtual ~OwnerPrompts() = default;

  // The server filter dialog ("Turn ON", "Turn OFF", "Cancel") with the
  // filter's title as instruction and its description as content.
  virtual FilterAnswer askServerFilter(const QString& filterTitle, const QString& description) = 0;
  // The typed text exactly as entered (not trimmed); nothing when cancelled.
  virtual std::optional<QString> askText(const TextDialog& dialog) = 0;
  // The chosen entry's text, empty when confirmed without a choice; nothing
  // when cancelled.
  virtual std::optional<QString> askChoice(const ChoiceDialog& dialog) = 0;
  // True for Yes.
  virtual bool confirm(const ConfirmDialog& dialog) = 0;
  // The owner password dialog: a masked input that starts empty each time.
  // The password as typed; nothing when cancelled.
  virtual std::optional<QString> ownerPassword() = 0;
};

}  // namespace zorva
