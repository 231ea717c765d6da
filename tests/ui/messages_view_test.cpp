// The messages view over a messages document: pictures take their room on the
// line, a click on a link reports where it was, and a long document is laid
// out only where it is shown.
#include "ui/messages_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "messages/emoticon_pictures.h"
#include "messages/rich_text_document.h"

namespace zorva {
namespace {

class MessagesViewTest : public ::testing::Test {
 protected:
  MessagesViewTest() {
    view_.resize(320, 200);
    view_.showDocument(text_.document());
    view_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&view_));
  }
  // The cursor rectangle's centre at a document position, in the viewport.
  QPoint at(int position) {
    QTextCursor cursor(text_.document());
    cursor.setPosition(position);
    return view_.cursorRect(cursor).center();
  }
  RichTextDocument text_{drawEmoticonPictures()};
  MessagesView view_;
};

TEST_F(MessagesViewTest, ALongDocumentIsLaidOutOnlyWhereItIsShown) {
  text_.beginBatch();
  for (int i = 0; i < 3000; ++i) text_.AddRichText(QStringLiteral("\\bline\\b %1 :) www.example.com/%1").arg(i));
  text_.endBatch();
  view_.showNewest();
  QApplication::processEvents();
  QTextDocument* doc = text_.document();
  int laidOut = 0;
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
    if (b.layout()->lineCount() > 0) ++laidOut;
  EXPECT_GT(laidOut, 0);
  EXPECT_LT(laidOut, 100);
  EXPECT_EQ(doc->firstBlock().layout()->lineCount(), 0);
  // The newest paragraph is laid out and on screen.
  const QTextBlock last = doc->lastBlock();
  ASSERT_GT(last.layout()->lineCount(), 0);
  EXPECT_TRUE(view_.viewport()->rect().contains(at(last.position() + last.length() - 1)));
}

// Messages arriving one at a time, each followed by a request to show the
// newest (as the messages box does), outside any batch: once the event loop
// has turned, the scroll range covers every paragraph and the newest is on
// screen, even though the view measured the new text only once.
TEST_F(MessagesViewTest, MessagesAddedOneByOneEndWithTheNewestShown) {
  QScrollBar* bar = view_.verticalScrollBar();
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 200; ++i) {
      text_.beginMessage();
      text_.AddRichText(QStringLiteral("\\bline\\b %1 :) round %2").arg(i).arg(round));
      text_.endMessage();
      view_.showNewest();
    }
    QApplication::processEvents();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    const QTextBlock last = text_.document()->lastBlock();
    ASSERT_GT(last.layout()->lineCount(), 0);
    EXPECT_TRUE(view_.viewport()->rect().contains(at(last.position() + last.length() - 1)));
    EXPECT_TRUE(last.text().endsWith(QStringLiteral("round %1").arg(round)));
  }
  // Scrolled back up, the view stays where the reader put it while nothing arrives.
  bar->setValue(0);
  text_.beginMessage();
  text_.AddRichText(QStringLiteral("one more"));
  text_.endMessage();
  QApplication::processEvents();
  EXPECT_EQ(bar->value(), 0);
}

TEST_F(MessagesViewTest, APictureTakesItsWidthAndFitsInItsLine) {
  text_.AddRichText(QStringLiteral("a:)b"));
  QApplication::processEvents();
  const QTextBlock block = text_.document()->firstBlock();
  QTextImageFormat picture;
  int position = -1;
  for (auto it = block.begin(); !it.atEnd(); ++it)
    if (it.fragment().charFormat().isImageFormat()) {
      picture = it.fragment().charFormat().toImageFormat();
      position = it.fragment().position();
    }
  ASSERT_GE(position, 0);
  const QImage image = text_.document()->resource(QTextDocument::ImageResource, QUrl(picture.name())).value<QImage>();
  ASSERT_FALSE(image.isNull());
  ASSERT_GT(block.layout()->lineCount(), 0);
  const QTextLine line = block.layout()->lineAt(0);
  EXPECT_NEAR(line.cursorToX(position + 1) - line.cursorToX(position), image.width(), 1.0);
  EXPECT_GE(line.height(), image.height());
  // Centred on the text: the line is not as tall as the picture standing on the baseline would make it.
  EXPECT_LT(line.ascent(), image.height() + QFontMetricsF(picture.font()).descent());
}

TEST_F(MessagesViewTest, AClickOnALinkReportsItsPosition) {
  text_.AddRichText(QStringLiteral("see www.example.com now"));
  QApplication::processEvents();
  QSignalSpy clicked(&view_, &MessagesView::linkClicked);
  const int start = int(text_.document()->toPlainText().indexOf(QStringLiteral("www.")));
  // Pressed on the link and released on plain text: no click.
  QTest::mousePress(view_.viewport(), Qt::LeftButton, Qt::NoModifier, at(start + 4));
  QTest::mouseRelease(view_.viewport(), Qt::LeftButton, Qt::NoModifier, at(1));
  EXPECT_EQ(clicked.count(), 0);
  // A click on plain text: nothing either.
  QTest::mouseClick(view_.viewport(), Qt::LeftButton, Qt::NoModifier, at(1));
  EXPECT_EQ(clicked.count(), 0);
  QTest::mouseClick(view_.viewport(), Qt::LeftButton, Qt::NoModifier, at(start + 4) + QPoint(2, 0));
  ASSERT_EQ(clicked.count(), 1);
  EXPECT_EQ(text_.linkTextAt(clicked.first().first().toInt()), QStringLiteral("www.example.com"));
}

}  // namespace
}  // namespace zorva
