// Rows drawn on a dark palette: the role colours of the user list stay
// readable, each keeping its hue.
#include "ui/markup.h"

#include <gtest/gtest.h>

#include "ui/pictures.h"

#include <QColor>

namespace zorva {
namespace {

// Each case is a colour dark enough to be lifted. A lightness of at least 160 shows it was
// brightened, and hslHue shows the hue stayed put: for example, #0000ff must still read 240. Qt
// gives -1 as the hue of an achromatic colour, so the grey case checks that the lifted grey is
// still a grey.
TEST(DarkRows, DarkColoursAreLiftedKeepingTheirHue) {
  const struct {
    const char* colour;
    int hue;  // -1 for a grey
  } cases[] = {{"#0000ff", 240}, {"#cc0000", 0}, {"#009900", 120}, {"#999999", -1}};
  for (const auto& c : cases) {
    // One loop runs every case, so the trace tags each failure with the colour that caused it.
    SCOPED_TRACE(c.colour);
    const QColor lifted = liftColourForDarkBackground(QColor(QLatin1String(c.colour)));
    EXPECT_GE(lifted.lightness(), 160);
    EXPECT_EQ(lifted.hslHue(), c.hue);
  }
}

// Comparing name() checks the exact #rrggbb string, so even a one-step change to an already light
// colour fails.
TEST(DarkRows, LightColoursAreLeftAlone) {
  for (const char* colour : {"#ffe080", "#ffffff", "#a0ffa0"}) {
    EXPECT_EQ(liftColourForDarkBackground(QColor(QLatin1String(colour))).name(), QLatin1String(colour));
  }
}

// The connection panel's and user list's markup as Qt rich text.
TEST(MarkupToRichText, PicturesIndentsAndParagraphs) {
  // Expected picture addresses are escaped because they land inside an attribute value.
  const QString star = Pictures::address(QStringLiteral("star")).toHtmlEscaped();
  // Expected shape of an indent. It is a one-row table whose first cell, of width x, holds the
  // text before the ind tag, with spaces turned into &nbsp;. The second cell holds the indented
  // text up to the first closing tag, and anything after it follows the table. A paragraph's
  // bgcolor moves onto the table through %1.
  const QString table = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\"%1><tr><td width=\"%2\">%3</td><td>%4</td></tr></table>%5");
  const struct {
    QString markup;
    QString richText;
  } cases[] = {
      {"plain text", "plain text"},
      {"<img src=\"star\"> and <img src=\"star\">", "<img src=\"" + star + "\"> and <img src=\"" + star + "\">"},
      {"<img src=\"https://x.test/a.png\">", "<img src=\"https://x.test/a.png\">"},
      {"<img src=\"star\" width=\"2\">", "<img src=\"star\" width=\"2\">"},  // not the picture form
      {"<img src=\"star", "<img src=\"star"},
      {"Room: <ind x=\"70\">Lounge</ind>", table.arg("", "70", "Room:&nbsp;", "Lounge", "")},
      {"a b<ind x=\"5\">c</ind>d</ind>e", table.arg("", "5", "a&nbsp;b", "c</ind>d", "e")},
      {"<ind x=\"\">c</ind>", "<ind x=\"\">c</ind>"},
      {"</ind><ind x=\"5\">c", "</ind><ind x=\"5\">c"},
      {"<p align=\"left\"><small>Welcome</small></p>", "<p align=\"left\"><small>Welcome</small></p>"},
      {"<p bgcolor=\"clYellow\"><ind x=\"20\">bob</ind></p>",
       "<p>" + table.arg(" bgcolor=\"#ffff80\"", "20", "", "bob", "") + "</p>"},
      {"<p><img src=\"star\"><ind x=\"20\">bob</ind></p>",
       "<p>" + table.arg("", "20", "<img src=\"" + star + "\">", "bob", "") + "</p>"},
      {"<p>open", "<p>open"},
  };
  // Cases that are not the exact picture or indent form are expected back unchanged, including
  // truncated tags.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.markup.toStdString());
    EXPECT_EQ(markupToRichText(c.markup), c.richText);
  }
}

}  // namespace
}  // namespace zorva
