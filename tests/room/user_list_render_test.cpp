/*
 * Checks how user records become markup rows for the room's user list, and what is read back from
 * those rows. renderUserRow builds one paragraph per user, and renderUserList sorts and filters
 * the rows of a whole UserList. rowNickname and boxTextForSelection recover nicknames from
 * rendered rows, so the row format ties these together. Keyword filtering, nickname completion and
 * the spoken text of a row are checked alongside. The case-insensitive sort keys are checked
 * against QString's own case-insensitive compare over many random pairs.
 */
#include "room/user_list_render.h"

#include "link/wire_codec.h"

#include <gtest/gtest.h>

#include <random>

#include <ostream>

namespace zorva {
namespace {

// Builds a record whose last field is zero, which none of these tests varies.
TUserlist user(const char* nick, int age, int flags) { return TUserlist{QString::fromLatin1(nick), age, flags, 0}; }

struct RowCase {
  TUserlist user;
  const char* row;
};

void PrintTo(const RowCase& c, std::ostream* os) { *os << c.user.nickname.toStdString(); }

class UserRowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(UserRowTest, BuildsTheMarkupRow) {
  EXPECT_EQ(renderUserRow(GetParam().user), QString::fromLatin1(GetParam().row));
}

// An age under 18 adds a yellow background. The picture name is four digits set by flags, or b
// plus one digit for bots, that digit being 1 when punished. The name turns grey when punished,
// otherwise blue for friend, red for owner with operator, and green for operator. Bold is wrapped
// inside the colour.
INSTANTIATE_TEST_SUITE_P(
    Rows, UserRowTest,
    ::testing::Values(
        RowCase{user("plain", 30, 0), R"(<p><img src="0000"><ind x="20">plain</ind></p>)"},
        RowCase{user("teen", 17, 4), R"(<p bgcolor="clYellow"><img src="1000"><ind x="20">teen</ind></p>)"},
        RowCase{user("adult", 18, 0), R"(<p><img src="0000"><ind x="20">adult</ind></p>)"},
        // friend colour wins over operator colour
        RowCase{user("opfriend", 30, 8 | 16),
                R"(<p><img src="0000"><ind x="20"><font color="#0000ff">opfriend</font></ind></p>)"},
        RowCase{user("op", 30, 8), R"(<p><img src="0000"><ind x="20"><font color="#009900">op</font></ind></p>)"},
        RowCase{user("owner", 30, 32 | 8 | 2048),
                R"(<p><img src="0000"><ind x="20"><font color="#cc0000"><b>owner</b></font></ind></p>)"},
        // punished owner: grey
        RowCase{user("po", 30, 32 | 8 | 64),
                R"(<p><img src="0010"><ind x="20"><font color="#999999">po</font></ind></p>)"},
        RowCase{user("bold", 30, 2048), R"(<p><img src="0000"><ind x="20"><b>bold</b></ind></p>)"},
        RowCase{user("bot", 30, 128 | 4), R"(<p><img src="b0"><ind x="20">bot</ind></p>)"},
        RowCase{user("pbot", 30, 128 | 64),
                R"(<p><img src="b1"><ind x="20"><font color="#999999">pbot</font></ind></p>)"},
        RowCase{user("pic", 30, 2 | 256 | 1024), R"(<p><img src="0111"><ind x="20">pic</ind></p>)"},
        RowCase{user("masked", 30, 2 | 8192 | 4), R"(<p><img src="1000"><ind x="20">masked</ind></p>)"}));

struct FilterCase {
  const char* keyword;
  TUserlist user;
  bool kept;
};

void PrintTo(const FilterCase& c, std::ostream* os) {
  *os << "'" << c.keyword << "' flags " << c.user.flags << " age " << c.user.age;
}

class FilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterTest, KeepsOnlyMatchingUsers) {
  EXPECT_EQ(filterKeeps(QString::fromLatin1(GetParam().keyword), GetParam().user), GetParam().kept);
}

// Teen means under 18 and adult means 18 or more, and an empty keyword keeps everyone. Owner needs
// the operator bit as well, and such an owner no longer counts as op, while the owner bit alone
// leaves a plain user.
INSTANTIATE_TEST_SUITE_P(
    Keywords, FilterTest,
    ::testing::Values(FilterCase{"", user("a", 30, 128), true}, FilterCase{"male", user("a", 30, 0), true},
                      FilterCase{"male", user("a", 30, 4), false}, FilterCase{"female", user("a", 30, 4), true},
                      // a female bot is neither male nor female
                      FilterCase{"male", user("a", 30, 4 | 128), false},
                      FilterCase{"female", user("a", 30, 4 | 128), false}, FilterCase{"bot", user("a", 30, 128), true},
                      FilterCase{"teen", user("a", 17, 0), true}, FilterCase{"teen", user("a", 18, 0), false},
                      FilterCase{"adult", user("a", 18, 0), true}, FilterCase{"adult", user("a", 17, 0), false},
                      FilterCase{"punished", user("a", 30, 64), true}, FilterCase{"punished", user("a", 30, 0), false},
                      FilterCase{"audioblocked", user("a", 30, 1024), true},
                      FilterCase{"privacy", user("a", 30, 256), true}, FilterCase{"privacy", user("a", 30, 0), false},
                      // operator and friend counts as op, not friend
                      FilterCase{"op", user("a", 30, 8 | 16), true}, FilterCase{"friend", user("a", 30, 8 | 16), false},
                      FilterCase{"friend", user("a", 30, 16), true}, FilterCase{"owner", user("a", 30, 32 | 8), true},
                      FilterCase{"owner", user("a", 30, 32), false}, FilterCase{"user", user("a", 30, 32), true},
                      FilterCase{"op", user("a", 30, 32 | 8), false}));

// The five users are added out of order, so the expected order must come from the sort and not
// from insertion.
TEST(RenderUserList, SortsRowsByMarkupWithTeensFirstAndAppliesTheFilter) {
  UserList users;
  users.addUser(QStringLiteral("zed"), 30, 0, 0);
  users.addUser(QStringLiteral("Anna"), 25, 4, 0);
  users.addUser(QStringLiteral("kid"), 15, 0, 0);
  users.addUser(QStringLiteral("abe"), 40, 0, 0);
  users.addUser(QStringLiteral("robo"), 40, 128, 0);
  const QStringList rows = renderUserList(users, QString());
  QStringList names;
  for (const QString& row : rows) names.append(rowNickname(row));
  // Rows sort as markup text. kid's row has a space before bgcolor, which sorts before the > that
  // the others have there, so teens come first. After that, picture names order 0000 (abe, zed)
  // before 1000 (Anna) before b0 (robo).
  EXPECT_EQ(names, (QStringList{"kid", "abe", "zed", "Anna", "robo"}));
  EXPECT_EQ(renderedHeader(static_cast<int>(rows.size())), QStringLiteral("Users: 5"));

  // male drops Anna (flag 4) and robo (bot), leaving three; nobody here is an owner, so that
  // filter leaves nothing.
  const QStringList males = renderUserList(users, QStringLiteral("male"));
  EXPECT_EQ(males.size(), 3);
  EXPECT_TRUE(renderUserList(users, QStringLiteral("owner")).isEmpty());
}

// The folded keys order texts as the comparison without regard to case does:
// over short texts drawn from letters whose folding is unusual (sharp s, dotted
// and dotless i, final sigma, Kelvin sign, ligatures, letters beyond the first
// plane written as surrogate pairs, a lone surrogate) and ASCII around them.
TEST(RenderUserList, SortKeysOrderTextsAsTheCaseInsensitiveComparison) {
  const std::u16string alphabet =
      u"aAbBzZ<>\"= 0~\u00df\u1e9e\u0130\u0131iI\u03c2\u03c3\u03a3\u212a\u00c9\u00e9\u0301\ufb01\uff21\uff41"
      u"\U00010400\U00010428\U0001f600\ue000\uffff" +
      std::u16string(1, char16_t(0xd800));
  // A fixed seed keeps the 20000 pairs the same on every run, so a failure repeats.
  std::mt19937 random(11);
  auto text = [&] {
    QString out;
    for (int n = int(random() % 6); n > 0; --n) out += QChar(alphabet[random() % alphabet.size()]);
    return out;
  };
  for (int i = 0; i < 20000; ++i) {
    const QString a = text();
    const QString b = text();
    const int expected = QString::compare(a, b, Qt::CaseInsensitive);
    const QString ka = caseInsensitiveSortKey(a);
    const QString kb = caseInsensitiveSortKey(b);
    // Both directions are checked, so equal texts must give false each way, and the keys may not
    // order any pair that the compare calls equal.
    ASSERT_EQ(sortKeyLess(ka, kb), expected < 0) << a.toStdString() << " / " << b.toStdString();
    ASSERT_EQ(sortKeyLess(kb, ka), expected > 0) << a.toStdString() << " / " << b.toStdString();
  }
}

TEST(NicknameBoxSelection, BulkSelectionListsEachNicknameWithASeparator) {
  const QStringList rows{renderUserRow(user("a", 30, 8)), renderUserRow(user("b", 15, 2048)),
                         renderUserRow(user("c", 30, 0))};
  // Bulk selection puts a separator after every nickname, the last one included, and the colour
  // and bold tags in the rows do not reach the text.
  EXPECT_EQ(boxTextForSelection(rows, true), QStringLiteral("a; b; c; "));
  // A single row gets no separator, even under bulk selection.
  EXPECT_EQ(boxTextForSelection(rows.mid(1, 1), true), QStringLiteral("b"));
  EXPECT_EQ(boxTextForSelection(rows.mid(0, 1), false), QStringLiteral("a"));
  EXPECT_TRUE(boxTextForSelection({}, true).isEmpty());
}

TEST(Completion, CompletesToTheFirstLongerSortedEntry) {
  UserList users;
  for (const char* n : {"Zoe", "bobby", "Bob", "alice", "Bobcat"}) users.addUser(QString::fromLatin1(n), 20, 0, 0);
  const QStringList list = completionList(users);
  // The list is sorted without regard to case, so bobby comes before Bobcat at the fourth letter,
  // b before c.
  EXPECT_EQ(list, (QStringList{"alice", "Bob", "bobby", "Bobcat", "Zoe"}));
  EXPECT_EQ(completeNickname(list, QStringLiteral("bo")), QStringLiteral("Bob"));
  // "Bob" equals the prefix without regard to case, so it does not sort after it.
  EXPECT_EQ(completeNickname(list, QStringLiteral("BOB")), QStringLiteral("bobby"));
  // Zoe sorts after x yet is not returned, so an entry must also begin with the typed text.
  EXPECT_EQ(completeNickname(list, QStringLiteral("x")), QString());
}

// A row in words: the role first, then each state that holds, in a fixed order.
TEST(UserRowAccessibleText, SaysTheRoleAndEveryStateThatHolds) {
  using namespace wire::user_flag;
  struct Case {
    int flags;
    bool speaking;
    const char* said;
  };
  // Female and Bold are never spoken, an owner with the operator bit is spoken as owner, and a bot
  // with no role is a user. Speaking comes before microphone blocked, punished and bot.
  const Case cases[] = {
      {0, false, "ann, user"},
      {Female | Bold, false, "ann, user"},
      {Friend, true, "ann, friend, speaking"},
      {Operator | AudioBlocked | Punished, true, "ann, operator, speaking, microphone blocked, punished"},
      {Owner | Operator | Privacy, false, "ann, owner, privacy mode"},
      {Bot | Punished, false, "ann, user, punished, bot"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(userRowAccessibleText(TUserlist{QStringLiteral("ann"), 20, c.flags, 0}, c.speaking),
              QString::fromLatin1(c.said))
        << c.flags;
}

}  // namespace
}  // namespace zorva
