#pragma once

#include <QPlainTextEdit>
#include <QPointer>
#include <QString>

class QTextDocument;

namespace zorva {

// A read-only view of a messages document (formatted text, emoticon pictures
// and links). Appending to the document costs the view nothing until the new
// paragraphs come into sight: only the paragraphs on screen are laid out,
// however long the document grows. A click on a link reports the document
// position clicked.
class MessagesView : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit MessagesView(QWidget* parent = nullptr);
  ~MessagesView() override;

  // Shows `document`, which stays its owner's; the document is given a layout
  // that lays out what is shown and draws its pictures.
  void showDocument(QTextDocument* document);
  // Scrolls to the newest paragraph, including paragraphs just appended
  // (which the view otherwise takes into its scroll range once per turn of
  // the event loop, or before it paints).
  void showNewest();

 Q_SIGNALS:
  // A link was clicked (pressed and released at the same place on a link).
  void linkClicked(int position);

 protected:
  bool viewportEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void leaveDocument();

  QPointer<QTextDocument> shown_;
  QString pressedLink_;
  int pressedAt_ = -1;
};

}  // namespace zorva
