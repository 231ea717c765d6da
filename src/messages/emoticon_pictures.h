#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace zorva {

// The program's own 40 emoticon pictures, drawn (19 x 19 logical pixels) at
// `ratio` device pixels per logical pixel.
std::vector<QImage> drawEmoticonPictures(qreal ratio = 1.0);

// Writes each of "0.bmp" to "39.bmp" that is missing from `folder` (created
// when needed); files already there, the user's own, are left as they are.
void installEmoticonPictures(const QString& folder);

// Reads "0.bmp" to "39.bmp" from `folder`; a picture that cannot be read is
// null (it is shown as its code). A file that still holds the program's own
// picture comes back drawn at `ratio`, sharp on a HiDPI screen.
std::vector<QImage> loadEmoticonPictures(const QString& folder, qreal ratio = 1.0);

}  // namespace zorva
