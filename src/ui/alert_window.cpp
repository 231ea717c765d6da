/*
 * AlertMessageView renders one message's HTML and supplies its pictures. AlertWindow keeps a list
 * of messages and an index to the current one, with buttons to page through it and delete from it.
 * popup places the window at the bottom right and starts two timers: fadeTimer_ raises the opacity
 * from kStartAlpha to opaque, and hideTimer_ hides the window after displayMs_. addMessage makes
 * each new message the current one.
 */
#include "ui/alert_window.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/pictures.h"
#include "ui/fitted_size.h"

namespace zorva {

void AlertMessageView::showMessage(const QString& html, const QImage& picture) {
  // The picture is set before setHtml, because laying out the HTML calls loadResource, which must
  // already see the new picture.
  picture_ = picture;
  setHtml(html);
}

QVariant AlertMessageView::loadResource(int type, const QUrl& name) {
  if (type != QTextDocument::ImageResource) return QTextBrowser::loadResource(type, name);
  const QString picture = name.toString();
  // "NICON" matches in any case. With no picture, an empty QVariant leaves the image out.
  if (picture.compare(QLatin1String("NICON"), Qt::CaseInsensitive) == 0)
    return picture_.isNull() ? QVariant() : QVariant(picture_);
  // Other names come from the program's own pictures.
  if (const std::optional<QPixmap> own = Pictures::find(picture, devicePixelRatio())) return QVariant(own->toImage());
  return QTextBrowser::loadResource(type, name);
}

AlertWindow::AlertWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("AlertWindow"));
  // The popup appears without taking focus from the window in use.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFont(QFont(QStringLiteral("Tahoma"), 8));

  view_ = new AlertMessageView(this);
  view_->setOpenLinks(false);
  view_->setFrameShape(QFrame::NoFrame);

  const auto button = [this](const QString& name, const QString& text, const QString& tip) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    return b;
  };
  previous_ = button(QStringLiteral("previousButton"), QStringLiteral("<"), tr("Previous message"));
  next_ = button(QStringLiteral("nextButton"), QStringLiteral(">"), tr("Next message"));
  delete_ = button(QStringLiteral("deleteButton"), tr("Delete"), tr("Delete this message"));
  close_ = button(QStringLiteral("closeButton"), QStringLiteral("\u00D7"), tr("Close"));
  counter_ = new QLabel(this);

  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(0, 0, 0, 0);
  bar->addWidget(previous_);
  bar->addWidget(counter_);
  bar->addWidget(next_);
  bar->addStretch();
  bar->addWidget(delete_);
  bar->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 4);
  layout->setSpacing(0);
  layout->addLayout(bar);
  layout->addWidget(view_, 1);

  setFixedSizeToFit(*this, QSize(300, 100));

  connect(previous_, &QToolButton::clicked, this, &AlertWindow::showPrevious);
  connect(next_, &QToolButton::clicked, this, &AlertWindow::showNext);
  connect(delete_, &QToolButton::clicked, this, &AlertWindow::deleteCurrentMessage);
  // Close only hides the window. The messages stay in the list.
  connect(close_, &QToolButton::clicked, this, &QWidget::hide);

  // Fifteen milliseconds between steps unless setFadeStepInterval changes it.
  fadeTimer_.setInterval(15);
  connect(&fadeTimer_, &QTimer::timeout, this, &AlertWindow::fadeStep);
  hideTimer_.setSingleShot(true);
  connect(&hideTimer_, &QTimer::timeout, this, &QWidget::hide);
  // With no message yet, current_ is -1: the view is empty and all three navigation buttons are
  // disabled.
  showCurrent();
}

void AlertWindow::addMessage(const QString& html, const QString& pictureFile) {
  messages_.push_back({html, pictureFile.isEmpty() ? QImage() : QImage(pictureFile)});
  // The new message becomes the current one even if the user was on an older one.
  current_ = int(messages_.size()) - 1;
  showCurrent();
}

void AlertWindow::popup() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen) {
    const QRect area = screen->availableGeometry();
    // right() is the last pixel column, hence the +1. On an area spanning x 0 to 1919, a 300-wide
    // window goes to x 1620 and ends at 1919.
    move(area.right() - width() + 1, area.bottom() - height() + 1);
  }
  // The fade starts at 180 and rises 2 per step, which takes 38 steps to reach 255, about 570 ms
  // at 15 ms.
  alpha_ = kStartAlpha;
  setWindowOpacity(alpha_ / 255.0);
  show();
  raise();
  fadeTimer_.start();
  // The display time counts from popup, not from the end of the fade. A second popup restarts it.
  hideTimer_.start(displayMs_);
}

void AlertWindow::fadeStep() {
  // The clamp turns the last step's 256 into 255 and then stops the timer.
  alpha_ = qMin(255, alpha_ + kAlphaStep);
  setWindowOpacity(alpha_ / 255.0);
  if (alpha_ >= 255) fadeTimer_.stop();
}

void AlertWindow::deleteCurrentMessage() {
  if (current_ < 0) return;
  messages_.erase(messages_.begin() + current_);
  // Deleting the last of three, at index 2, moves to index 1. Deleting the only message gives -1.
  current_ = qMin(current_, int(messages_.size()) - 1);
  showCurrent();
}

void AlertWindow::showPrevious() {
  // At the first message nothing changes, but the view is still refreshed.
  if (current_ > 0) --current_;
  showCurrent();
}

void AlertWindow::showNext() {
  if (current_ + 1 < int(messages_.size())) ++current_;
  showCurrent();
}

void AlertWindow::showCurrent() {
  if (current_ < 0) {
    view_->showMessage(QString(), QImage());
    counter_->clear();
  } else {
    view_->showMessage(messages_[size_t(current_)].html, messages_[size_t(current_)].picture);
    // The counter is 1-based, for example "2/5".
    counter_->setText(QStringLiteral("%1/%2").arg(current_ + 1).arg(messages_.size()));
  }
  previous_->setEnabled(current_ > 0);
  next_->setEnabled(current_ + 1 < int(messages_.size()));
  delete_->setEnabled(current_ >= 0);
}

}  // namespace zorva
