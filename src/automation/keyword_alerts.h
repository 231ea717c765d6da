#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <vector>

namespace zorva {

// The keywords of the setting `keywords`: entries separated by commas, each
// matched as whole words without regard to case. An entry of several words
// matches when its words follow each other separated by any run of blanks.
class KeywordMatcher {
 public:
  // The entries of a `keywords` text: trimmed, inner runs of blanks made one
  // blank, empty entries dropped, in the order written.
  static QStringList entries(const QString& keywords);

  // The first entry of `keywords` (in the order written) that the line holds,
  // or an empty text when none does. The patterns are made again only when
  // `keywords` differs from the text of the previous call.
  QString firstMatch(const QString& keywords, const QString& line);

 private:
  struct Entry {
    QString keyword;
    QRegularExpression pattern;
  };
  QString source_;
  bool built_ = false;
  std::vector<Entry> entries_;
};

}  // namespace zorva
