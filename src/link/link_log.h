#pragma once

#include <QLoggingCategory>

namespace zorva {

// "zorva.link": what the client link drops (bad packet heads, packets too big
// for the buffer, sends while the link is down, socket errors). Warnings show
// on standard error; QT_LOGGING_RULES switches the category on or off.
Q_DECLARE_LOGGING_CATEGORY(lcLink)

}  // namespace zorva
