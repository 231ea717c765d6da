/*
 * Builds a 24-bit Windows bitmap file in memory. The image is first converted to RGB32, and a
 * zeroed buffer is made for the 54 header bytes plus the padded rows. The header fields are then
 * written little-endian at their fixed offsets. Last, the rows are copied from the bottom scan
 * line upward as blue, green, red bytes.
 */
#include "messages/bmp_file.h"

#include <QtEndian>

namespace zorva {

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;

void put16(QByteArray& bytes, qsizetype at, quint16 value) { qToLittleEndian(value, bytes.data() + at); }
void put32(QByteArray& bytes, qsizetype at, quint32 value) { qToLittleEndian(value, bytes.data() + at); }

}  // namespace

QByteArray bmpFileBytes(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  const qsizetype width = rgb.width();
  const qsizetype height = rgb.height();
  // Each row holds 3 bytes per pixel, rounded up to a multiple of 4: for width 5, the 15 bytes
  // become (15 + 3) & ~3 = 16.
  const qsizetype rowBytes = (width * 3 + 3) & ~qsizetype(3);
  const qsizetype offset = kFileHeaderSize + kInfoHeaderSize;
  // The zero fill leaves the row padding and every header field not set below at zero, among them
  // the compression word and the palette counts.
  QByteArray bytes(offset + rowBytes * height, '\0');
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(bytes, 2, quint32(bytes.size()));
  put32(bytes, 10, quint32(offset));
  put32(bytes, 14, kInfoHeaderSize);
  put32(bytes, 18, quint32(width));
  put32(bytes, 22, quint32(height));  // positive: the bottom row comes first
  put16(bytes, 26, 1);                // planes
  put16(bytes, 28, 24);               // bits per pixel, no compression
  put32(bytes, 34, quint32(rowBytes * height));
  put32(bytes, 38, quint32(rgb.dotsPerMeterX()));
  put32(bytes, 42, quint32(rgb.dotsPerMeterY()));
  for (qsizetype y = 0; y < height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(int(height - 1 - y)));
    char* out = bytes.data() + offset + y * rowBytes;
    for (qsizetype x = 0; x < width; ++x) {
      *out++ = char(qBlue(line[x]));
      *out++ = char(qGreen(line[x]));
      *out++ = char(qRed(line[x]));
    }
  }
  return bytes;
}

}  // namespace zorva
