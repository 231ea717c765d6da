#pragma once

#include <QString>

namespace zorva {

// The program's version ("6.3"): the project version the build was configured with.
inline QString programVersion() { return QStringLiteral(ZORVA_VERSION); }

}  // namespace zorva
