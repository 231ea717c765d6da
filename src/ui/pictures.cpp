#include "ui/pictures.h"

#include <algorithm>
#include <iterator>

#include <QGuiApplication>
#include <QPair>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>
#include <QUrl>


namespace zorva {

namespace {

const QColor kMale(0x2a, 0x6f, 0xc9);
const QColor kFemale(0xd6, 0x4f, 0x9a);

constexpr int kSide = 16;  // the pictures' size in logical pixels

// A transparent canvas of the pictures' logical size with `ratio` device
// pixels to the logical one: painting on it in logical coordinates fills every
// device pixel, so a picture on a HiDPI screen is drawn, not scaled up.
QPixmap blank(qreal ratio) {
  QPixmap pixmap(QSize(kSide, kSide) * ratio);
  pixmap.setDevicePixelRatio(ratio);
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

QPixmap person(const QColor& colour, bool female, qreal ratio) {
  QPixmap pixmap = blank(ratio);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  drawPerson(p, colour, female);
  return pixmap;
}

QPixmap disconnected(qreal ratio) {
  QPixmap pixmap = blank(ratio);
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
QPixmap user(const QString& bits, qreal ratio) {
  QPixmap pixmap = blank(ratio);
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

QPixmap bot(bool punished, qreal ratio) {
  QPixmap pixmap = blank(ratio);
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

QPixmap status(const QString& name, qreal ratio) {
  QColor colour(0x2e, 0xa0, 0x3a);  // Online
  if (name == QStringLiteral("Away")) colour = QColor(0xe8, 0xb0, 0x10);
  if (name == QStringLiteral("Busy")) colour = QColor(0xd0, 0x30, 0x30);
  if (name == QStringLiteral("Privacy")) colour = QColor(0x80, 0x50, 0xc0);
  if (name == QStringLiteral("Invisible")) colour = QColor(0xa0, 0xa0, 0xa0);
  QPixmap pixmap = blank(ratio);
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
QPixmap pack(qreal ratio) {
  QPixmap pixmap = blank(ratio);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < 3; ++i) {
    p.setPen(QPen(QColor(0x50, 0x60, 0x80), 1));
    p.setBrush(QColor(0xf4 - i * 0x10, 0xe8 - i * 0x10, 0xb0));
    p.drawRoundedRect(QRectF(2 + i * 2, 2 + i * 2, 9, 11), 1.5, 1.5);
  }
  return pixmap;
}

// A microphone on its stand, for the microphone control button; a mid grey
// that shows on light and dark buttons alike.
QPixmap microphone(qreal ratio) {
  QPixmap pixmap = blank(ratio);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor body(0x98, 0xa2, 0xae);
  p.setPen(QPen(QColor(0x5a, 0x62, 0x6c), 1));
  p.setBrush(body);
  p.drawRoundedRect(QRectF(5.5, 1.5, 5, 8.5), 2.5, 2.5);
  p.setPen(QPen(body, 1.6, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(3.5, 4, 9, 8.5), 200 * 16, 140 * 16);
  p.drawLine(QPointF(8, 12.5), QPointF(8, 14.5));
  p.drawLine(QPointF(5, 14.5), QPointF(11, 14.5));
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

namespace {

// The program's sign, drawn into `area`: a teal disc with a white "Z", on a
// grid of 64 (the disc's radius 29, the letter's bars 7 high).
void drawProgramSign(QPainter& p, const QRectF& area) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(area.topLeft());
  p.scale(area.width() / 64.0, area.height() / 64.0);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(18, 128, 140));
  p.drawEllipse(QPointF(32, 32), 29, 29);
  static const QPointF letter[] = {{16, 16}, {49, 16}, {49, 23}, {46, 23}, {27, 42}, {49, 42},
                                   {49, 49}, {16, 49}, {16, 42}, {18, 42}, {37, 23}, {16, 23}};
  p.setBrush(Qt::white);
  p.drawPolygon(letter, int(std::size(letter)));
  p.restore();
}

QPixmap programSign(QSize pixels) {
  QPixmap pixmap(pixels);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  drawProgramSign(p, QRectF(QPointF(0, 0), QSizeF(pixels)));
  return pixmap;
}

// The program's icon drawn at whatever size is asked, so it is sharp on every
// screen and costs nothing until it is shown.
class ProgramIconEngine : public QIconEngine {
 public:
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    const int side = std::min(rect.width(), rect.height());
    drawProgramSign(*painter, QRectF(rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0,
                                     side, side));
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = std::min(size.width(), size.height());
    return programSign(QSize(side, side));
  }
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = std::min(size.width(), size.height());
    return QSize(side, side);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    // `size` is in device pixels already.
    QPixmap drawn = pixmap(size, mode, state);
    drawn.setDevicePixelRatio(scale);
    return drawn;
  }
  QIconEngine* clone() const override { return new ProgramIconEngine; }
  QString key() const override { return QStringLiteral("ZorvaProgramIcon"); }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    return {QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(64, 64), QSize(128, 128), QSize(256, 256)};
  }
};

}  // namespace

QIcon Pictures::programIcon() {
  static const QIcon icon(new ProgramIconEngine);
  return icon;
}

namespace {

std::optional<QPixmap> draw(const QString& name, qreal ratio) {
  if (isUserBits(name)) return user(name, ratio);
  if (name == QStringLiteral("b0") || name == QStringLiteral("b1")) return bot(name == QStringLiteral("b1"), ratio);
  if (name == QStringLiteral("Disconnected")) return disconnected(ratio);
  if (name == QStringLiteral("Pack")) return pack(ratio);
  if (name == QStringLiteral("Microphone")) return microphone(ratio);
  if (name == QStringLiteral("Male") || name == QStringLiteral("Female"))
    return person(name == QStringLiteral("Male") ? kMale : kFemale, name == QStringLiteral("Female"), ratio);
  static const QStringList statuses{QStringLiteral("Online"), QStringLiteral("Away"), QStringLiteral("Busy"),
                                    QStringLiteral("Privacy"), QStringLiteral("Invisible")};
  if (statuses.contains(name)) return status(name, ratio);
  return std::nullopt;
}

// The ratios a picture is drawn at for icons and files: ordinary screens and
// the usual HiDPI ones; between them Qt takes the next larger one.
constexpr int kRatios[] = {1, 2, 3};

}  // namespace

// Each picture is drawn once per ratio and kept for the life of the program:
// a QIcon made of a pixmap files its drawn sizes in Qt's pixmap cache under
// the pixmap's key, so a pixmap drawn anew for every redraw left one dead
// entry behind each time, and the cache grew with the length of the room
// session.
std::optional<QPixmap> Pictures::find(const QString& name, qreal ratio) {
  // Only the names of pictures are kept, so the store stays as small as the set of pictures.
  static QHash<QPair<QString, int>, QPixmap> drawn;
  ratio = std::clamp(ratio, 1.0, 8.0);
  const QPair<QString, int> key(name, qRound(ratio * 100));
  const auto found = drawn.constFind(key);
  if (found != drawn.constEnd()) return *found;
  std::optional<QPixmap> picture = draw(name, ratio);
  if (!picture && name == QLatin1StringView("Program")) {
    picture = programSign(QSize(qRound(48 * ratio), qRound(48 * ratio)));
    picture->setDevicePixelRatio(ratio);
  }
  if (picture) drawn.insert(key, *picture);
  return picture;
}

QPixmap Pictures::named(const QString& name, qreal ratio) {
  if (std::optional<QPixmap> picture = find(name, ratio)) return *picture;
  return *find(QStringLiteral("0000"), ratio);
}

QIcon Pictures::icon(const QString& name) {
  static QHash<QString, QIcon> icons;
  const QString known = find(name) ? name : QStringLiteral("0000");
  const auto found = icons.constFind(known);
  if (found != icons.constEnd()) return *found;
  QIcon icon;
  for (int ratio : kRatios) icon.addPixmap(named(known, ratio));
  icons.insert(known, icon);
  return icon;
}

QIcon Pictures::tab(TabPicture picture) {
  switch (picture) {
    case TabPicture::Male: return icon(QStringLiteral("Male"));
    case TabPicture::Female: return icon(QStringLiteral("Female"));
    case TabPicture::Disconnected: break;
  }
  return icon(QStringLiteral("Disconnected"));
}

QString Pictures::address(const QString& name) {
  static const QString scheme = QStringLiteral("zorva-picture");
  // Text documents ask the program for the addresses they do not hold
  // themselves; the pictures' addresses are answered from the drawn pictures.
  static const bool provided = [] {
    QTextDocument::setDefaultResourceProvider([](const QUrl& url) -> QVariant {
      if (url.scheme() != scheme) return {};
      // Drawn for the sharpest screen; the picture's pixel ratio keeps its
      // size in the text what it is on an ordinary screen.
      const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
      if (std::optional<QPixmap> picture = find(url.path(), ratio)) return picture->toImage();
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
