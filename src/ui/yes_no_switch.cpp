/*
 * Draws a checkable button as a rounded track whose knob sits right when checked and left
 * otherwise, with Yes or No centred in the free part; clicks toggle the checked state that each
 * repaint reads.
 */
#include "ui/yes_no_switch.h"

#include <QPainter>
#include <QPalette>

#include "translation/catalogs.h"

namespace zorva {

YesNoSwitch::YesNoSwitch(QWidget* parent) : QAbstractButton(parent) {
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize YesNoSwitch::sizeHint() const { return {70, 22}; }

void YesNoSwitch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
  const qreal radius = track.height() / 2;
  const bool on = isChecked();
  p.setPen(palette().color(QPalette::Mid));
  p.setBrush(on ? QColor(0x3c, 0x9a, 0x3c) : palette().color(QPalette::Button));
  p.drawRoundedRect(track, radius, radius);
  const qreal knobSize = track.height() - 4;
  // At the 70 by 22 hint the track is 68 by 20 from x 1, so the 16-wide knob starts at x 51 when
  // checked and at x 3 otherwise.
  const QRectF knob(on ? track.right() - knobSize - 2 : track.left() + 2, track.top() + 2, knobSize, knobSize);
  p.setBrush(palette().color(QPalette::Base));
  p.drawEllipse(knob);
  p.setPen(on ? QColor(Qt::white) : palette().color(QPalette::ButtonText));
  // The word fills the rest of the track, 50 wide in both states at that size.
  const QRectF label = on ? QRectF(track.left(), track.top(), knob.left() - track.left(), track.height())
                          : QRectF(knob.right(), track.top(), track.right() - knob.right(), track.height());
  p.drawText(label, Qt::AlignCenter, on ? _("Yes") : _("No"));
  if (hasFocus()) {
    p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(track.adjusted(-0.5, -0.5, 0.5, 0.5), radius, radius);
  }
}

}  // namespace zorva
