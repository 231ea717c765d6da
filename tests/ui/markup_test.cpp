// Rows drawn on a dark palette: the role colours of the user list stay
// readable, each keeping its hue.
#include "ui/markup.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QRegularExpression>

namespace zorva {
namespace {

QColor colourIn(const QString& html) {
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\bcolor=\"([^\"]*)\"")).match(html);
  return m.hasMatch() ? QColor(m.captured(1)) : QColor();
}

TEST(DarkRows, DarkColoursAreLiftedKeepingTheirHue) {
  const struct {
    const char* colour;
    int hue;  // -1 for a grey
  } cases[] = {{"#0000ff", 240}, {"#cc0000", 0}, {"#009900", 120}, {"#999999", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.colour);
    const QString row = QStringLiteral("<b><font color=\"%1\">bob</font></b>").arg(QLatin1String(c.colour));
    const QColor lifted = colourIn(liftColoursForDarkBackground(row));
    ASSERT_TRUE(lifted.isValid());
    EXPECT_GE(lifted.lightness(), 160);
    EXPECT_EQ(lifted.hslHue(), c.hue);
    EXPECT_TRUE(liftColoursForDarkBackground(row).contains(QStringLiteral(">bob</font></b>")));
  }
}

TEST(DarkRows, LightColoursAndBackgroundsAreLeftAlone) {
  for (const char* html : {"<font color=\"#ffe080\">amy</font>", "<table bgcolor=\"#202020\"><tr><td>x</td></tr></table>",
                           "no colour at all"}) {
    EXPECT_EQ(liftColoursForDarkBackground(QLatin1String(html)), QLatin1String(html));
  }
}

}  // namespace
}  // namespace zorva
