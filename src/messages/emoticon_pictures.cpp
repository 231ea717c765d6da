/*
 * Draws the program's emoticon pictures with QPainter, installs them as bitmap files and reads
 * them back. Small helpers draw a face, eyes, mouths, lines, a heart and a star in 19 by 19
 * logical coordinates, and drawPicture combines them for each index. installEmoticonPictures
 * writes only the numbered .bmp files that are missing, through bmpFileBytes. loadEmoticonPictures
 * reads each file back. When the screen ratio is above 1 and a file still matches the ratio-1
 * drawing, it swaps in a drawing made at that ratio.
 */
#include "messages/emoticon_pictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>

#include "messages/bmp_file.h"
#include "messages/emoticon_table.h"

namespace zorva {

Q_DECLARE_LOGGING_CATEGORY(lcMessages)

namespace {

// The side of every picture in logical pixels. The helpers below draw in these units, and the
// device pixel ratio set on the image scales them.
constexpr int kSide = 19;

const QColor kYellow(255, 214, 0);
const QColor kInk(60, 40, 0);

// A filled circle with a 1-pixel ink outline inside the 19-pixel square. Most face pictures start
// with it, and some pass another fill colour.
void face(QPainter& p, const QColor& fill = kYellow) {
  p.setPen(QPen(kInk, 1));
  p.setBrush(fill);
  p.drawEllipse(QRectF(1.5, 1.5, 15.5, 15.5));
}

// Draws two small ink ovals, or, when winking, replaces the right one with a short line. The brush
// is left set to ink, so callers that fill something afterwards set their own brush.
void eyes(QPainter& p, bool wink = false) {
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawEllipse(QRectF(5.5, 5.5, 2, 3));
  if (wink) {
    p.setPen(QPen(kInk, 1.2));
    p.drawLine(QPointF(10.5, 7), QPointF(13.5, 7));
  } else {
    p.drawEllipse(QRectF(11, 5.5, 2, 3));
  }
}

// Draws 140 degrees of an ellipse whose box is centred at x 9.25. A smile takes the arc from 200
// degrees in a box at y 7, which is the lower side. A frown takes the arc from 20 degrees in a box
// at y 11.5, the upper side. Qt counts angles in sixteenths of a degree.
void mouthArc(QPainter& p, bool smile, double width = 8) {
  p.setPen(QPen(kInk, 1.3));
  p.setBrush(Qt::NoBrush);
  // With width 5, the box spans x 6.75 to 11.75.
  const QRectF box(9.25 - width / 2, smile ? 7 : 11.5, width, smile ? 6 : 5);
  p.drawArc(box, smile ? 200 * 16 : 20 * 16, 140 * 16);
}

// Round caps give the short strokes rounded ends; the default is ink at a width of 1.3.
void line(QPainter& p, double x1, double y1, double x2, double y2, const QColor& c = kInk, double w = 1.3) {
  p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

// The path is four cubic curves: from the bottom point (9.5, 16) up the left lobe, down into the
// dip at (9.5, 6), then over the right lobe and back to the bottom. A broken heart adds a white
// zigzag down the middle.
void heart(QPainter& p, const QColor& c, bool broken) {
  QPainterPath path;
  path.moveTo(9.5, 16);
  path.cubicTo(1, 10, 1, 3, 5.5, 3);
  path.cubicTo(7.5, 3, 9.5, 5, 9.5, 6);
  path.cubicTo(9.5, 5, 11.5, 3, 13.5, 3);
  path.cubicTo(18, 3, 18, 10, 9.5, 16);
  p.setPen(QPen(c.darker(150), 1));
  p.setBrush(c);
  p.drawPath(path);
  if (broken) {
    p.setPen(QPen(Qt::white, 1.5));
    p.drawPolyline(QPolygonF({QPointF(9.5, 5.5), QPointF(8, 9), QPointF(11, 11), QPointF(9, 15)}));
  }
}

// Ten points alternate between radius 8 and radius 3.5 around (9.5, 9.5). They are 36 degrees
// apart, starting straight up at -90 degrees.
void star(QPainter& p, const QColor& c) {
  QPolygonF points;
  for (int k = 0; k < 10; ++k) {
    const double r = k % 2 ? 3.5 : 8;
    const double a = -M_PI / 2 + k * M_PI / 5;
    points << QPointF(9.5 + r * std::cos(a), 9.5 + r * std::sin(a));
  }
  p.setPen(QPen(c.darker(150), 1));
  p.setBrush(c);
  p.drawPolygon(points);
}

// The pictures are drawn one per line of the table below, easier to read as a table.
// clang-format off
void drawPicture(QPainter& p, int index) {
  // The picture at index i is the one installed as "i.bmp". An index with no case leaves the white
  // background as it is. Each case sets its own pen and brush, because the helpers leave theirs
  // changed.
  switch (index) {
    case 0: face(p); eyes(p); mouthArc(p, true); break;                            // :)
    case 1: face(p); eyes(p); mouthArc(p, false); break;                           // :(
    case 2: face(p); eyes(p); line(p, 6, 12.5, 13, 12.5); break;                   // :|
    case 3: face(p); eyes(p); line(p, 6, 11.5, 13, 11.5);                          // :P
      // The tongue is drawn after the mouth line, so it covers part of that line.
      p.setPen(Qt::NoPen); p.setBrush(QColor(230, 60, 80)); p.drawEllipse(QRectF(8, 11.5, 4, 4)); break;
    case 4: face(p); eyes(p); p.setPen(QPen(kInk, 1)); p.setBrush(QColor(120, 20, 20));   // :D
      // A chord from 180 degrees over 180 degrees fills the lower half of the ellipse, which makes
      // an open mouth.
      p.drawChord(QRectF(5, 7, 9, 8), 180 * 16, 180 * 16); break;
    case 5: face(p); eyes(p); line(p, 6, 13.5, 13, 11); break;                     // :/
    case 6: face(p); eyes(p); p.setPen(QPen(kInk, 1.2)); p.setBrush(QColor(120, 20, 20));  // :o
      p.drawEllipse(QRectF(7.5, 10.5, 4, 4.5)); break;
    case 7: face(p); eyes(p, true); mouthArc(p, true); break;                      // ;)
    case 8: face(p); eyes(p); mouthArc(p, false);                                  // :'(
      p.setPen(Qt::NoPen); p.setBrush(QColor(60, 150, 255)); p.drawEllipse(QRectF(4.5, 9, 2.5, 4)); break;
    case 9: face(p, QColor(235, 70, 40)); eyes(p); mouthArc(p, false);             // :@
      line(p, 4.5, 4, 8, 5.5); line(p, 14.5, 4, 11, 5.5); break;
    case 10: face(p); eyes(p);                                                     // :S
      p.setPen(QPen(kInk, 1.3)); p.setBrush(Qt::NoBrush);
      p.drawPolyline(QPolygonF({QPointF(5.5, 13), QPointF(7.5, 11), QPointF(9.5, 13), QPointF(11.5, 11), QPointF(13.5, 13)})); break;
    case 11: face(p); mouthArc(p, true);                                           // (H)
      p.setPen(Qt::NoPen); p.setBrush(Qt::black); p.drawRect(QRectF(3.5, 5, 12, 3.5)); break;
    case 12: face(p, QColor(255, 150, 120)); eyes(p); mouthArc(p, true, 5); break; // :$
    case 13: face(p); eyes(p); line(p, 5.5, 12.5, 13.5, 12.5);                     // :#
      for (double x : {7.0, 9.5, 12.0}) line(p, x, 11, x, 14, kInk, 1);
      break;
    case 14: face(p); mouthArc(p, false);                                          // 8o|
      p.setPen(QPen(Qt::white, 1)); p.setBrush(QColor(120, 20, 20));
      p.drawRect(QRectF(5, 4.5, 3, 4)); p.drawRect(QRectF(11, 4.5, 3, 4)); break;
    case 15: face(p); eyes(p); mouthArc(p, true, 5);                               // ^o)
      line(p, 4.5, 4, 8, 3); break;
    case 16: face(p); p.setPen(QPen(kInk, 1)); p.setBrush(Qt::white);              // 8|
      p.drawEllipse(QRectF(4.5, 4.5, 4, 4)); p.drawEllipse(QRectF(10.5, 4.5, 4, 4)); line(p, 6, 12.5, 13, 12.5); break;
    case 17: face(p); eyes(p);                                                     // :*
      p.setPen(Qt::NoPen); p.setBrush(QColor(220, 30, 60)); p.drawEllipse(QRectF(7.5, 10.5, 4, 3.5)); break;
    case 18: face(p); eyes(p); mouthArc(p, false, 5); line(p, 9.5, 9, 13, 9); break; // :^)
    case 19: face(p); line(p, 5, 7, 8, 7); line(p, 11, 7, 14, 7); mouthArc(p, false, 4); break;  // |)
    case 20: face(p); mouthArc(p, true);                                           // 8)
      p.setPen(QPen(kInk, 1)); p.setBrush(QColor(40, 40, 40));
      p.drawEllipse(QRectF(3.5, 4.5, 5, 4)); p.drawEllipse(QRectF(10.5, 4.5, 5, 4)); break;
    case 21: face(p); eyes(p); mouthArc(p, true);                                  // (A) angel
      p.setPen(QPen(QColor(240, 200, 0), 1.5)); p.setBrush(Qt::NoBrush); p.drawEllipse(QRectF(4.5, 0.5, 10, 3)); break;
    case 22: face(p, QColor(220, 40, 30)); eyes(p); mouthArc(p, true);             // (6) devil
      line(p, 3.5, 1, 5.5, 4.5, QColor(120, 0, 0)); line(p, 15.5, 1, 13.5, 4.5, QColor(120, 0, 0)); break;
    case 23: star(p, QColor(255, 200, 0)); break;                                  // (*)
    case 24: p.setPen(QPen(QColor(90, 90, 110), 1)); p.setBrush(QColor(150, 150, 170));   // (ST) storm
      p.drawEllipse(QRectF(2, 3, 9, 7)); p.drawEllipse(QRectF(7, 2, 10, 8));
      p.setPen(QPen(QColor(255, 200, 0), 1.5));
      p.drawPolyline(QPolygonF({QPointF(10, 9), QPointF(8, 13), QPointF(11, 13), QPointF(9, 17)})); break;
    case 25: p.setPen(Qt::NoPen); p.setBrush(QColor(255, 220, 80));               // (Z) moon
      { QPainterPath m; m.addEllipse(QRectF(2, 2, 15, 15)); QPainterPath c; c.addEllipse(QRectF(6, 0, 14, 14));
        p.drawPath(m.subtracted(c)); } break;
    case 26: face(p); line(p, 4.5, 4.5, 8, 8); line(p, 8, 4.5, 4.5, 8); line(p, 11, 4.5, 14.5, 8);   // (X)
      line(p, 14.5, 4.5, 11, 8); mouthArc(p, false); break;
    case 27: p.setPen(QPen(QColor(90, 50, 20), 1)); p.setBrush(Qt::white);        // (C) coffee
      p.drawRect(QRectF(3.5, 6.5, 9, 9)); p.drawArc(QRectF(11, 8, 5, 5), -90 * 16, 180 * 16);
      p.setBrush(QColor(110, 60, 20)); p.drawRect(QRectF(3.5, 6.5, 9, 2.5)); break;
    case 28: p.setPen(Qt::NoPen); p.setBrush(QColor(40, 170, 60));                 // (Y) yes
      p.drawEllipse(QRectF(1.5, 1.5, 16, 16));
      p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
      p.drawPolyline(QPolygonF({QPointF(5.5, 9.5), QPointF(8.5, 12.5), QPointF(13.5, 6)})); break;
    case 29: p.setPen(Qt::NoPen); p.setBrush(QColor(210, 40, 40));                 // (N) no
      p.drawEllipse(QRectF(1.5, 1.5, 16, 16));
      line(p, 6, 6, 13, 13, Qt::white, 2.2); line(p, 13, 6, 6, 13, Qt::white, 2.2); break;
    case 30: heart(p, QColor(230, 30, 60), false); break;                          // (L)
    case 31: heart(p, QColor(150, 40, 60), true); break;                           // (U)
    case 32: p.setPen(QPen(QColor(150, 0, 30), 1)); p.setBrush(QColor(220, 30, 60));   // (K) kiss
      p.drawEllipse(QRectF(3, 6, 13, 4)); p.drawEllipse(QRectF(4, 9, 11, 4.5)); break;
    case 33: line(p, 9.5, 9, 9.5, 18, QColor(30, 140, 40), 1.5);                   // (F) flower
      p.setPen(Qt::NoPen); p.setBrush(QColor(230, 40, 80));
      for (int k = 0; k < 5; ++k)
        p.drawEllipse(QPointF(9.5 + 3.5 * std::cos(k * 1.2566), 6.5 + 3.5 * std::sin(k * 1.2566)), 2.6, 2.6);
      p.setBrush(QColor(255, 220, 0)); p.drawEllipse(QPointF(9.5, 6.5), 1.8, 1.8); break;
    case 34: p.setPen(QPen(QColor(20, 60, 160), 1)); p.setBrush(QColor(60, 120, 230));   // (G) gift
      p.drawRect(QRectF(2.5, 6.5, 14, 10)); p.setBrush(QColor(240, 40, 40));
      p.drawRect(QRectF(8, 6.5, 3, 10)); p.drawRect(QRectF(2.5, 9.5, 14, 2.5));
      p.drawEllipse(QRectF(5, 3, 4.5, 4)); p.drawEllipse(QRectF(9.5, 3, 4.5, 4)); break;
    case 35: p.setPen(QPen(QColor(120, 80, 20), 1)); p.setBrush(QColor(245, 180, 30));   // (B) beer
      p.drawRect(QRectF(3.5, 5.5, 9, 11)); p.setBrush(Qt::NoBrush); p.drawRect(QRectF(12.5, 8, 3.5, 5));
      p.setPen(Qt::NoPen); p.setBrush(Qt::white); p.drawEllipse(QRectF(2.5, 2.5, 11, 5)); break;
    case 36: p.setPen(QPen(kInk, 1.2)); p.setBrush(Qt::white);                     // (O) clock
      p.drawEllipse(QRectF(1.5, 1.5, 16, 16)); line(p, 9.5, 9.5, 9.5, 4.5); line(p, 9.5, 9.5, 13, 11); break;
    case 37: p.setPen(QPen(QColor(80, 80, 80), 1)); p.setBrush(QColor(250, 250, 235));   // (E) mail
      p.drawRect(QRectF(1.5, 4.5, 16, 11));
      p.drawPolyline(QPolygonF({QPointF(1.5, 4.5), QPointF(9.5, 11), QPointF(17.5, 4.5)})); break;
    case 38: p.setPen(QPen(QColor(240, 150, 0), 1.5));                             // (#) sun
      // Eight rays at 45-degree steps, each running from radius 5.5 to radius 8.5. The disc is
      // drawn after them.
      for (int k = 0; k < 8; ++k) {
        const double a = k * M_PI / 4;
        p.drawLine(QPointF(9.5 + 5.5 * std::cos(a), 9.5 + 5.5 * std::sin(a)), QPointF(9.5 + 8.5 * std::cos(a), 9.5 + 8.5 * std::sin(a)));
      }
      p.setBrush(QColor(255, 210, 0)); p.drawEllipse(QPointF(9.5, 9.5), 4.5, 4.5); break;
    case 39: p.setPen(Qt::NoPen); p.setBrush(QColor(40, 170, 60));                 // (M) messenger
      p.drawEllipse(QRectF(2, 2, 6, 6)); p.drawEllipse(QRectF(0.5, 8.5, 9, 9));
      p.setBrush(QColor(40, 110, 220)); p.drawEllipse(QRectF(10, 2, 6, 6)); p.drawEllipse(QRectF(8.5, 8.5, 9, 9)); break;
    default: break;
  }
}
// clang-format on

QString pictureFile(const QString& folder, int index) {
  // Index 7 gives "7.bmp" in the folder. Installing and loading both name their files through this
  // function, so the two always agree.
  return QDir(folder).filePath(QStringLiteral("%1.bmp").arg(index));
}

}  // namespace

std::vector<QImage> drawEmoticonPictures(qreal ratio) {
  std::vector<QImage> pictures;
  for (int i = 0; i < kEmoticonPictures; ++i) {
    // QSize times a ratio rounds the result: at ratio 1.5, the 19-pixel side becomes 29 device
    // pixels (28.5 rounded).
    QImage image(QSize(kSide, kSide) * ratio, QImage::Format_RGB32);
    // With the ratio set, the painter works in logical units, so the drawing code stays at 19 by
    // 19 for any ratio.
    image.setDevicePixelRatio(ratio);
    // RGB32 has no alpha, so the white fill is the background. The ratio-1 pictures, and so the
    // files written from them, carry these white pixels.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawPicture(painter, i);
    painter.end();
    pictures.push_back(image);
  }
  return pictures;
}

void installEmoticonPictures(const QString& folder) {
  // mkpath also succeeds when the folder already exists.
  if (!QDir().mkpath(folder)) {
    qCWarning(lcMessages) << "the emoticons folder could not be made:" << folder;
    return;
  }
  std::vector<QImage> drawn;
  for (int i = 0; i < kEmoticonPictures; ++i) {
    const QString file = pictureFile(folder, i);
    // An existing file is never overwritten, so a user's replacement survives every install.
    if (QFileInfo::exists(file)) continue;
    // The pictures are drawn at most once, and only when at least one file is missing.
    if (drawn.empty()) drawn = drawEmoticonPictures();
    QFile out(file);
    // The ratio-1 picture is written as a 19 by 19 24-bit bitmap.
    const QByteArray bytes = bmpFileBytes(drawn[static_cast<size_t>(i)]);
    // A failure is logged, and the loop goes on with the next picture.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush())
      qCWarning(lcMessages) << "an emoticon picture could not be written:" << file;
  }
}

std::vector<QImage> loadEmoticonPictures(const QString& folder, qreal ratio) {
  // These ratio-1 drawings serve only to recognise files that still hold the program's own
  // picture.
  const std::vector<QImage> own = drawEmoticonPictures();
  std::vector<QImage> sharp;
  std::vector<QImage> pictures;
  for (int i = 0; i < kEmoticonPictures; ++i) {
    // Read as a bitmap first: probing the contents would load every image
    // format plug-in. A user's file in another format is still recognised.
    QImageReader bitmap(pictureFile(folder, i), "bmp");
    // With auto-detection off, only the bmp handler is asked, so a file in another format fails
    // here and falls through to the next line.
    bitmap.setAutoDetectImageFormat(false);
    QImage image = bitmap.read();
    if (image.isNull()) image = QImage(pictureFile(folder, i));
    if (image.isNull())
      qCWarning(lcMessages) << "an emoticon picture could not be read; its code is shown:" << pictureFile(folder, i);
    // The program's own picture, still as installed, is drawn anew at the
    // screen's ratio; a user's own file is shown as it is.
    const size_t index = static_cast<size_t>(i);
    // Both sides are compared in RGB32, so the result does not depend on the format the reader
    // returned. The sharp set is drawn once, and only when the first matching file is found.
    if (ratio > 1 && !image.isNull() && image.convertToFormat(QImage::Format_RGB32) == own[index]) {
      if (sharp.empty()) sharp = drawEmoticonPictures(ratio);
      image = sharp[index];
    }
    // Every index gets an entry, null ones included, so each position in the vector matches its
    // file number.
    pictures.push_back(image);
  }
  return pictures;
}

}  // namespace zorva
