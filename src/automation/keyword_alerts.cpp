/*
 * Splits the keyword setting into entries and finds the first entry that a chat line holds as
 * whole words, keeping the compiled patterns until the setting text changes.
 */
#include "automation/keyword_alerts.h"

namespace zorva {

namespace {

const QRegularExpression& blanks() {
  static const QRegularExpression runs(QStringLiteral("\\s+"));
  return runs;
}

}  // namespace

QStringList KeywordMatcher::entries(const QString& keywords) {
  QStringList result;
  // Commas are split before blanks are collapsed, so no keyword can contain a comma. Example: " a
  // , Foo   bar ,, " gives "a" and "Foo bar".
  for (const QString& piece : keywords.split(u',')) {
    const QStringList words = piece.split(blanks(), Qt::SkipEmptyParts);
    if (!words.isEmpty()) result.append(words.join(u' '));
  }
  return result;
}

QString KeywordMatcher::firstMatch(const QString& keywords, const QString& line) {
  // built_ covers the first call, when source_ is still empty and would otherwise equal an empty
  // keywords text, leaving no patterns built.
  if (!built_ || keywords != source_) {
    source_ = keywords;
    built_ = true;
    entries_.clear();
    for (const QString& keyword : entries(keywords)) {
      QStringList words = keyword.split(u' ');
      // Escaping makes punctuation in a keyword match literally instead of acting as pattern
      // syntax.
      for (QString& word : words) word = QRegularExpression::escape(word);
      // A whole word: no letter, digit or underscore right before or after it.
      const QString pattern = QStringLiteral("(?<!\\w)") + words.join(QStringLiteral("\\s+")) + QStringLiteral("(?!\\w)");
      entries_.push_back(Entry{keyword, QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption |
                                                                       QRegularExpression::UseUnicodePropertiesOption)});
    }
  }
  // Entries are tried in the order written, so an earlier entry wins even when a later one appears
  // earlier in the line.
  for (const Entry& entry : entries_)
    if (entry.pattern.match(line).hasMatch()) return entry.keyword;
  return QString();
}

}  // namespace zorva
