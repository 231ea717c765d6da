#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <optional>

namespace zorva {

// The program's small pictures, drawn at run time: the connection tab's
// pictures, the own-status pictures ("Online", "Away", "Busy", "Privacy",
// "Invisible"), the user-list pictures ("0000" to "1111", "b0", "b1") and the
// button pictures ("Pack", "Microphone").
// The pictures are 16 x 16 logical pixels, drawn at the device-pixel ratio
// asked for, so they stay sharp on HiDPI screens. Each is drawn once per
// ratio; asking again gives the same pixmap (the same cache key), so the icons
// made of it share their entries in Qt's pixmap cache.
class Pictures {
 public:
  enum class TabPicture { Disconnected, Male, Female };
  static QIcon tab(TabPicture picture);
  // A picture by name, drawn at `ratio` device pixels per logical pixel; an
  // unknown name gives a neutral user picture.
  static QPixmap named(const QString& name, qreal ratio = 1.0);
  // A picture by name; nothing for an unknown name.
  static std::optional<QPixmap> find(const QString& name, qreal ratio = 1.0);
  // An icon of the named picture, drawn for ordinary and HiDPI screens; the
  // same icon each time. An unknown name gives the neutral user picture.
  static QIcon icon(const QString& name);
  // The address of the named picture for rich text: every text document of
  // the program finds the picture there (nothing is written to disk), drawn
  // for the sharpest screen.
  static QString address(const QString& name);
  // The program's icon, drawn at the size asked for; it is also the picture
  // named "Program" (48 pixels, as the splash screen shows it).
  static QIcon programIcon();
};

}  // namespace zorva
