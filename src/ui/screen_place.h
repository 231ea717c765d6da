#pragma once

#include <QRect>
#include <optional>

namespace zorva {

// The stored place when some screen shows part of it; nothing for a place that
// lies off every screen (a monitor that was unplugged, say) or no place at all.
std::optional<QRect> placeOnSomeScreen(const std::optional<QRect>& place);

}  // namespace zorva
