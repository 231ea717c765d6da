#pragma once

#include <QByteArray>
#include <QImage>

namespace zorva {

// The bytes of a 24-bit Windows bitmap file (.bmp) of `image`, rows stored
// bottom-up and padded to four bytes, as every reader of the format expects.
// Written here rather than through QImageWriter, which loads every image
// format plug-in to ask which of them writes the format.
QByteArray bmpFileBytes(const QImage& image);

}  // namespace zorva
