/*
 * Keeps a label's text red in contrast with its window colour, choosing the shade at construction
 * and again at each palette change.
 */
#include "ui/warning_label.h"

#include <QEvent>

namespace zorva {

WarningLabel::WarningLabel(const QString& text, QWidget* parent) : QLabel(text, parent) { takeColour(); }

void WarningLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) takeColour();
}

void WarningLabel::takeColour() {
  if (taking_) return;  // setting the colour is itself a palette change
  taking_ = true;
  QPalette own = palette();
  // Lightness runs from 0 to 255; a window of lightness 40 counts as dark and gets the light red.
  const bool dark = own.color(QPalette::Window).lightness() < 128;
  own.setColor(QPalette::WindowText, dark ? QColor(0xff, 0x70, 0x70) : QColor(0xb0, 0x00, 0x00));
  setPalette(own);
  taking_ = false;
}

}  // namespace zorva
