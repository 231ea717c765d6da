#include "ui/markup.h"

#include <QColor>

#include "shared/text_helpers.h"
#include "ui/pictures.h"

namespace zorva {

namespace {

// Every <img src="name"> with a picture's name (not an address) gets the
// picture's address. The markup is the program's own, so plain searching does.
QString resolvePictures(const QString& text) {
  static constexpr QLatin1StringView kOpen("<img src=\"");
  QString out;
  qsizetype last = 0;
  for (qsizetype at = text.indexOf(kOpen); at >= 0; at = text.indexOf(kOpen, at + 1)) {
    const qsizetype from = at + kOpen.size();
    const qsizetype quote = text.indexOf(u'"', from);
    if (quote < 0) break;
    if (quote + 1 >= text.size() || text[quote + 1] != u'>') continue;
    const QString name = text.mid(from, quote - from);
    const bool address = name.contains(u'/') || name.contains(u':');
    out += QStringView(text).mid(last, at - last);
    out += QStringLiteral("<img src=\"%1\">").arg(address ? name : Pictures::address(name).toHtmlEscaped());
    last = quote + 2;
    at = last - 1;
  }
  out += QStringView(text).mid(last);
  return out;
}

// Blanks outside tags become non-breaking, so a caption keeps to one line.
QString nonBreaking(const QString& markup) {
  QString out;
  bool inTag = false;
  for (QChar c : markup) {
    if (c == u'<') inTag = true;
    if (c == u'>') inTag = false;
    if (c == u' ' && !inTag) {
      out += QStringLiteral("&nbsp;");
    } else {
      out += c;
    }
  }
  return out;
}

// One paragraph's content with its indent, as a table: the text before the
// first <ind x="N"> goes into a cell N pixels wide, what follows up to the last
// </ind> into the second cell, and the rest after the table.
QString indentTable(const QString& content, const QString& cellAttributes) {
  static constexpr QLatin1StringView kOpen("<ind x=\"");
  static constexpr QLatin1StringView kClose("</ind>");
  const qsizetype close = content.lastIndexOf(kClose);
  if (close < 0) return content;
  for (qsizetype at = content.indexOf(kOpen); at >= 0 && at < close; at = content.indexOf(kOpen, at + 1)) {
    const qsizetype digits = at + kOpen.size();
    qsizetype end = digits;
    while (end < content.size() && content[end].isDigit() && content[end].unicode() < 128) ++end;
    if (end == digits || !QStringView(content).mid(end).startsWith(QLatin1StringView("\">"))) continue;
    const qsizetype inner = end + 2;
    if (inner > close) break;
    return QStringLiteral(
               "<table cellspacing=\"0\" cellpadding=\"0\"%1><tr><td width=\"%2\">%3</td><td>%4</td></tr></table>%5")
        .arg(cellAttributes, content.mid(digits, end - digits), nonBreaking(content.left(at)),
             content.mid(inner, close - inner), content.mid(close + kClose.size()));
  }
  return content;
}

}  // namespace

QColor liftColourForDarkBackground(QColor colour) {
  constexpr int kReadable = 160;  // the least lightness read well on a dark background
  if (colour.lightness() < kReadable) colour = QColor::fromHsl(colour.hslHue(), colour.hslSaturation(), kReadable);
  return colour;
}

namespace {
// The value of the first `attribute="..."` in `markup`, or empty.
QString attributeValue(const QString& markup, QLatin1StringView attribute) {
  const qsizetype start = markup.indexOf(attribute);
  if (start < 0) return QString();
  const qsizetype from = start + attribute.size();
  const qsizetype end = markup.indexOf(u'"', from);
  return end < 0 ? QString() : markup.mid(from, end - from);
}
}  // namespace

UserRowLook userRowLook(const QString& row) {
  UserRowLook look;
  look.teen = row.contains(QStringLiteral("bgcolor=\"clYellow\""));
  look.picture = attributeValue(row, QLatin1StringView("<img src=\""));
  look.colour = attributeValue(row, QLatin1StringView("<font color=\""));
  look.bold = row.contains(QLatin1StringView("<b>"));
  look.nickname = StripTags(row);
  return look;
}

QString markupToRichText(const QString& markup) {
  const QString text = resolvePictures(markup);
  // A whole paragraph: <p attributes>content</p>.
  static constexpr QLatin1StringView kEnd("</p>");
  const qsizetype open = text.startsWith(QLatin1StringView("<p")) ? text.indexOf(u'>') : -1;
  if (open < 0 || !text.endsWith(kEnd) || open + 1 > text.size() - kEnd.size()) return indentTable(text, QString());
  QString attributes = text.mid(2, open - 2);
  const bool teen = attributes.contains(QStringLiteral("bgcolor=\"clYellow\""));
  attributes.remove(QStringLiteral(" bgcolor=\"clYellow\""));
  const QString content = indentTable(text.mid(open + 1, text.size() - kEnd.size() - open - 1),
                                      teen ? QStringLiteral(" bgcolor=\"#ffff80\"") : QString());
  return QStringLiteral("<p%1>%2</p>").arg(attributes, content);
}

}  // namespace zorva
