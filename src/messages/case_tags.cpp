/*
 * Applies the case tags to a text. applyCaseTags runs ApplyCaseTag three times, and each pass
 * works on the previous pass's output. ApplyCaseTag copies the text between matches unchanged and
 * replaces each match by its first group, converted. The [ucfirst] pass uses TitleCase for that
 * conversion.
 */
#include "messages/case_tags.h"

#include <QRegularExpression>

namespace zorva {

QString TitleCase(const QString& text) {
  QString result = text.toLower();
  bool wordStart = true;
  for (qsizetype i = 0; i < result.size(); ++i) {
    // Only the plain space starts a new word; tabs and line breaks do not, so "a\nb" becomes
    // "A\nb".
    if (result[i] == QLatin1Char(' ')) {
      wordStart = true;
    } else if (wordStart) {
      // A character outside the basic plane takes two code units; upper-case it whole.
      if (result[i].isHighSurrogate() && i + 1 < result.size() && result[i + 1].isLowSurrogate()) {
        const QString upper = result.mid(i, 2).toUpper();
        result.replace(i, 2, upper);
        // Upper-casing can lengthen the text (for example "ß" becomes "SS"), so the index skips
        // every unit that was inserted and the loop goes on after them.
        i += upper.size() - 1;
      } else {
        const QString upper = QString(result[i]).toUpper();
        result.replace(i, 1, upper);
        i += upper.size() - 1;
      }
      wordStart = false;
    }
  }
  return result;
}

QString ApplyCaseTag(const QString& text, const QString& pattern, CaseMode mode) {
  const QRegularExpression expression(pattern, QRegularExpression::DotMatchesEverythingOption);
  QString result;
  qsizetype kept = 0;
  QRegularExpressionMatchIterator matches = expression.globalMatch(text);
  while (matches.hasNext()) {
    const QRegularExpressionMatch match = matches.next();
    // `kept` marks the end of the previous match, so this appends the untouched text that lies
    // between that match and this one.
    result += QStringView(text).mid(kept, match.capturedStart(0) - kept);
    const QString group = match.captured(1);
    switch (mode) {
      case CaseMode::Upper: result += group.toUpper(); break;
      case CaseMode::Lower: result += group.toLower(); break;
      case CaseMode::Title: result += TitleCase(group); break;
    }
    kept = match.capturedEnd(0);
  }
  result += QStringView(text).mid(kept);
  return result;
}

QString applyCaseTags(const QString& text) {
  // With greedy groups, one match runs from the first opening tag to the last closing tag.
  // "[upcase]a[/upcase] b [upcase]c[/upcase]" therefore yields "A[/UPCASE] B [UPCASE]C", and the
  // later passes leave those upper-cased tags alone.
  QString result = ApplyCaseTag(text, QStringLiteral("\\[upcase\\](.+)\\[\\/upcase\\]"), CaseMode::Upper);
  result = ApplyCaseTag(result, QStringLiteral("\\[lowcase\\](.+)\\[\\/lowcase\\]"), CaseMode::Lower);
  return ApplyCaseTag(result, QStringLiteral("\\[ucfirst\\](.+)\\[\\/ucfirst\\]"), CaseMode::Title);
}

}  // namespace zorva
