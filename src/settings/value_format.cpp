/*
 * Converts between stored setting text and typed values: integers are parsed from decimal or
 * hexadecimal text, and date-times are formatted for the user's locale.
 */
#include "settings/value_format.h"

#include <QLocale>

namespace zorva {

std::optional<qint64> ParseStoredInteger(const QString& text) {
  QStringView rest(text);
  while (!rest.isEmpty() && (rest.front() == u' ' || rest.front() == u'\t')) rest = rest.mid(1);
  bool negative = false;
  if (!rest.isEmpty() && (rest.front() == u'-' || rest.front() == u'+')) {
    negative = rest.front() == u'-';
    rest = rest.mid(1);
  }
  int base = 10;
  if (rest.startsWith(u'$')) {
    base = 16;
    rest = rest.mid(1);
  } else if (rest.startsWith(u"0x", Qt::CaseInsensitive)) {
    base = 16;
    rest = rest.mid(2);
  }
  if (rest.isEmpty()) return std::nullopt;
  for (QChar c : rest) {
    // Only ASCII digits count, because QChar::isDigit also accepts digits of other scripts, which
    // toLongLong would not parse.
    const bool digit = c.isDigit() && c.unicode() < 128;
    const bool hex = base == 16 && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'));
    if (!digit && !hex) return std::nullopt;
  }
  bool ok = false;
  const qint64 magnitude = rest.toLongLong(&ok, base);
  if (!ok) return std::nullopt;
  // The sign is read before the base prefix, so "-$1F" and "-0x1f" both give -31.
  return negative ? -magnitude : magnitude;
}

QString dateTimeText(const QDateTime& value) { return QLocale::system().toString(value, QLocale::ShortFormat); }

}  // namespace zorva
