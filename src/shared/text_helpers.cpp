/*
 * Small text utilities shared across the program: trimming blank and control characters, splitting
 * on a set of separator characters, stripping tags, rough address and digit checks, and numeric
 * character references for characters above code 255.
 */
#include "shared/text_helpers.h"

namespace zorva {

namespace {
// Code 32, the blank, and every control character below it are trimmed.
bool isTrimmed(QChar c) { return c.unicode() < 33; }
}  // namespace

QString trimText(const QString& text) { return trimRightText(trimLeftText(text)); }

QString trimLeftText(const QString& text) {
  qsizetype start = 0;
  while (start < text.size() && isTrimmed(text[start])) ++start;
  return text.mid(start);
}

QString trimRightText(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && isTrimmed(text[end - 1])) --end;
  return text.left(end);
}

void SplitTokens(const QString& text, QStringList& list, bool clear, QStringView separatorChars) {
  if (clear) list.clear();
  qsizetype runStart = -1;
  // The loop goes one step past the last character and treats the end as a separator, so a final
  // run is still appended; "a,,b" with "," gives "a" and "b".
  for (qsizetype i = 0; i <= text.size(); ++i) {
    const bool separator = i == text.size() || separatorChars.contains(text[i]);
    if (separator) {
      if (runStart >= 0) list.append(text.mid(runStart, i - runStart));
      runStart = -1;
    } else if (runStart < 0) {
      runStart = i;
    }
  }
}

QStringList SplitTokens(const QString& text, QStringView separatorChars) {
  QStringList list;
  SplitTokens(text, list, true, separatorChars);
  return list;
}

QString StripTags(const QString& text) {
  QString out;
  out.reserve(text.size());
  qsizetype i = 0;
  while (i < text.size()) {
    if (text[i] == u'<') {
      // A "<" with no ">" after it ends tag stripping, and the rest of the text is copied
      // unchanged.
      const qsizetype close = text.indexOf(u'>', i + 1);
      if (close < 0) {
        out += QStringView(text).mid(i);
        break;
      }
      i = close + 1;
      continue;
    }
    out += text[i];
    ++i;
  }
  return out;
}

bool IsIpAddress(const QString& text) {
  const QString trimmed = trimText(text);
  if (trimmed.size() > 255) return false;
  // Only the dots are counted, so any text with three dots passes, such as "a.b.c.d".
  return trimmed.count(u'.') >= 3;
}

bool IsDigits(const QString& text) {
  for (QChar c : text) {
    if (c < u'0' || c > u'9') return false;
  }
  return true;
}

QString EncodeEntities(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t code = text[i].unicode();
    // A lone surrogate is not combined; its code is above 255, so it is written as its own
    // reference.
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      code = QChar::surrogateToUcs4(text[i], text[i + 1]);
      ++i;
    }
    // "é" (233) is kept as it is, while "€" (8364) becomes "&#8364;".
    if (code > 255) {
      out += QStringLiteral("&#") + QString::number(quint32(code)) + u';';
    } else {
      out += QChar(char16_t(code));
    }
  }
  return out;
}

}  // namespace zorva
