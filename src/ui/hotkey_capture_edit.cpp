#include "ui/hotkey_capture_edit.h"

#include <QKeyEvent>

#include "automation/shortcut_text.h"

namespace zorva {

HotkeyCaptureEdit::HotkeyCaptureEdit(QWidget* parent) : QLineEdit(parent) {
  setReadOnly(true);
  setPlaceholderText(QStringLiteral("None"));
}

void HotkeyCaptureEdit::setShortcutText(const QString& text) {
  const std::optional<QKeyCombination> keys = parseShortcutText(text);
  setText(keys ? zorva::shortcutText(*keys) : QString());
}

bool HotkeyCaptureEdit::event(QEvent* event) {
  // Tab and Shift+Tab are captured too instead of moving the focus.
  if (event->type() == QEvent::KeyPress) {
    keyPressEvent(static_cast<QKeyEvent*>(event));
    return true;
  }
  return QLineEdit::event(event);
}

void HotkeyCaptureEdit::keyPressEvent(QKeyEvent* event) {
  event->accept();
  switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_unknown: return;
    default: break;
  }
  const QString text = zorva::shortcutText(QKeyCombination(event->modifiers(), Qt::Key(event->key())));
  if (!text.isEmpty()) setText(text);
}

}  // namespace zorva
