#pragma once

#include <QImage>
#include <QString>
#include <QTextCharFormat>
#include <memory>
#include <vector>

#include "messages/text_style.h"

class QTextDocument;

namespace zorva {

// The text of one messages view (Global or Private): a rich-text document the
// window shows, the view's style table and the emoticon pictures. Lines are
// added in the formatting codes; each non-empty line is one paragraph.
class RichTextDocument {
 public:
  // `pictures` holds the 40 emoticon pictures; a null picture is shown as its
  // code in text.
  explicit RichTextDocument(std::vector<QImage> pictures);
  ~RichTextDocument();

  QTextDocument* document() const { return document_.get(); }
  const TextStyleTable& styles() const { return styles_; }

  // Adds one line written in the formatting codes.
  void AddRichText(const QString& line);
  // A message's lines are added between these two: the views lay the text out
  // once per message. After each message the styles nothing shows any longer
  // are deleted.
  void beginMessage();
  void endMessage();
  // Messages added between these two are laid out together once, at
  // endBatch, instead of one by one: a view that is shown lays out each
  // change to its document at once. The text is in the document already
  // while the batch is open. Calls do not nest: a second beginBatch is ignored.
  void beginBatch();
  void endBatch();
  bool inBatch() const { return inBatch_; }
  // Empties the view.
  void Clear();
  // The paragraphs held.
  int lineCount() const { return lines_; }

  // The view as an HTML document with `title`; each picture is written once
  // into `imagesFolder` and referenced as `imagePrefix` + its file name.
  QString toHtml(const QString& title, const QString& imagePrefix) const;
  // The text of the link at a document position (or just before it), or empty.
  QString linkTextAt(int position) const;
  // Writes the pictures the view shows into `folder`; false when one fails.
  bool writePictures(const QString& folder) const;

  // The property of a picture's format that keeps its code, and of a text
  // format that keeps its style index.
  static constexpr int kCodeProperty = QTextFormat::UserProperty + 1;
  static constexpr int kStyleProperty = QTextFormat::UserProperty + 2;
  // The file name a picture is saved under.
  static QString pictureFileName(int index);

 private:
  QTextCharFormat formatOf(int style);

  std::unique_ptr<QTextDocument> document_;
  TextStyleTable styles_;
  std::vector<QImage> pictures_;
  // The text format made for each style index, kept with the style it was made from.
  std::vector<std::pair<TextStyle, QTextCharFormat>> formats_;
  int lines_ = 0;
  bool inMessage_ = false;
  bool inBatch_ = false;
};

}  // namespace zorva
