/*
 * Defines the link's logging category, enabling warnings and above by default.
 */
#include "link/link_log.h"

namespace zorva {

Q_LOGGING_CATEGORY(lcLink, "zorva.link", QtWarningMsg)

}  // namespace zorva
