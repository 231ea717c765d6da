/*
 * Tests renderRichLine, which splits one line of message markup into runs. Each run is either text
 * carrying an index into a TextStyleTable or an emoticon picture index. The file also tests the
 * emoticon tables, the link address rules and the style table's reuse of slots. describe turns
 * each run into a short string of its differences from a default TextStyle, so expected results
 * read as compact lists, and render gives every line a fresh table. Parameterised cases cover the
 * backslash codes for bold, italic, underline, colours, size and font, what happens to incomplete
 * codes, and emoticon and link detection.
 */
#include "messages/rich_text_parser.h"

#include <gtest/gtest.h>

#include <ostream>

#include "messages/emoticon_table.h"

namespace zorva {
namespace {

// A run as a short text: the style's differences from the normal text, "|"
// and the text; a picture as "#index code".
QString describe(const RichRun& run, const TextStyleTable& styles) {
  // A picture run shows its index and the code it was read from.
  if (run.picture >= 0) return QStringLiteral("#%1 %2").arg(run.picture).arg(run.text);
  const TextStyle& s = styles.at(run.style);
  const TextStyle normal;
  QStringList parts;
  if (s.bold) parts << QStringLiteral("b");
  if (s.italic) parts << QStringLiteral("i");
  if (s.underline) parts << QStringLiteral("u");
  if (s.link) parts << QStringLiteral("link");
  // Colours are printed as six upper-case hex digits, so 0xff0000 reads "FF0000".
  if (s.colour != normal.colour)
    parts << QStringLiteral("c=") + QStringLiteral("%1").arg(s.colour, 6, 16, QLatin1Char('0')).toUpper();
  if (s.background)
    parts << QStringLiteral("k=") + QStringLiteral("%1").arg(*s.background, 6, 16, QLatin1Char('0')).toUpper();
  if (s.font != normal.font) parts << QStringLiteral("f=") + s.font;
  if (s.size != normal.size) parts << QStringLiteral("s=%1").arg(s.size);
  return parts.join(u' ') + u'|' + run.text;
}

QStringList render(const QString& line) {
  // A fresh table per line keeps style indices from carrying over between cases.
  TextStyleTable styles;
  QStringList out;
  for (const RichRun& run : renderRichLine(line, styles)) out << describe(run, styles);
  return out;
}

struct Case {
  const char* name;
  QString line;
  QStringList runs;
};

// Lets gtest name a failing parameter by its case name instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class RichLineTest : public ::testing::TestWithParam<Case> {};

TEST_P(RichLineTest, RendersRuns) {
  EXPECT_EQ(render(GetParam().line), GetParam().runs) << GetParam().line.toStdString();
}

// In C++ source, "\\\\b" is two backslashes and a b: the pair yields one literal backslash, so the
// b is text. An unfinished code, such as a short hex colour, a missing quote or one at the line
// end, stays as text together with the character that ended it. A one-digit size takes the next
// character: a blank is dropped, a letter is kept, but a last letter is lost.
INSTANTIATE_TEST_SUITE_P(
    FormattingCodes, RichLineTest,
    ::testing::Values(Case{"plain", "hello world", {"|hello world"}}, Case{"empty line adds nothing", "", {}},
                      Case{"codes only add nothing", "\\b\\i", {}},
                      Case{"bold between codes", "a \\bword\\b after", {"|a ", "b|word", "| after"}},
                      Case{"upper-case codes", "\\Bx\\Iy", {"b|x", "b i|y"}},
                      Case{"italic and underline", "\\i\\uboth", {"i u|both"}},
                      Case{"double backslash then b is text", "\\\\b", {"|\\b"}},
                      Case{"three backslashes then b: one backslash, bold", "x\\\\\\by", {"|x\\", "b|y"}},
                      Case{"backslash before another letter stays", "a\\qb", {"|a\\qb"}},
                      Case{"letters b i u without backslash are text", "bib", {"|bib"}},
                      Case{"colour with six digits", "\\cFF0000red", {"c=FF0000|red"}},
                      Case{"lower-case hex colour", "\\c00ff00g", {"c=00FF00|g"}},
                      Case{"background colour", "\\kFFFF00hi", {"k=FFFF00|hi"}},
                      Case{"short colour abandoned stays text", "\\c12345xyz", {"|\\c12345xyz"}},
                      Case{"abandoning character is not a code", "\\c1\\bq", {"|\\c1\\bq"}},
                      Case{"colour code at end of line stays", "a\\c00", {"|a\\c00"}},
                      Case{"two-digit size", "\\s14word", {"s=14|word"}},
                      Case{"size with leading zero", "\\s08x", {"s=8|x"}},
                      Case{"one-digit size swallows a blank", "\\s8 word", {"s=8|word"}},
                      Case{"one-digit size keeps a following letter", "\\s8word", {"s=8|word"}},
                      Case{"one-digit size drops a last letter", "ab\\s8w", {"|ab"}},
                      Case{"one-digit size at the end", "ab\\s8", {"|ab"}},
                      Case{"size without digit stays text", "\\sx", {"|\\sx"}},
                      Case{"kept letter after size is not a code start", "\\s8:)", {"s=8|:)"}},
                      Case{"font name", "\\f\"Courier New\"word", {"f=Courier New|word"}},
                      Case{"font code without quote stays text", "\\fx", {"|\\fx"}},
                      Case{"unterminated font name stays text", "a\\f\"Cour", {"|a\\f\"Cour"}},
                      Case{"equal styles merge", "\\b\\ba", {"|a"}}));

INSTANTIATE_TEST_SUITE_P(
    EmoticonsAndLinks, RichLineTest,
    ::testing::Values(
        Case{"smile", "hi :) there", {"|hi ", "#0 :)", "| there"}}, Case{"nosed smile", ":-)", {"#0 :-)"}},
        Case{"upper O same picture as o", ":O:-O:o", {"#6 :O", "#6 :-O", "#6 :o"}},
        Case{"storm in any case", "(st)(ST)(sT)(St)", {"#24 (st)", "#24 (ST)", "#24 (sT)", "#24 (St)"}},
        Case{"codes are case-sensitive", "(Q)", {"|(Q)"}}, Case{"first match in table order", "8o|", {"#14 8o|"}},
        Case{"picture keeps the current style", "\\b(L)", {"#30 (L)"}},
        Case{"www link without the comma",
             "see www.example.com, ok",
             {"|see ", "u link c=0000FF|www.example.com", "|, ok"}},
        Case{"scheme link is split by the :/ emoticon", "http://x.org", {"|http", "#5 :/", "|/x.org"}},
        Case{"mail address is a link", "mail bob@example.com", {"|mail ", "u link c=0000FF|bob@example.com"}},
        Case{"at sign after the last dot is no address", "a.b@c", {"|a.b@c"}},
        Case{"link in a coloured text keeps its blue",
             "\\c990000go ftp.site.net",
             {"c=990000|go ", "u link c=0000FF|ftp.site.net"}},
        Case{"news scheme without :/", "news:comp.lang", {"u link c=0000FF|news:comp.lang"}}));

// The link style is the current style with the link's colour and underline.
TEST(RichLineLinks, LinkStyleCopiesCurrentStyle) {
  // The link style keeps the current bold, and underline already on stays on.
  EXPECT_EQ(render("\\bwww.a.com"), QStringList{"b u link c=0000FF|www.a.com"});
  EXPECT_EQ(render("\\uwww.a.com"), QStringList{"u link c=0000FF|www.a.com"});
}

TEST(RichLineLinks, OpenableAddresses) {
  EXPECT_EQ(openableLinkAddress("http://x.org"), "http://x.org");
  EXPECT_EQ(openableLinkAddress("HTTPS://x.org"), "HTTPS://x.org");
  EXPECT_EQ(openableLinkAddress("www.x.org"), "http://www.x.org");
  EXPECT_EQ(openableLinkAddress("bob@x.org"), "mailto:bob@x.org");
  EXPECT_EQ(openableLinkAddress("mailto:bob@x.org"), "mailto:bob@x.org");
  EXPECT_EQ(openableLinkAddress("file:///etc/passwd"), "");
  EXPECT_EQ(openableLinkAddress("telnet:host"), "");
  EXPECT_EQ(openableLinkAddress("gopher://a@b.c"), "");
}

TEST(EmoticonTables, SizesAndPaletteCodesAreRecognised) {
  EXPECT_EQ(EmoticonTable().size(), 86u);
  ASSERT_EQ(PaletteCodes().size(), 40);
  EXPECT_EQ(PaletteCodes()[5], ":-/");
  // Every palette code is read back as its own picture.
  for (int i = 0; i < PaletteCodes().size(); ++i) {
    // Each palette code, matched from position 0, must find the entry whose ImageIndex equals its
    // place in the palette.
    const TEmoticonCode* entry = matchEmoticon(PaletteCodes()[i], 0);
    ASSERT_NE(entry, nullptr) << i;
    EXPECT_EQ(entry->ImageIndex, i) << PaletteCodes()[i].toStdString();
    EXPECT_EQ(entry->Code, PaletteCodes()[i]);
  }
}

TEST(TextStyleTableTest, UnusedStylesAreDroppedAndUsedOnesKeepTheirIndex) {
  TextStyleTable styles;
  // Each code in turn leaves a new combined style behind while the line is read, but only the
  // style in force at "x" is used by a run.
  const std::vector<RichRun> runs = renderRichLine("\\b\\i\\cFF0000x\\b\\i\\c000000", styles);
  // Bold, bold-italic, bold-italic-red, italic-red, red, back to normal: all
  // made while reading, one shown.
  EXPECT_GT(styles.count(), 2);
  ASSERT_EQ(runs.size(), 1u);
  const TextStyle shown = styles.at(runs[0].style);
  styles.addUse(runs[0].style);
  // dropUnused keeps only styles with a recorded use plus one that always remains, here 2, and
  // kept styles keep their index.
  styles.dropUnused();
  EXPECT_EQ(styles.count(), 2);
  EXPECT_EQ(styles.at(runs[0].style), shown);
  // A freed slot is reused instead of growing the table.
  TextStyle blue;
  blue.colour = 0x0000FF;
  // The new style goes into a freed slot, so its index is at most 2.
  const int index = styles.findOrAdd(blue);
  EXPECT_LE(index, 2);
  styles.forgetUses();
  // With no uses recorded, only the one permanent style is left.
  styles.dropUnused();
  EXPECT_EQ(styles.count(), 1);
}

}  // namespace
}  // namespace zorva
