// The windows on a HiDPI screen: this program runs at scale 2 (QT_SCALE_FACTOR=2,
// set before the application starts), as a desktop with a device-pixel ratio
// of 2 does. Pictures must be drawn at full resolution, not a 1x picture
// scaled up, and windows of a fixed size must hold all of their contents.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <cmath>

#include "messages/emoticon_pictures.h"
#include "platform/fake/fake_platform.h"
#include "support/running_program.h"
#include "ui/alert_window.h"
#include "ui/markup.h"
#include "ui/pictures.h"
#include "ui/settings_dialog.h"
#include "ui/splash_screen.h"

namespace zorva {
namespace {

// Read before main() creates the application.
const bool kScaledScreen = qputenv("QT_SCALE_FACTOR", "2");

constexpr qreal kRatio = 2.0;

QImage onWhite(const QImage& picture) {
  QImage out(picture.size(), QImage::Format_RGB32);
  out.fill(Qt::white);
  QPainter p(&out);
  QImage plain = picture;
  plain.setDevicePixelRatio(1.0);
  p.drawImage(0, 0, plain);
  return out;
}

// The sum over all pixels and channels of the absolute differences.
qint64 difference(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_ARGB32);
  const QImage y = b.convertToFormat(QImage::Format_ARGB32);
  if (x.size() != y.size()) return std::numeric_limits<qint64>::max();
  qint64 sum = 0;
  for (int row = 0; row < x.height(); ++row)
    for (int column = 0; column < x.width(); ++column) {
      const QRgb p = x.pixel(column, row), q = y.pixel(column, row);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) +
             std::abs(qAlpha(p) - qAlpha(q));
    }
  return sum;
}

// A picture drawn at ratio 2 has the size of twice its logical size and detail
// that neither way of scaling up the 1x picture gives; scaled back down it is
// the same picture as the 1x one.
void expectDrawnAtFullResolution(const QImage& sharp, const QImage& plain, const char* what) {
  SCOPED_TRACE(what);
  ASSERT_FALSE(plain.isNull());
  EXPECT_EQ(sharp.devicePixelRatio(), kRatio);
  ASSERT_EQ(sharp.size(), plain.size() * 2);
  const QImage flat = onWhite(sharp);
  const qint64 pixels = qint64(flat.width()) * flat.height();
  for (Qt::TransformationMode mode : {Qt::FastTransformation, Qt::SmoothTransformation}) {
    const QImage upscaled = onWhite(plain).scaled(flat.size(), Qt::IgnoreAspectRatio, mode);
    // At least an average of 4 levels per pixel apart: the edges are drawn, not interpolated.
    EXPECT_GT(difference(flat, upscaled), pixels * 4) << "mode " << int(mode);
  }
  const QImage downscaled = flat.scaled(plain.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  EXPECT_LT(difference(downscaled, onWhite(plain)), qint64(plain.width()) * plain.height() * 4 * 40);
}

// Where `part` appears pixel for pixel in `whole`, if anywhere.
bool contains(const QImage& whole, const QImage& part) {
  const QImage w = whole.convertToFormat(QImage::Format_RGB32);
  const QImage p = part.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y + p.height() <= w.height(); ++y)
    for (int x = 0; x + p.width() <= w.width(); ++x)
      if (w.copy(x, y, p.width(), p.height()) == p) return true;
  return false;
}

TEST(HiDpiScreen, TheApplicationRunsAtScaleTwo) {
  ASSERT_TRUE(kScaledScreen);
  EXPECT_EQ(qApp->devicePixelRatio(), kRatio);
}

// The program's icon and the splash screen's sign are drawn for the screen,
// not a small picture file scaled up.
TEST(HiDpiPictures, TheProgramsIconIsDrawnAtTheScreensRatio) {
  expectDrawnAtFullResolution(Pictures::programIcon().pixmap(QSize(48, 48), kRatio).toImage(),
                              Pictures::programIcon().pixmap(QSize(48, 48), 1.0).toImage(), "icon at 48");
  expectDrawnAtFullResolution(Pictures::named(QStringLiteral("Program"), kRatio).toImage(),
                              Pictures::named(QStringLiteral("Program")).toImage(), "splash sign");
  EXPECT_EQ(Pictures::named(QStringLiteral("Program")).deviceIndependentSize(), QSizeF(48, 48));
}

TEST(HiDpiPictures, EachPictureIsDrawnAtTheScreensRatio) {
  for (const char* name : {"0000", "1011", "1101", "b0", "b1", "Disconnected", "Pack", "Microphone", "Online", "Busy", "Male"}) {
    const QString picture = QLatin1String(name);
    expectDrawnAtFullResolution(Pictures::named(picture, kRatio).toImage(), Pictures::named(picture).toImage(), name);
    // The same drawing each time: icons made of it share Qt's pixmap cache.
    EXPECT_EQ(Pictures::named(picture, kRatio).cacheKey(), Pictures::named(picture, kRatio).cacheKey()) << name;
  }
}

