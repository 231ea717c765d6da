#include "ui/pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace zorva {

namespace {

QPixmap person(const QColor& colour, bool female) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawEllipse(QRectF(5, 1, 6, 6));
  QPainterPath body;
  if (female) {
    body.moveTo(8, 7.5);
    body.lineTo(13, 15);
    body.lineTo(3, 15);
  } else {
    body.addRoundedRect(QRectF(3.5, 8, 9, 7), 3, 3);
  }
  p.drawPath(body);
  return pixmap;
}

QPixmap disconnected() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x90, 0x90, 0x90), 2));
  p.drawEllipse(QRectF(2, 2, 12, 12));
  p.setPen(QPen(QColor(0xc0, 0x30, 0x30), 2));
  p.drawLine(QPointF(4, 12), QPointF(12, 4));
  return pixmap;
}

}  // namespace

QIcon Pictures::tab(TabPicture picture) {
  switch (picture) {
    case TabPicture::Male: return QIcon(person(QColor(0x2a, 0x6f, 0xc9), false));
    case TabPicture::Female: return QIcon(person(QColor(0xd6, 0x4f, 0x9a), true));
    case TabPicture::Disconnected: break;
  }
  return QIcon(disconnected());
}

}  // namespace zorva
