/*
 * Stores window rectangles as "left,top,width,height" text in the "Settings" section and restores
 * them, rejecting text that does not describe a usable size.
 */
#include "settings/window_place.h"

#include <QStringList>

#include "settings/settings_store.h"

namespace zorva {

namespace {
const QString kSection = QStringLiteral("Settings");
}

QString encodeWindowPlace(const QRect& place) {
  return QStringLiteral("%1,%2,%3,%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height());
}

std::optional<QRect> decodeWindowPlace(const QString& text) {
  const QStringList parts = text.split(u',');
  // Text such as "1,2,3" or "1,2,3,4,5" is rejected.
  if (parts.size() != 4) return std::nullopt;
  int values[4];
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    values[i] = parts[i].trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
  }
  // Only the size must be positive; a negative position such as "-8,-8,800,600" still decodes.
  if (values[2] <= 0 || values[3] <= 0) return std::nullopt;
  return QRect(values[0], values[1], values[2], values[3]);
}

void writeWindowPlace(SettingsStore& settings, const QString& key, const QRect& place) {
  settings.writeString(kSection, key, encodeWindowPlace(place));
}

std::optional<QRect> readWindowPlace(const SettingsStore& settings, const QString& key) {
  // A missing value reads as empty text, which splits into one part and so gives nothing.
  return decodeWindowPlace(settings.readString(kSection, key, QString()));
}

}  // namespace zorva
