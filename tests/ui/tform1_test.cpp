/*
 * Builds the main window on the offscreen platform, shows it, and checks its title, its 920x390
 * size and its stay-on-top flag.
 */
#include "ui/tform1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>

namespace zorva {
namespace {

TEST(MainWindow, ShowsWithoutADisplay) {
  // The run must use Qt's offscreen platform, so no display is needed.
  EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
  TForm1 window;
  window.show();
  QApplication::processEvents();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Zorva 6.3"));
  EXPECT_EQ(window.size(), QSize(920, 390));
  EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
}

}  // namespace
}  // namespace zorva
