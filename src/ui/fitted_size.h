#pragma once

#include <QSize>
#include <QWidget>

namespace zorva {

// Fixes a window at its designed size in logical pixels (Qt scales those with
// the screen's device-pixel ratio), grown where its laid-out contents need
// more: a larger desktop font, or a HiDPI desktop whose fonts grow more than
// its pixels, must not cut anything off.
inline void setFixedSizeToFit(QWidget& window, QSize designed) {
  window.setFixedSize(designed.expandedTo(window.minimumSizeHint()));
}

}  // namespace zorva
