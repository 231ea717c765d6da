/*
 * Declares the logging category that the hotkey code writes its messages under.
 */
#pragma once

#include <QLoggingCategory>

namespace zorva {
Q_DECLARE_LOGGING_CATEGORY(lcHotkeys)
}
