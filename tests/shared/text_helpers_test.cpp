#include "shared/text_helpers.h"

#include <gtest/gtest.h>

namespace zorva {
namespace {

TEST(Trimming, RemovesBlanksAndControlCharactersAtBothEnds) {
  EXPECT_EQ(trimText(QStringLiteral("\t \x01 alice \r\n")), QStringLiteral("alice"));
  EXPECT_EQ(trimText(QStringLiteral("  a b  ")), QStringLiteral("a b"));
  EXPECT_EQ(trimText(QStringLiteral(" \t ")), QString());
  EXPECT_EQ(trimLeftText(QStringLiteral("  a  ")), QStringLiteral("a  "));
  EXPECT_EQ(trimRightText(QStringLiteral("  a  ")), QStringLiteral("  a"));
  // Code 33 ("!") and everything above stays.
  EXPECT_EQ(trimText(QStringLiteral("!a!")), QStringLiteral("!a!"));
  EXPECT_EQ(trimText(QString::fromUtf16(u"\u00a0a\u00a0")), QString::fromUtf16(u"\u00a0a\u00a0"));
}

struct SplitCase {
  const char16_t* text;
  const char16_t* separators;
  QStringList expected;
};

class SplitTokensTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTokensTest, AppendsLongestRunsAndNeverEmptyOnes) {
  const SplitCase& c = GetParam();
  EXPECT_EQ(SplitTokens(QString::fromUtf16(c.text), QStringView(c.separators)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Separators, SplitTokensTest,
    ::testing::Values(
        SplitCase{u"alice;bob  carol",
                  separators::kBlankSemicolon,
                  {QStringLiteral("alice"), QStringLiteral("bob"), QStringLiteral("carol")}},
        SplitCase{u";;a;; ;b;", separators::kBlankSemicolon, {QStringLiteral("a"), QStringLiteral("b")}},
        SplitCase{u"", separators::kBlankSemicolon, {}}, SplitCase{u" ; ", separators::kBlankSemicolon, {}},
        SplitCase{u"a,b c", separators::kBlankComma, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        SplitCase{
            u"a:b,c", separators::kBlankCommaColon, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        SplitCase{u"a:b,c", separators::kBlankComma, {QStringLiteral("a:b"), QStringLiteral("c")}},
        SplitCase{u"x|y||z|", separators::kBar, {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}},
        SplitCase{u"a b~c", separators::kTilde, {QStringLiteral("a b"), QStringLiteral("c")}},
        SplitCase{u"one", separators::kBlank, {QStringLiteral("one")}}));

TEST(SplitTokensList, ClearFlagDecidesWhetherTheListIsEmptiedFirst) {
  QStringList list{QStringLiteral("old")};
  SplitTokens(QStringLiteral("a b"), list, false, separators::kBlank);
  EXPECT_EQ(list, (QStringList{QStringLiteral("old"), QStringLiteral("a"), QStringLiteral("b")}));
  SplitTokens(QStringLiteral("c"), list, true, separators::kBlank);
  EXPECT_EQ(list, QStringList{QStringLiteral("c")});
}

struct TextCase {
  const char16_t* input;
  const char16_t* expected;
};

class StripTagsTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(StripTagsTest, RemovesTagRuns) {
  EXPECT_EQ(StripTags(QString::fromUtf16(GetParam().input)), QString::fromUtf16(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Tags, StripTagsTest,
                         ::testing::Values(TextCase{u"<b>bold</b> text", u"bold text"},
                                           TextCase{u"a <unclosed", u"a <unclosed"}, TextCase{u"<x>a<y", u"a<y"},
                                           TextCase{u"a > b", u"a > b"}, TextCase{u"<<b>>", u">"},
                                           TextCase{u"<font color=red>hi</font><br>", u"hi"}, TextCase{u"", u""}));

struct AddressCase {
  QString text;
  bool expected;
};

class IsIpAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(IsIpAddressTest, AnyTextWithThreeDotsCounts) {
  EXPECT_EQ(IsIpAddress(GetParam().text), GetParam().expected) << GetParam().text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, IsIpAddressTest,
    ::testing::Values(AddressCase{QStringLiteral("192.168.0.1"), true},
                      AddressCase{QStringLiteral("  10.0.0.1  "), true}, AddressCase{QStringLiteral("..."), true},
                      AddressCase{QStringLiteral("a.b.c.d"), true}, AddressCase{QStringLiteral("mr.nice.guy.x"), true},
                      AddressCase{QStringLiteral("1.2.3"), false}, AddressCase{QStringLiteral("alice"), false},
                      AddressCase{QString(), false}, AddressCase{QString(252, u'a') + QStringLiteral("..."), true},
                      AddressCase{QString(253, u'a') + QStringLiteral("..."), false},
                      AddressCase{QStringLiteral("  ") + QString(252, u'a') + QStringLiteral("...  "), true}));

TEST(IsDigits, EveryCharacterADecimalDigit) {
  EXPECT_TRUE(IsDigits(QString()));
  EXPECT_TRUE(IsDigits(QStringLiteral("0123456789")));
  EXPECT_FALSE(IsDigits(QStringLiteral("12a")));
  EXPECT_FALSE(IsDigits(QStringLiteral(" 12")));
  EXPECT_FALSE(IsDigits(QStringLiteral("-1")));
  EXPECT_FALSE(IsDigits(QString::fromUtf16(u"\u0663")));  // an Arabic-Indic three is not a decimal digit here
}

TEST(EncodeEntities, CharactersAbove255BecomeReferences) {
  EXPECT_EQ(EncodeEntities(QStringLiteral("abc")), QStringLiteral("abc"));
  EXPECT_EQ(EncodeEntities(QString::fromUtf16(u"caf\u00e9\u00ff")), QString::fromUtf16(u"caf\u00e9\u00ff"));
  EXPECT_EQ(EncodeEntities(QString::fromUtf16(u"\u0100x\u0416")), QStringLiteral("&#256;x&#1046;"));
  // A character outside the basic plane is one reference to its code point.
  EXPECT_EQ(EncodeEntities(QString::fromUtf16(u"a\U0001F600b")), QStringLiteral("a&#128512;b"));
}

}  // namespace
}  // namespace zorva
