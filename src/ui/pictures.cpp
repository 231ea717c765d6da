#include "ui/pictures.h"

#include <QDir>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>
#include <QUrl>

#include "settings/data_folders.h"

namespace zorva {

namespace {

const QColor kMale(0x2a, 0x6f, 0xc9);
const QColor kFemale(0xd6, 0x4f, 0x9a);

QPixmap blank() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

void drawPerson(QPainter& p, const QColor& colour, bool female) {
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
}

QPixmap person(const QColor& colour, bool female) {
  QPixmap pixmap = blank();
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  drawPerson(p, colour, female);
  return pixmap;
}

QPixmap disconnected() {
  QPixmap pixmap = blank();
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x90, 0x90, 0x90), 2));
  p.drawEllipse(QRectF(2, 2, 12, 12));
  p.setPen(QPen(QColor(0xc0, 0x30, 0x30), 2));
  p.drawLine(QPointF(4, 12), QPointF(12, 4));
  return pixmap;
}

// A user: female or male; a lock for privacy; a red bar for a blocked
// microphone or a punishment; a small camera for a picture.
QPixmap user(const QString& bits) {
  QPixmap pixmap = blank();
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const bool female = bits[0] == u'1';
  drawPerson(p, female ? kFemale : kMale, female);
  if (bits[1] == u'1') {  // privacy: a small padlock
    p.setBrush(QColor(0xe0, 0xa0, 0x00));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(0, 10, 5, 5));
    p.setPen(QPen(QColor(0xe0, 0xa0, 0x00), 1));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(0.5, 7.5, 4, 5), 0, 180 * 16);
  }
  if (bits[2] == u'1') {  // blocked or punished
    p.setPen(QPen(QColor(0xd0, 0x20, 0x20), 2));
    p.drawLine(QPointF(2, 14), QPointF(14, 2));
  }
  if (bits[3] == u'1') {  // picture
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x30, 0x30, 0x30));
    p.drawRoundedRect(QRectF(10, 10, 6, 5), 1, 1);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(11.8, 11.2, 2.6, 2.6));
  }
  return pixmap;
}

QPixmap bot(bool punished) {
  QPixmap pixmap = blank();
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor body = punished ? QColor(0x99, 0x99, 0x99) : QColor(0x40, 0x90, 0x60);
  p.setPen(Qt::NoPen);
  p.setBrush(body);
  p.drawRoundedRect(QRectF(2, 4, 12, 10), 2, 2);
  p.drawRect(QRectF(7.2, 1, 1.6, 3));
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(4, 7, 3, 3));
  p.drawEllipse(QRectF(9, 7, 3, 3));
  return pixmap;
}

QPixmap status(const QString& name) {
  QColor colour(0x2e, 0xa0, 0x3a);  // Online
  if (name == QStringLiteral("Away")) colour = QColor(0xe8, 0xb0, 0x10);
  if (name == QStringLiteral("Busy")) colour = QColor(0xd0, 0x30, 0x30);
  if (name == QStringLiteral("Privacy")) colour = QColor(0x80, 0x50, 0xc0);
  if (name == QStringLiteral("Invisible")) colour = QColor(0xa0, 0xa0, 0xa0);
  QPixmap pixmap = blank();
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(colour.darker(130), 1));
  p.setBrush(colour);
  p.drawEllipse(QRectF(2, 2, 12, 12));
  if (name == QStringLiteral("Busy")) {
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(QPointF(5, 8), QPointF(11, 8));
  }
  return pixmap;
}

// A pack of reasons: a small stack of cards.
QPixmap pack() {
  QPixmap pixmap = blank();
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < 3; ++i) {
    p.setPen(QPen(QColor(0x50, 0x60, 0x80), 1));
    p.setBrush(QColor(0xf4 - i * 0x10, 0xe8 - i * 0x10, 0xb0));
    p.drawRoundedRect(QRectF(2 + i * 2, 2 + i * 2, 9, 11), 1.5, 1.5);
  }
  return pixmap;
}

bool isUserBits(const QString& name) {
  if (name.size() != 4) return false;
  for (QChar c : name) {
    if (c != u'0' && c != u'1') return false;
  }
  return true;
}

}  // namespace

// Each picture is drawn once and kept for the life of the program: a QIcon
// made of a pixmap files its drawn sizes in Qt's pixmap cache under the
// pixmap's key, so a pixmap drawn anew for every redraw left one dead entry
// behind each time, and the cache grew with the length of the room session.
namespace {

// "icon.png" in the program's folder, read once. Read as a PNG: an image
// reader left to probe the file's format loads every image format plug-in.
const QImage& programIconImage() {
  static const QImage image = [] {
    QImageReader png(programFolder() + QStringLiteral("/icon.png"), "png");
    png.setAutoDetectImageFormat(false);
    return png.read();
  }();
  return image;
}

}  // namespace

QIcon Pictures::programIcon() {
  static const QIcon icon = programIconImage().isNull() ? QIcon(programFolder() + QStringLiteral("/icon.png"))
                                                        : QIcon(QPixmap::fromImage(programIconImage()));
  return icon;
}

QIcon Pictures::tab(TabPicture picture) {
  static const QIcon male(person(kMale, false));
  static const QIcon female(person(kFemale, true));
  static const QIcon off(*find(QStringLiteral("Disconnected")));
  switch (picture) {
    case TabPicture::Male: return male;
    case TabPicture::Female: return female;
    case TabPicture::Disconnected: break;
  }
  return off;
}

namespace {
std::optional<QPixmap> draw(const QString& name) {
  if (isUserBits(name)) return user(name);
  if (name == QStringLiteral("b0") || name == QStringLiteral("b1")) return bot(name == QStringLiteral("b1"));
  if (name == QStringLiteral("Disconnected")) return disconnected();
  if (name == QStringLiteral("Pack")) return pack();
  static const QStringList statuses{QStringLiteral("Online"), QStringLiteral("Away"), QStringLiteral("Busy"),
                                    QStringLiteral("Privacy"), QStringLiteral("Invisible")};
  if (statuses.contains(name)) return status(name);
  return std::nullopt;
}
}  // namespace

std::optional<QPixmap> Pictures::find(const QString& name) {
  // Only the names of pictures are kept, so the store stays as small as the set of pictures.
  static QHash<QString, QPixmap> drawn;
  const auto found = drawn.constFind(name);
  if (found != drawn.constEnd()) return *found;
  std::optional<QPixmap> picture = draw(name);
  if (!picture && name == QLatin1StringView("Program") && !programIconImage().isNull())
    picture = QPixmap::fromImage(programIconImage());
  if (picture) drawn.insert(name, *picture);
  return picture;
}

QPixmap Pictures::named(const QString& name) {
  if (std::optional<QPixmap> picture = find(name)) return *picture;
  return *find(QStringLiteral("0000"));
}

QString Pictures::address(const QString& name) {
  static const QString scheme = QStringLiteral("zorva-picture");
  // Text documents ask the program for the addresses they do not hold
  // themselves; the pictures' addresses are answered from the drawn pictures.
  static const bool provided = [] {
    QTextDocument::setDefaultResourceProvider([](const QUrl& url) -> QVariant {
      if (url.scheme() != scheme) return {};
      if (std::optional<QPixmap> picture = find(url.path())) return picture->toImage();
      return {};
    });
    return true;
  }();
  Q_UNUSED(provided);
  QUrl url;
  url.setScheme(scheme);
  url.setPath(name);
  return url.toString(QUrl::FullyEncoded);
}

}  // namespace zorva
