#include "ui/markup.h"

#include <QColor>
#include <QRegularExpression>

#include "shared/text_helpers.h"
#include "ui/pictures.h"

namespace zorva {

namespace {

QString resolvePictures(QString text) {
  static const QRegularExpression picture(QStringLiteral("<img src=\"([^\"]*)\">"));
  QString out;
  qsizetype last = 0;
  for (const QRegularExpressionMatch& m : picture.globalMatch(text)) {
    out += QStringView(text).mid(last, m.capturedStart() - last);
    const QString name = m.captured(1);
    const bool address = name.contains(u'/') || name.contains(u':');
    out += QStringLiteral("<img src=\"%1\">").arg(address ? name : Pictures::address(name).toHtmlEscaped());
    last = m.capturedEnd();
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

// One paragraph's content with its indent, as a table.
QString indentTable(const QString& content, const QString& cellAttributes) {
  static const QRegularExpression indent(QStringLiteral("^(.*?)<ind x=\"(\\d+)\">(.*)</ind>(.*)$"),
                                         QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpressionMatch m = indent.match(content);
  if (!m.hasMatch()) return content;
  return QStringLiteral(
             "<table cellspacing=\"0\" cellpadding=\"0\"%1><tr><td width=\"%2\">%3</td><td>%4</td></tr></table>%5")
      .arg(cellAttributes, m.captured(2), nonBreaking(m.captured(1)), m.captured(3), m.captured(4));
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
  static const QRegularExpression paragraph(QStringLiteral("^<p([^>]*)>(.*)</p>$"),
                                            QRegularExpression::DotMatchesEverythingOption);
  QString text = resolvePictures(markup);
  const QRegularExpressionMatch m = paragraph.match(text);
  if (!m.hasMatch()) return indentTable(text, QString());
  QString attributes = m.captured(1);
  const bool teen = attributes.contains(QStringLiteral("bgcolor=\"clYellow\""));
  attributes.remove(QStringLiteral(" bgcolor=\"clYellow\""));
  const QString content = indentTable(m.captured(2), teen ? QStringLiteral(" bgcolor=\"#ffff80\"") : QString());
  return QStringLiteral("<p%1>%2</p>").arg(attributes, content);
}

}  // namespace zorva
