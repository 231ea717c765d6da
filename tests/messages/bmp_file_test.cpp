#include "messages/bmp_file.h"

#include <gtest/gtest.h>

#include <QtEndian>

namespace zorva {
namespace {

// A picture whose every pixel differs, so a swapped channel, a row read in
// the wrong order or a missing row padding shows.
QImage patterned(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(10 * x + 1, 20 * y + 2, (x * 7 + y * 13) % 256));
  return image;
}

// Widths 1 to 4 need 1, 2, 3 and 0 padding bytes a row.
TEST(BmpFile, ReadsBackAsTheSamePixels) {
  for (const QSize size : {QSize(1, 1), QSize(2, 3), QSize(3, 2), QSize(4, 5), QSize(19, 19)}) {
    const QImage image = patterned(size.width(), size.height());
    const QByteArray bytes = bmpFileBytes(image);
    const qsizetype rowBytes = (size.width() * 3 + 3) / 4 * 4;
    EXPECT_EQ(bytes.size(), 54 + rowBytes * size.height()) << size.width();
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 2), quint32(bytes.size())) << size.width();
    QImage read;
    ASSERT_TRUE(read.loadFromData(bytes, "BMP")) << size.width();
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), image) << size.width() << "x" << size.height();
  }
}

TEST(BmpFile, APictureWithAlphaIsWrittenOpaque) {
  QImage image(2, 1, QImage::Format_ARGB32);
  image.setPixel(0, 0, qRgba(255, 0, 0, 255));
  image.setPixel(1, 0, qRgba(0, 0, 0, 0));
  QImage read;
  ASSERT_TRUE(read.loadFromData(bmpFileBytes(image), "BMP"));
  EXPECT_EQ(read.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(qAlpha(read.pixel(1, 0)), 255);
}

}  // namespace
}  // namespace zorva
