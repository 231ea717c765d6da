// Rows drawn on a dark palette: the role colours of the user list stay
// readable, each keeping its hue.
#include "ui/markup.h"

#include <gtest/gtest.h>

#include <QColor>

namespace zorva {
namespace {

TEST(DarkRows, DarkColoursAreLiftedKeepingTheirHue) {
  const struct {
    const char* colour;
    int hue;  // -1 for a grey
  } cases[] = {{"#0000ff", 240}, {"#cc0000", 0}, {"#009900", 120}, {"#999999", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.colour);
    const QColor lifted = liftColourForDarkBackground(QColor(QLatin1String(c.colour)));
    EXPECT_GE(lifted.lightness(), 160);
    EXPECT_EQ(lifted.hslHue(), c.hue);
  }
}

TEST(DarkRows, LightColoursAreLeftAlone) {
  for (const char* colour : {"#ffe080", "#ffffff", "#a0ffa0"}) {
    EXPECT_EQ(liftColourForDarkBackground(QColor(QLatin1String(colour))).name(), QLatin1String(colour));
  }
}

}  // namespace
}  // namespace zorva
