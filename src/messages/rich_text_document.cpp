#include "messages/rich_text_document.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFont>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include "messages/rich_text_parser.h"

namespace zorva {

namespace {

QString pictureName(int index) { return QStringLiteral("emoticon:%1").arg(index); }

// Where a saved link points: web addresses without a scheme get "http://",
// e-mail addresses "mailto:"; other schemes stay as written.
QString linkAddress(const QString& text) {
  const QString openable = openableLinkAddress(text);
  return openable.isEmpty() ? text : openable;
}

QString htmlColour(quint32 rgb) { return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0')); }

QString cssOf(const TextStyle& s) {
  QString css = QStringLiteral("font-family:'%1'; font-size:%2pt; color:%3;")
                    .arg(s.font.toHtmlEscaped(), QString::number(s.size), htmlColour(s.colour));
  if (s.background) css += QStringLiteral(" background-color:%1;").arg(htmlColour(*s.background));
  if (s.bold) css += QStringLiteral(" font-weight:bold;");
  if (s.italic) css += QStringLiteral(" font-style:italic;");
  css += s.underline ? QStringLiteral(" text-decoration:underline;") : QStringLiteral(" text-decoration:none;");
  return css;
}

}  // namespace

RichTextDocument::RichTextDocument(std::vector<QImage> pictures)
    : document_(std::make_unique<QTextDocument>()), pictures_(std::move(pictures)) {
  document_->setUndoRedoEnabled(false);
  document_->setDefaultFont(QFont(QStringLiteral("Arial"), 10));
  for (size_t i = 0; i < pictures_.size(); ++i)
    if (!pictures_[i].isNull())
      document_->addResource(QTextDocument::ImageResource, QUrl(pictureName(static_cast<int>(i))), pictures_[i]);
}

RichTextDocument::~RichTextDocument() = default;

QString RichTextDocument::pictureFileName(int index) { return QStringLiteral("%1.png").arg(index); }

void RichTextDocument::beginMessage() {
  if (inMessage_) return;
  inMessage_ = true;
  if (!inBatch_) QTextCursor(document_.get()).beginEditBlock();
}

void RichTextDocument::endMessage() {
  if (inMessage_) {
    inMessage_ = false;
    if (!inBatch_) QTextCursor(document_.get()).endEditBlock();
  }
  styles_.dropUnused();
}

void RichTextDocument::beginBatch() {
  if (inBatch_) return;
  inBatch_ = true;
  if (!inMessage_) QTextCursor(document_.get()).beginEditBlock();
}

void RichTextDocument::endBatch() {
  if (!inBatch_) return;
  inBatch_ = false;
  if (!inMessage_) QTextCursor(document_.get()).endEditBlock();
}

QTextCharFormat RichTextDocument::formatOf(int style) {
  const TextStyle& s = styles_.at(style);
  const size_t index = static_cast<size_t>(style);
  if (index < formats_.size() && formats_[index].first == s) return formats_[index].second;
  QTextCharFormat f;
  f.setFontFamilies({s.font});
  f.setFontPointSize(s.size > 0 ? s.size : 1);
  f.setForeground(QColor::fromRgb(s.colour));
  if (s.background) f.setBackground(QColor::fromRgb(*s.background));
  f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
  f.setFontItalic(s.italic);
  f.setFontUnderline(s.underline);
  f.setProperty(kStyleProperty, style);
  if (formats_.size() <= index) formats_.resize(index + 1);
  formats_[index] = {s, f};
  return f;
}

void RichTextDocument::AddRichText(const QString& line) {
  const std::vector<RichRun> runs = renderRichLine(line, styles_);
  if (runs.empty()) return;
  QTextCursor cursor(document_.get());
  cursor.movePosition(QTextCursor::End);
  if (lines_ > 0) cursor.insertBlock();
  ++lines_;
  for (const RichRun& run : runs) {
    styles_.addUse(run.style);
    QTextCharFormat format = formatOf(run.style);
    const bool picture = run.picture >= 0 && run.picture < static_cast<int>(pictures_.size()) &&
                         !pictures_[static_cast<size_t>(run.picture)].isNull();
    if (picture) {
      QTextImageFormat image;
      image.merge(format);
      image.setName(pictureName(run.picture));
      image.setProperty(kCodeProperty, run.text);
      image.setVerticalAlignment(QTextCharFormat::AlignMiddle);
      cursor.insertImage(image);
    } else {
      if (styles_.at(run.style).link) {
        // One address for every link, so links share their format instead of
        // adding one per address; a click reads the link's text (linkTextAt).
        format.setAnchor(true);
        format.setAnchorHref(QStringLiteral("link"));
      }
      cursor.insertText(run.text, format);
    }
  }
}

void RichTextDocument::Clear() {
  const bool batch = inBatch_;
  endBatch();
  document_->clear();
  for (size_t i = 0; i < pictures_.size(); ++i)
    if (!pictures_[i].isNull())
      document_->addResource(QTextDocument::ImageResource, QUrl(pictureName(static_cast<int>(i))), pictures_[i]);
  lines_ = 0;
  styles_.forgetUses();
  styles_.dropUnused();
  if (batch) beginBatch();
}

QString RichTextDocument::toHtml(const QString& title, const QString& imagePrefix) const {
  QString html = QStringLiteral(
                     "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n</head>\n"
                     "<body style=\"font-family:'Arial'; font-size:10pt;\">\n")
                     .arg(title.toHtmlEscaped());
  for (QTextBlock block = document_->begin(); block.isValid(); block = block.next()) {
    if (lines_ == 0) break;
    html += QStringLiteral("<p style=\"margin:0; white-space:pre-wrap;\">");
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QTextCharFormat format = fragment.charFormat();
      const int style = format.property(kStyleProperty).toInt();
      if (format.isImageFormat()) {
        const QTextImageFormat image = format.toImageFormat();
        const int index = image.name().mid(image.name().indexOf(u':') + 1).toInt();
        const QString code = image.property(kCodeProperty).toString().toHtmlEscaped();
        // One image item per character of the fragment (adjacent equal pictures share a fragment).
        for (qsizetype k = 0; k < fragment.length(); ++k)
          html += QStringLiteral("<img src=\"%1%2\" alt=\"%3\" title=\"%3\">")
                      .arg(imagePrefix, pictureFileName(index), code);
        continue;
      }
      const QString text = fragment.text().toHtmlEscaped();
      const QString css = cssOf(styles_.at(style));
      if (format.isAnchor())
        html += QStringLiteral("<a href=\"%1\" style=\"%2\">%3</a>")
                    .arg(linkAddress(fragment.text()).toHtmlEscaped(), css, text);
      else
        html += QStringLiteral("<span style=\"%1\">%2</span>").arg(css, text);
    }
    html += QStringLiteral("</p>\n");
  }
  html += QStringLiteral("</body>\n</html>\n");
  return html;
}

QString RichTextDocument::linkTextAt(int position) const {
  for (int p : {position, position - 1}) {
    const QTextBlock block = document_->findBlock(p);
    for (auto it = block.begin(); block.isValid() && !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (p >= fragment.position() && p < fragment.position() + fragment.length() && fragment.charFormat().isAnchor())
        return fragment.text();
    }
  }
  return {};
}

bool RichTextDocument::writePictures(const QString& folder) const {
  QSet<int> used;
  for (QTextBlock block = document_->begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat()) {
        const QString name = it.fragment().charFormat().toImageFormat().name();
        used.insert(name.mid(name.indexOf(u':') + 1).toInt());
      }
  bool ok = true;
  for (int index : used) {
    QImage picture = pictures_[static_cast<size_t>(index)];
    // A picture drawn for a HiDPI screen is written at its size on the page.
    if (picture.devicePixelRatio() != 1.0)
      picture = picture.scaled(picture.deviceIndependentSize().toSize(), Qt::IgnoreAspectRatio,
                               Qt::SmoothTransformation);
    ok = picture.save(QDir(folder).filePath(pictureFileName(index)), "PNG") && ok;
  }
  return ok;
}

}  // namespace zorva
