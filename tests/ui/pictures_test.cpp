// The program's pictures are drawn once: asking for one again gives the same
// pixmap. An icon made of a pixmap keeps its drawn sizes in Qt's pixmap cache
// under the pixmap's cache key, so a picture drawn anew for each redraw would
// leave a dead cache entry behind every time.
#include "ui/pictures.h"

#include <gtest/gtest.h>

#include <QTextDocument>

#include "ui/markup.h"

namespace zorva {
namespace {

TEST(Pictures, EachNamedPictureIsDrawnOnce) {
  for (const char* name :
       {"0000", "1011", "1111", "b0", "b1", "Disconnected", "Pack", "Online", "Away", "Busy", "Privacy", "Invisible"}) {
    const QPixmap first = Pictures::named(QLatin1String(name));
    ASSERT_FALSE(first.isNull()) << name;
    EXPECT_EQ(Pictures::named(QLatin1String(name)).cacheKey(), first.cacheKey()) << name;
    EXPECT_EQ(Pictures::find(QLatin1String(name))->cacheKey(), first.cacheKey()) << name;
  }
}

// Rich text finds a picture by its address, in any text document (labels too).
TEST(Pictures, RichTextFindsAPictureByItsAddress) {
  for (const char* name : {"1011", "b1", "Pack"}) {
    const QImage picture = Pictures::named(QLatin1String(name)).toImage();
    QTextDocument document;
    document.setHtml(markupToRichText(QStringLiteral("<img src=\"%1\"> text").arg(QLatin1String(name))));
    EXPECT_EQ(document.resource(QTextDocument::ImageResource, QUrl(Pictures::address(QLatin1String(name))))
                  .value<QImage>(),
              picture)
        << name;
  }
  // Other addresses are not the pictures' business.
  QTextDocument document;
  EXPECT_FALSE(document.resource(QTextDocument::ImageResource, QUrl(QStringLiteral("zorva-picture-no:Pack"))).isValid());
}

TEST(Pictures, DifferentNamesAreDifferentPictures) {
  EXPECT_NE(Pictures::named(QStringLiteral("Online")).cacheKey(), Pictures::named(QStringLiteral("Away")).cacheKey());
  EXPECT_NE(Pictures::named(QStringLiteral("0000")).cacheKey(), Pictures::named(QStringLiteral("1000")).cacheKey());
  EXPECT_NE(Pictures::named(QStringLiteral("Online")).toImage(), Pictures::named(QStringLiteral("Busy")).toImage());
}

TEST(Pictures, AnUnknownNameGivesTheNeutralUserPictureAndIsNotKept) {
  EXPECT_FALSE(Pictures::find(QStringLiteral("no such picture")).has_value());
  EXPECT_EQ(Pictures::named(QStringLiteral("no such picture")).cacheKey(),
            Pictures::named(QStringLiteral("0000")).cacheKey());
  EXPECT_FALSE(Pictures::find(QStringLiteral("no such picture")).has_value());
}

TEST(Pictures, EachTabPictureIsOneIcon) {
  using T = Pictures::TabPicture;
  for (T picture : {T::Disconnected, T::Male, T::Female})
    EXPECT_EQ(Pictures::tab(picture).cacheKey(), Pictures::tab(picture).cacheKey()) << int(picture);
  EXPECT_NE(Pictures::tab(T::Male).cacheKey(), Pictures::tab(T::Female).cacheKey());
  EXPECT_NE(Pictures::tab(T::Male).cacheKey(), Pictures::tab(T::Disconnected).cacheKey());
}

}  // namespace
}  // namespace zorva
