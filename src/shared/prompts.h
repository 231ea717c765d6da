#pragma once

#include <QString>
#include <optional>

namespace zorva {

// The questions the program's logic asks the user. The windows answer them
// with real dialogs; tests answer them with a fake. Logic never opens a dialog
// itself.
class Prompts {
 public:
  virtual ~Prompts() = default;

  // A modal error box; `beep` adds the error beep.
  virtual void showError(const QString& text, bool beep) = 0;
  // A confirmation with Yes and No; true for Yes.
  virtual bool confirm(const QString& text) = 0;
  // Asks for a name: a title, an instruction line and a content line. Only
  // the characters in `allowed` can be typed (all when empty). Nothing when
  // the user cancels.
  virtual std::optional<QString> askName(const QString& title, const QString& instruction, const QString& content,
                                         const QString& allowed) = 0;
  // The typed reason of a custom moderation action ("Custom Kick", ...): the
  // input trimmed (possibly empty), or nothing when cancelled. The input box
  // offers the last reason typed, whichever action it was for.
  virtual std::optional<QString> customReason(const QString& actionTitle) = 0;
};

}  // namespace zorva
