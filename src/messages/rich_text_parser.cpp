#include "messages/rich_text_parser.h"

#include <algorithm>

#include "messages/emoticon_table.h"

namespace zorva {

namespace {

const char* const kLinkStarts[] = {"http://", "ftp://",  "file://", "gopher://", "mailto:", "https://",
                                   "news:",   "telnet:", "wais:",   "www.",      "ftp."};

bool isSeparator(QChar c) {
  switch (c.unicode()) {
    case u' ':
    case u'"':
    case u'\'':
    case u'(':
    case u')':
    case u',':
    case u';':
    case u'<':
    case u'>':
    case 0x2018:
    case 0x2019:
    case 0x201C:
    case 0x201D: return true;
    default: return false;
  }
}

bool isHexDigit(QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

// Every pair of adjacent backslashes becomes one, pairs taken from the end.
QString unescapeBackslashes(const QString& piece) {
  QString out;
  out.reserve(piece.size());
  qsizetype i = piece.size() - 1;
  while (i >= 0) {
    if (piece[i] == u'\\' && i > 0 && piece[i - 1] == u'\\') {
      out.append(u'\\');
      i -= 2;
    } else {
      out.append(piece[i]);
      --i;
    }
  }
  std::reverse(out.begin(), out.end());
  return out;
}

enum class ParseState { Normal, AfterFontCode, InFontName, InColour, InSize };

class LineRenderer {
 public:
  LineRenderer(const QString& line, TextStyleTable& styles) : line_(line), styles_(styles) {}

  std::vector<RichRun> run() {
    const qsizetype n = line_.size();
    for (qsizetype i = 0; i < n; ++i) {
      if (i < start_) continue;  // part of a code already consumed
      const QChar c = line_[i];
      switch (state_) {
        case ParseState::Normal: normal(i, c); break;
        case ParseState::AfterFontCode: state_ = c == u'"' ? ParseState::InFontName : ParseState::Normal; break;
        case ParseState::InFontName:
          if (c == u'"') {
            flush(start_, codeStart_ - 1);
            TextStyle s = current();
            s.font = collected_;
            setStyle(s);
            state_ = ParseState::Normal;
            start_ = i + 1;
          } else {
            collected_.append(c);
          }
          break;
        case ParseState::InColour: colour(i, c); break;
        case ParseState::InSize: size(i, c); break;
      }
    }
    flush(start_, n - 1);
    return std::move(runs_);
  }

 private:
  const TextStyle& current() const { return styles_.at(style_); }
  void setStyle(const TextStyle& style) { style_ = styles_.findOrAdd(style); }

  void normal(qsizetype i, QChar c) {
    if (c == u'\\') {
      escape_ = !escape_;
      return;
    }
    const QChar lower = c.toLower();
    if (escape_ && (lower == u'b' || lower == u'i' || lower == u'u')) {
      flush(start_, i - 2);
      TextStyle s = current();
      if (lower == u'b') s.bold = !s.bold;
      if (lower == u'i') s.italic = !s.italic;
      if (lower == u'u') s.underline = !s.underline;
      setStyle(s);
      escape_ = false;
      start_ = i + 1;
      return;
    }
    if (escape_ && (lower == u'c' || lower == u'k' || lower == u'f' || lower == u's')) {
      escape_ = false;
      collected_.clear();
      codeStart_ = i - 1;
      colourKind_ = lower;
      state_ = lower == u'f' ? ParseState::AfterFontCode : lower == u's' ? ParseState::InSize : ParseState::InColour;
      return;
    }
    if (!escape_ && (lower == u'b' || lower == u'i' || lower == u'u')) return;  // plain text
    escape_ = false;
    if (const TEmoticonCode* entry = matchEmoticon(line_, i)) {
      flush(start_, i - 1);
      runs_.push_back(RichRun{entry->Code, style_, entry->ImageIndex});
      start_ = i + entry->Code.size();
    }
  }

  void colour(qsizetype i, QChar c) {
    if (!isHexDigit(c)) {
      state_ = ParseState::Normal;  // abandoned: the code stays as text
      return;
    }
    collected_.append(c);
    if (collected_.size() < 6) return;
    flush(start_, codeStart_ - 1);
    TextStyle s = current();
    const quint32 rgb = collected_.toUInt(nullptr, 16);
    if (colourKind_ == u'c')
      s.colour = rgb;
    else
      s.background = rgb;
    setStyle(s);
    state_ = ParseState::Normal;
    start_ = i + 1;
  }

  void size(qsizetype i, QChar c) {
    const bool digit = c >= u'0' && c <= u'9';
    if (digit) collected_.append(c);
    const bool last = i == line_.size() - 1;
    if (collected_.size() < 2 && !last && digit) return;
    state_ = ParseState::Normal;
    if (collected_.isEmpty()) return;
    flush(start_, codeStart_ - 1);
    TextStyle s = current();
    s.size = collected_.toInt();
    setStyle(s);
    // One digit and a character other than a blank: that character stays as
    // text (unless it ends the line); a blank after one digit is swallowed.
    start_ = (collected_.size() == 1 && c != u' ' && !last) ? i : i + 1;
  }

  void addText(const QString& text, int style) {
    if (text.isEmpty()) return;
    if (!runs_.empty() && runs_.back().picture < 0 && runs_.back().style == style) {
      runs_.back().text += text;
      return;
    }
    runs_.push_back(RichRun{text, style, -1});
  }

  void flush(qsizetype from, qsizetype to) {
    if (to < from) return;
    const QString piece = unescapeBackslashes(line_.mid(from, to - from + 1));
    int linkStyle = -1;
    qsizetype plainFrom = 0;
    qsizetype i = 0;
    while (i < piece.size()) {
      if (isSeparator(piece[i])) {
        ++i;
        continue;
      }
      qsizetype end = i;
      while (end < piece.size() && !isSeparator(piece[end])) ++end;
      const QString word = piece.mid(i, end - i);
      if (isLinkWord(word)) {
        addText(piece.mid(plainFrom, i - plainFrom), style_);
        if (linkStyle < 0) {
          TextStyle s = current();
          s.link = true;
          s.colour = 0x0000FF;
          s.hoverColour = 0xFFFFFF;
          s.hoverBackground = 0x0000FF;
          s.underline = true;
          linkStyle = styles_.findOrAdd(s);
        }
        addText(word, linkStyle);
        plainFrom = end;
      }
      i = end;
    }
    addText(piece.mid(plainFrom), style_);
  }

  const QString& line_;
  TextStyleTable& styles_;
  std::vector<RichRun> runs_;
  int style_ = 0;
  bool escape_ = false;
  ParseState state_ = ParseState::Normal;
  QString collected_;
  QChar colourKind_;
  qsizetype codeStart_ = 0;
  qsizetype start_ = 0;
};

}  // namespace

std::vector<RichRun> renderRichLine(const QString& line, TextStyleTable& styles) {
  return LineRenderer(line, styles).run();
}

bool isEmailAddress(const QString& word) {
  const qsizetype at = word.indexOf(u'@');
  return at >= 0 && at < word.lastIndexOf(u'.');
}

bool isLinkWord(const QString& word) {
  for (const char* start : kLinkStarts)
    if (word.startsWith(QLatin1String(start), Qt::CaseInsensitive)) return true;
  return isEmailAddress(word);
}

QString openableLinkAddress(const QString& linkText) {
  for (const char* scheme : {"http://", "https://", "ftp://", "mailto:"})
    if (linkText.startsWith(QLatin1String(scheme), Qt::CaseInsensitive)) return linkText;
  if (linkText.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) return QStringLiteral("http://") + linkText;
  if (linkText.startsWith(QLatin1String("ftp."), Qt::CaseInsensitive)) return QStringLiteral("ftp://") + linkText;
  if (!linkText.contains(u':') && isEmailAddress(linkText)) return QStringLiteral("mailto:") + linkText;
  return {};
}

}  // namespace zorva
