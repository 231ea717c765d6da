/*
 * Builds a frameless, always-on-top splash that shows the program icon, name and version above a
 * growing rich-text list of progress lines. A single-shot timer started in the constructor closes
 * it after closeAfterMs, and WA_DeleteOnClose then frees it. addLine appends to the list and
 * refits the window.
 */
#include "ui/splash_screen.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/pictures.h"
#include "shared/version.h"
#include "ui/fitted_size.h"

namespace zorva {

SplashScreen::SplashScreen(int closeAfterMs, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint),
      list_(new QLabel(this)),
      closeTimer_(new QTimer(this)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("splash"));
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(this);
  const QString icon = Pictures::address(QStringLiteral("Program"));
  // The icon address is HTML-escaped because it goes inside the img src attribute.
  title->setText(QStringLiteral("<table><tr><td><img src=\"%1\" width=48 height=48></td>"
                                "<td>&nbsp;<span style=\"font-size:20pt;font-weight:bold\">Zorva</span>"
                                "<br>&nbsp;version %2</td></tr></table>")
                     .arg(icon.toHtmlEscaped(), programVersion()));
  layout->addWidget(title);
  list_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  list_->setTextFormat(Qt::RichText);
  layout->addWidget(list_, 1);
  setStyleSheet(QStringLiteral("#splash { border: 1px solid palette(dark); }"));
  setFixedSizeToFit(*this, QSize(380, 220));
  closeTimer_->setSingleShot(true);
  connect(closeTimer_, &QTimer::timeout, this, &QWidget::close);
  closeTimer_->start(closeAfterMs);
}

void SplashScreen::addLine(const QString& richText) {
  lines_.append(richText);
  // The lines are joined with <br>, so each must be an HTML fragment; the window is refitted after
  // the label text changes.
  list_->setText(lines_.join(QStringLiteral("<br>")));
  setFixedSizeToFit(*this, QSize(380, 220));
}

}  // namespace zorva
