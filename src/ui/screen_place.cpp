/*
 * Keeps a stored place only while some screen's available area overlaps it.
 */
#include "ui/screen_place.h"

#include <QGuiApplication>
#include <QScreen>

namespace zorva {

std::optional<QRect> placeOnSomeScreen(const std::optional<QRect>& place) {
  if (!place) return std::nullopt;
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen->availableGeometry().intersects(*place)) return place;
  }
  return std::nullopt;
}

}  // namespace zorva