TEST(HiDpiPictures, TheProgramsEmoticonsAreDrawnSharpAndAUsersOwnAreKept) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  installEmoticonPictures(folder.path());
  QImage own(5, 5, QImage::Format_RGB32);
  own.fill(Qt::red);
  ASSERT_TRUE(own.save(folder.filePath(QStringLiteral("3.bmp")), "BMP"));
  const std::vector<QImage> plain = drawEmoticonPictures();
  const std::vector<QImage> loaded = loadEmoticonPictures(folder.path(), kRatio);
  ASSERT_EQ(loaded.size(), plain.size());
  for (size_t i : {size_t(0), size_t(7), size_t(30)})
    expectDrawnAtFullResolution(loaded[i], plain[i], qPrintable(QStringLiteral("emoticon %1").arg(i)));
  EXPECT_EQ(loaded[3].size(), QSize(5, 5));  // the user's picture, as it is
  EXPECT_EQ(loaded[3].devicePixelRatio(), 1.0);
  // Laid out in a line of text at its logical size.
  QTextDocument document;
  document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("emoticon:0")), loaded[0]);
  document.setHtml(QStringLiteral("<img src=\"emoticon:0\">"));
  EXPECT_LT(document.size().height(), 19 + 2 * document.documentMargin() + 8);
}

// The user list and the connection panel show pictures through rich text:
// on a screen of ratio 2 the row shows the 2x drawing pixel for pixel.
TEST(HiDpiPictures, RichTextRowsShowTheFullResolutionPicture) {
  for (const char* name : {"1000", "b1", "Pack"}) {
    QTextDocument document;
    document.setDocumentMargin(1);
    document.setHtml(markupToRichText(QStringLiteral("<p><img src=\"%1\"><ind x=\"20\">bob</ind></p>").arg(name)));
    QImage canvas(QSize(120, 60) * 2, QImage::Format_RGB32);
    canvas.setDevicePixelRatio(kRatio);
    canvas.fill(Qt::white);
    {
      QPainter painter(&canvas);
      document.drawContents(&painter);
    }
    EXPECT_TRUE(contains(canvas, onWhite(Pictures::named(QLatin1String(name), kRatio).toImage()))) << name;
  }
}

class HiDpiWindows : public ::testing::Test {
 protected:
  testing::RunningProgram makeWindow() {
    auto window = testing::RunningProgram(fakes_.services());
    window->setTimings(0, 0);
    return window;
  }
  static void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  platform::FakePlatform fakes_;
};

// Icons hand the style a pixmap of the screen's resolution.
TEST_F(HiDpiWindows, TheMainWindowsIconsGiveFullResolutionPixmaps) {
  auto window = makeWindow();
  window->show();
  settle();
  ASSERT_EQ(window->devicePixelRatio(), kRatio);
  const QPixmap tab = window->tabs()->tabIcon(MainWindow::ConnectionTab).pixmap(QSize(16, 16), kRatio);
  EXPECT_EQ(tab.toImage(), Pictures::named(QStringLiteral("Disconnected"), kRatio).toImage());
  int statusIcons = 0;
  for (QAction* action : window->statusMenu()->actions()) {
    if (action->icon().isNull()) continue;
    ++statusIcons;
    const QPixmap picture = action->icon().pixmap(QSize(16, 16), kRatio);
    EXPECT_EQ(picture.size(), QSize(32, 32)) << qPrintable(action->text());
    EXPECT_EQ(picture.devicePixelRatio(), kRatio) << qPrintable(action->text());
  }
  EXPECT_GT(statusIcons, 0);
}

// Every shown widget lies inside its window and gets at least its minimum size.
void expectContentsFit(QWidget& window, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(window.devicePixelRatio(), kRatio);
  EXPECT_EQ(window.grab().size(), window.size() * 2);  // drawn at full resolution
  const QSize needed = window.minimumSizeHint();
  EXPECT_GE(window.width(), needed.width());
  EXPECT_GE(window.height(), needed.height());
  for (QWidget* child : window.findChildren<QWidget*>()) {
    if (!child->isVisibleTo(&window) || child->isWindow()) continue;
    bool scrolled = false;  // the contents of a scroll area may reach past it
    for (QWidget* up = child->parentWidget(); up && up != &window; up = up->parentWidget())
      if (qobject_cast<QAbstractScrollArea*>(up)) scrolled = true;
    if (scrolled) continue;
    const QRect place(child->mapTo(&window, QPoint(0, 0)), child->size());
    EXPECT_TRUE(window.rect().contains(place))
        << child->metaObject()->className() << " " << qPrintable(child->objectName()) << " at "
        << place.x() << "," << place.y() << " " << place.width() << "x" << place.height();
  }
}

// At scale 2, and with a desktop font half again as large as usual (a desktop
// whose fonts grow more than its pixels), the windows of a fixed size hold
// everything they show.
TEST_F(HiDpiWindows, FixedSizeWindowsHoldTheirContents) {
  const QFont usual = QApplication::font();
  for (qreal growth : {1.0, 1.5}) {
    SCOPED_TRACE(growth);
    QFont font = usual;
    font.setPointSizeF(usual.pointSizeF() * growth);
    QApplication::setFont(font);
    auto window = makeWindow();
    window->show();
    settle();
    expectContentsFit(*window, "main window");
    if (growth == 1.0) {
      EXPECT_EQ(window->size(), QSize(920, 390));  // the designed size where it fits
    }
    window->settingsDialog()->show();
    settle();
    expectContentsFit(*window->settingsDialog(), "settings");
    window->settingsDialog()->hide();
    SplashScreen splash(60000);
    for (int i = 0; i < 12; ++i) splash.addLine(QStringLiteral("Plug-in number %1 loaded").arg(i));
    splash.show();
    settle();
    expectContentsFit(splash, "splash screen");
    AlertWindow alert;
    alert.addMessage(QStringLiteral("<b>bob</b> joined the room"), QString());
    alert.show();
    settle();
    expectContentsFit(alert, "alert window");
  }
  QApplication::setFont(usual);
}

}  // namespace
}  // namespace zorva
