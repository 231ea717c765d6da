#pragma once

#include <QString>
#include <vector>

#include "messages/text_style.h"

namespace zorva {

// One piece of a rendered line: text in a style of the view's table, or an
// emoticon picture (its code kept as the text).
struct RichRun {
  QString text;
  int style = 0;
  int picture = -1;  // 0 to 39 for an emoticon, -1 for text

  bool operator==(const RichRun&) const = default;
};

// Reads one line written in the formatting codes (\b \i \u, \cRRGGBB,
// \kRRGGBB, \f"font", \sNN, double backslashes) with its emoticon codes and
// link words, and returns its pieces in order; the styles they name are looked
// up in, or added to, `styles`. Malformed codes stay as plain text. A line that
// yields no piece (empty, or codes only) adds no paragraph.
std::vector<RichRun> renderRichLine(const QString& line, TextStyleTable& styles);

// A word shown as a link: it begins with a scheme, "www." or "ftp.", or it is
// an e-mail address.
bool isLinkWord(const QString& word);
// It holds "@" and its first "@" stands before its last ".".
bool isEmailAddress(const QString& word);
// What a click on a link from another user may open: web and mail addresses
// (with "mailto:" put in front of a bare e-mail address, "http://" in front of
// a "www."/"ftp." word); empty for every other scheme.
QString openableLinkAddress(const QString& linkText);

}  // namespace zorva
