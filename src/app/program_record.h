#pragma once

#include <QDateTime>
#include <QString>

namespace zorva {

// Writes the program record at start: when it started, that it ran, the
// program's folder (with a trailing separator) and the record version "6.0".
void writeProgramRecord(const QDateTime& started, const QString& programFolder);

}  // namespace zorva
