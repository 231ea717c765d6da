#pragma once

#include <QRect>
#include <QString>
#include <optional>

namespace zorva {

class SettingsStore;

// A window's place, position and size, as the settings keep it in section
// "Settings": the text "left,top,width,height".
QString encodeWindowPlace(const QRect& place);
// Nothing unless the text holds four whole numbers with a positive size.
std::optional<QRect> decodeWindowPlace(const QString& text);

void writeWindowPlace(SettingsStore& settings, const QString& key, const QRect& place);
std::optional<QRect> readWindowPlace(const SettingsStore& settings, const QString& key);

}  // namespace zorva
