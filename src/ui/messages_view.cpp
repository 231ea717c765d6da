#include "ui/messages_view.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextObjectInterface>
#include <QUrl>

namespace zorva {

namespace {

// Lays a document out paragraph by paragraph as they are shown, and draws the
// pictures the document holds as resources, centred on the text's x-height
// when the picture's format asks for middle alignment.
class MessagesLayout : public QPlainTextDocumentLayout, public QTextObjectInterface {
  Q_OBJECT
  Q_INTERFACES(QTextObjectInterface)
 public:
  explicit MessagesLayout(QTextDocument* document) : QPlainTextDocumentLayout(document) {
    registerHandler(QTextFormat::ImageObject, this);
  }

  // Tells the view of the changes made since it last heard, once.
  void reportChanges() {
    if (!pending_) return;
    pending_ = false;
    Q_EMIT documentSizeChanged(documentSize());
    Q_EMIT update(QRectF(0., -document()->documentMargin(), 1000000000., 1000000000.));
  }

  QSizeF intrinsicSize(QTextDocument* document, int, const QTextFormat& format) override {
    const QImage picture = pictureOf(document, format);
    return picture.isNull() ? QSizeF() : picture.deviceIndependentSize();
  }

  void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int,
                  const QTextFormat& format) override {
    const QImage picture = pictureOf(document, format);
    if (!picture.isNull()) painter->drawImage(rect, picture);
  }

 protected:
  // The view hears of appended text once per turn of the event loop instead
  // of once per message: hearing of it makes the view measure the newest
  // paragraphs for its scroll range, which would cost each message a layout.
  void documentChanged(int from, int charsRemoved, int charsAdded) override {
    const bool blocked = blockSignals(true);
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    blockSignals(blocked);
    if (!pending_) {
      pending_ = true;
      QMetaObject::invokeMethod(this, &MessagesLayout::reportChanges, Qt::QueuedConnection);
    }
  }

  void resizeInlineObject(QTextInlineObject item, int position, const QTextFormat& format) override {
    const QSizeF size = intrinsicSize(document(), position, format);
    item.setWidth(size.width());
    const QTextCharFormat chars = format.toCharFormat();
    if (chars.verticalAlignment() == QTextCharFormat::AlignMiddle) {
      // The picture's middle at half the x-height above the baseline.
      const qreal ascent = (size.height() + QFontMetricsF(chars.font()).xHeight()) / 2;
      item.setAscent(ascent);
      item.setDescent(size.height() - ascent);
    } else {
      item.setAscent(size.height());
      item.setDescent(0);
    }
  }

 private:
  static QImage pictureOf(QTextDocument* document, const QTextFormat& format) {
    return document->resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name())).value<QImage>();
  }

  bool pending_ = false;
};

}  // namespace

MessagesView::MessagesView(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setTextInteractionFlags(Qt::TextBrowserInteraction);
  setMouseTracking(true);
}

MessagesView::~MessagesView() { showDocument(nullptr); }

void MessagesView::leaveDocument() {
  // The layout made for this view remembers the view: once the view has let
  // go of the document, the document gets a fresh layout, made when next asked for.
  if (shown_ && qobject_cast<MessagesLayout*>(shown_->documentLayout())) shown_->setDocumentLayout(nullptr);
  shown_ = nullptr;
}

void MessagesView::showDocument(QTextDocument* document) {
  if (document == shown_ && document) return;
  setDocument(nullptr);
  leaveDocument();
  if (!document) return;
  document->setDocumentLayout(new MessagesLayout(document));
  shown_ = document;
  setDocument(document);
  setReadOnly(true);
  setTextInteractionFlags(Qt::TextBrowserInteraction);
}

void MessagesView::showNewest() {
  // The scroll range first takes in the text appended since the view last heard of it.
  if (shown_)
    if (auto* layout = qobject_cast<MessagesLayout*>(shown_->documentLayout())) layout->reportChanges();
  QScrollBar* bar = verticalScrollBar();
  bar->setValue(bar->maximum());
}

bool MessagesView::viewportEvent(QEvent* event) {
  // Text appended since the view last heard of it is taken in before painting,
  // so a paint never shows (and lays out) a place the view is about to leave.
  if (event->type() == QEvent::Paint && shown_)
    if (auto* layout = qobject_cast<MessagesLayout*>(shown_->documentLayout())) layout->reportChanges();
  return QPlainTextEdit::viewportEvent(event);
}

void MessagesView::mousePressEvent(QMouseEvent* event) {
  pressedLink_ = event->button() == Qt::LeftButton ? anchorAt(event->position().toPoint()) : QString();
  pressedAt_ = cursorForPosition(event->position().toPoint()).position();
  QPlainTextEdit::mousePressEvent(event);
}

void MessagesView::mouseMoveEvent(QMouseEvent* event) {
  QPlainTextEdit::mouseMoveEvent(event);
  viewport()->setCursor(anchorAt(event->position().toPoint()).isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void MessagesView::mouseReleaseEvent(QMouseEvent* event) {
  QPlainTextEdit::mouseReleaseEvent(event);
  const QPoint at = event->position().toPoint();
  const QString pressed = std::exchange(pressedLink_, QString());
  // A drag from the link to another character is no click.
  const int position = cursorForPosition(at).position();
  if (event->button() != Qt::LeftButton || pressed.isEmpty() || position != pressedAt_) return;
  if (anchorAt(at) == pressed) Q_EMIT linkClicked(position);
}

}  // namespace zorva

#include "messages_view.moc"
