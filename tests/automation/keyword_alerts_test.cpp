/*
 * Tests KeywordMatcher. It splits a comma-separated keyword list into entries and returns the
 * first entry, in list order, found in a line as whole words in any letter case. The parameterised
 * cases cover word boundaries, runs of blanks between words, skipped empty entries, literal
 * pattern characters and accented letters. A reused matcher must also follow a changed list.
 */
#include "automation/keyword_alerts.h"

#include <gtest/gtest.h>

#include <ostream>

namespace zorva {
namespace {

struct MatchCase {
  const char* keywords;
  const char* line;
  const char* expected;  // the keyword found, empty for none
};

std::ostream& operator<<(std::ostream& os, const MatchCase& c) {
  return os << '"' << c.keywords << "\" in \"" << c.line << '"';
}

class KeywordMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(KeywordMatchTest, FindsTheFirstEntryAsWholeWords) {
  KeywordMatcher matcher;
  const MatchCase& c = GetParam();
  EXPECT_EQ(matcher.firstMatch(QString::fromUtf8(c.keywords), QString::fromUtf8(c.line)), QString::fromUtf8(c.expected));
}

// A hyphen or punctuation ends a word, but an underscore or digit joins it, so pizza_party and
// pizza2 do not match. Any run of blanks matches the single blank inside an entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeywordMatchTest,
    ::testing::Values(
        MatchCase{"pizza,free nitro", "who wants PIZZA tonight?", "pizza"},
        MatchCase{"pizza,free nitro", "two pizzas", ""},
        MatchCase{"pizza,free nitro", "get FREE   nitro", "free nitro"},
        MatchCase{"pizza,free nitro", "free\tnitro!", "free nitro"},
        MatchCase{"pizza,free nitro", "freenitro", ""},
        MatchCase{"pizza,free nitro", "free nitros", ""},
        MatchCase{"pizza,free nitro", "a pepperoni-pizza", "pizza"},
        MatchCase{"pizza,free nitro", "pizza_party", ""},
        MatchCase{"pizza,free nitro", "pizza2", ""},
        // The first entry in the written order wins, not the first in the line.
        MatchCase{"pizza,free nitro", "free nitro with pizza", "pizza"},
        MatchCase{" ,  free   nitro , ,pizza", "FREE NITRO", "free nitro"},
        MatchCase{"", "pizza", ""},
        MatchCase{" , ", "pizza", ""},
        // Pattern characters in an entry are taken literally.
        MatchCase{"c++,a.b", "I write C++ daily", "c++"},
        MatchCase{"a.b", "axb", ""},
        MatchCase{"café", "Un CAFÉ ?", "café"},
        MatchCase{"café", "cafés", ""}));

// Entries are trimmed, inner blanks collapse to one space, and empty entries are dropped.
TEST(KeywordEntries, AreTrimmedWithOneBlankBetweenWords) {
  EXPECT_EQ(KeywordMatcher::entries(QStringLiteral(" pizza ,free \t nitro,, ")),
            (QStringList{QStringLiteral("pizza"), QStringLiteral("free nitro")}));
}

// One matcher is reused across lists, so whatever it keeps between calls must follow the new list
// text. An empty list matches nothing.
TEST(KeywordMatcherCache, FollowsAChangedList) {
  KeywordMatcher matcher;
  EXPECT_EQ(matcher.firstMatch(QStringLiteral("pizza"), QStringLiteral("pizza and beer")), QStringLiteral("pizza"));
  EXPECT_EQ(matcher.firstMatch(QStringLiteral("beer"), QStringLiteral("pizza and beer")), QStringLiteral("beer"));
  EXPECT_EQ(matcher.firstMatch(QString(), QStringLiteral("pizza and beer")), QString());
}

}  // namespace
}  // namespace zorva
