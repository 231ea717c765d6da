#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace zorva {

// Every stored value is text. These are the conversions between the text and
// the typed values the readers and writers deal in.

// Decimal digits with an optional sign, leading blanks allowed; hexadecimal
// after "$" or "0x". Anything else, or a number out of range, is no number.
std::optional<qint64> ParseStoredInteger(const QString& text);

inline QString boolText(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

// Date and time in the user's locale format.
QString dateTimeText(const QDateTime& value);

}  // namespace zorva
