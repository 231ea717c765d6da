#pragma once

#include <QKeyCombination>
#include <QLineEdit>

namespace zorva {

// A field that captures a key combination: the next key pressed with its
// modifiers (a modifier alone changes nothing) is taken and shown as its
// shortcut text. The text is that of hotkeys.ini ("hkey").
class HotkeyCaptureEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit HotkeyCaptureEdit(QWidget* parent = nullptr);

  // The shortcut text of the captured combination; empty when none.
  QString shortcutText() const { return text(); }
  // Shows a stored text; an unreadable one shows as none.
  void setShortcutText(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;
};

}  // namespace zorva
