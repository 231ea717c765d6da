#pragma once

#include <QLocale>
#include <QString>

namespace zorva {

// The system's long time format: the locale's long time format without its
// time-zone part, since a time span or a wall-clock time in a room line carries
// no zone.
QString longTimeFormat(const QLocale& locale);

// The system's short date format.
QString shortDateFormat(const QLocale& locale);

}  // namespace zorva
