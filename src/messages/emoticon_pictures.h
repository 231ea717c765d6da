#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace zorva {

// The program's own 40 emoticon pictures, drawn (19 x 19 pixels).
std::vector<QImage> drawEmoticonPictures();

// Writes each of "0.bmp" to "39.bmp" that is missing from `folder` (created
// when needed); files already there, the user's own, are left as they are.
void installEmoticonPictures(const QString& folder);

// Reads "0.bmp" to "39.bmp" from `folder`; a picture that cannot be read is
// null (it is shown as its code).
std::vector<QImage> loadEmoticonPictures(const QString& folder);

}  // namespace zorva
