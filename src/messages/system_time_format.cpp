#include "messages/system_time_format.h"

namespace zorva {

QString longTimeFormat(const QLocale& locale) {
  const QString format = locale.timeFormat(QLocale::LongFormat);
  // Drop the unquoted "t" (time zone) letters; text in single quotes is literal.
  QString kept;
  bool quoted = false;
  for (const QChar c : format) {
    if (c == QLatin1Char('\'')) quoted = !quoted;
    if (!quoted && c == QLatin1Char('t')) continue;
    kept += c;
  }
  return kept.simplified();
}

QString shortDateFormat(const QLocale& locale) { return locale.dateFormat(QLocale::ShortFormat); }

}  // namespace zorva
