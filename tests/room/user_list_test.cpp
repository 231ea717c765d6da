/*
 * Checks UserList, which keeps user records and their nicknames in two parallel lists in arrival
 * order, plus an index for finding a nickname without regard to case. Adding appends to both
 * lists, updating rewrites the numbers in place, and removing must drop the entry from both lists
 * and shift the index of every later entry. When a nickname is listed twice, lookup names its
 * first entry. The churn test holds the class to a plain list searched from the front over
 * thousands of random steps.
 */
#include "room/user_list.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace zorva {
namespace {

class UserListTest : public ::testing::Test {
 protected:
  // Three users whose nicknames differ in case, with distinct ages and flags so that overwrites
  // can be told apart.
  void SetUp() override {
    users.addUser(QStringLiteral("Alice"), 30, 4, 10);
    users.addUser(QStringLiteral("bob"), 17, 8, 0);
    users.addUser(QStringLiteral("Carol"), 45, 16, 2);
  }
  // Only meaningful while no nickname is listed twice: findUser returns the first match, so a
  // later duplicate would fail the second check.
  void expectAligned() const {
    ASSERT_EQ(users.records().size(), users.nicknames().size());
    for (int i = 0; i < users.count(); ++i) {
      EXPECT_EQ(users.records()[i].nickname, users.nicknames()[i]);
      EXPECT_EQ(users.findUser(users.nicknames()[i]), i);
    }
  }
  UserList users;
};

TEST_F(UserListTest, KeepsArrivalOrderAndFindsWithoutRegardToCase) {
  EXPECT_EQ(users.nicknames(), (QStringList{"Alice", "bob", "Carol"}));
  EXPECT_EQ(users.findUser(QStringLiteral("ALICE")), 0);
  EXPECT_EQ(users.findUser(QStringLiteral("Bob")), 1);
  EXPECT_EQ(users.findUser(QStringLiteral("dave")), -1);
  // A prefix is not a match; the whole nickname must agree.
  EXPECT_EQ(users.findUser(QStringLiteral("Alic")), -1);
}

TEST_F(UserListTest, FoldsCaseOfNonAsciiLettersAndMatchesEquivalentSpellings) {
  users.addUser(QString::fromUtf16(u"\u00c9lodie"), 20, 4, 0);  // precomposed capital E acute
  // Unlike the own-nickname comparison, lookup folds non-ASCII case and treats precomposed and
  // combining spellings as the same key.
  EXPECT_EQ(users.findUser(QString::fromUtf16(u"\u00e9lodie")), 3);
  EXPECT_EQ(users.findUser(QString::fromUtf16(u"e\u0301lodie")), 3);  // e + combining acute
}

TEST_F(UserListTest, UpdateOverwritesNumbersButKeepsTheStoredNickname) {
  // BOB finds bob; the numbers are replaced but the stored spelling stays.
  EXPECT_TRUE(users.updateUser(QStringLiteral("BOB"), 18, 2048, 5));
  const TUserlist& bob = users.records()[1];
  EXPECT_EQ(bob.nickname, QStringLiteral("bob"));
  EXPECT_EQ(bob.age, 18);
  EXPECT_EQ(bob.flags, 2048);
  EXPECT_EQ(bob.giftPoints, 5);
  EXPECT_EQ(users.nicknames()[1], QStringLiteral("bob"));
  // An unknown nickname returns false and adds nothing, so the count stays 3.
  EXPECT_FALSE(users.updateUser(QStringLiteral("dave"), 1, 1, 1));
  EXPECT_EQ(users.count(), 3);
}

TEST_F(UserListTest, RemovingKeepsBothListsAlignedAndTheIndexRight) {
  EXPECT_TRUE(users.removeUser(QStringLiteral("alice")));
  expectAligned();
  // Removing index 0 shifts Carol from 2 to 1, and the next arrival, Dave, takes index 2.
  EXPECT_EQ(users.findUser(QStringLiteral("Carol")), 1);
  EXPECT_EQ(users.findUser(QStringLiteral("alice")), -1);
  EXPECT_FALSE(users.removeUser(QStringLiteral("alice")));
  users.addUser(QStringLiteral("Dave"), 20, 0, 0);
  EXPECT_EQ(users.findUser(QStringLiteral("dave")), 2);
  expectAligned();
}

TEST_F(UserListTest, FirstMatchWinsWhenANicknameIsListedTwice) {
  users.addUser(QStringLiteral("ALICE"), 50, 0, 0);
  EXPECT_EQ(users.findUser(QStringLiteral("alice")), 0);
  users.removeUser(QStringLiteral("alice"));  // removes the first entry
  // With the first Alice gone, the list is bob, Carol, ALICE, so the duplicate is now found at 2
  // with its own age of 50.
  EXPECT_EQ(users.findUser(QStringLiteral("alice")), 2);
  EXPECT_EQ(users.records()[2].age, 50);
}

TEST_F(UserListTest, AddOrUpdateAddsOnlyUnlistedNicknames) {
  users.reserve(10);
  // False means an existing entry was updated, and the stored spelling Carol survives.
  EXPECT_FALSE(users.addOrUpdateUser(QStringLiteral("CAROL"), 46, 8, 3));
  EXPECT_EQ(users.records()[2].nickname, QStringLiteral("Carol"));
  EXPECT_EQ(users.records()[2].age, 46);
  users.removeUser(QStringLiteral("alice"));
  // True means the nickname was appended at the end.
  EXPECT_TRUE(users.addOrUpdateUser(QStringLiteral("alice"), 20, 0, 0));
  EXPECT_EQ(users.nicknames(), (QStringList{"bob", "Carol", "alice"}));
  expectAligned();
}

TEST_F(UserListTest, ClearEmptiesBothListsAndTheIndex) {
  users.clearUsers();
  EXPECT_EQ(users.count(), 0);
  EXPECT_TRUE(users.nicknames().isEmpty());
  EXPECT_EQ(users.findUser(QStringLiteral("Alice")), -1);
  // The index works again after clearing.
  users.addUser(QStringLiteral("Alice"), 1, 0, 0);
  EXPECT_EQ(users.findUser(QStringLiteral("alice")), 0);
}

// A long run of joins, updates and departures, with nicknames listed twice
// among them, checked after every step against a plain list searched from the
// front: the index must keep naming each nickname's first entry while entries
// before and after it come and go.
TEST(UserListChurn, AgreesWithAPlainListSearchedFromTheFront) {
  // Pairs that differ only in case, or in how the accented E is spelled, share a lookup key, so
  // duplicates arise often.
  const QStringList names{"ann", "Ann", "bob", "BOB", "cy", "dee", QString::fromUtf16(u"\u00c9va"),
                          QString::fromUtf16(u"e\u0301VA"), "fay", "gus", "hal", "ivy"};
  struct Entry {
    QString nickname;
    int age;
  };
  std::vector<Entry> plain;
  // Uses the class's own lookupKey, so any disagreement points at the index and not at the key.
  auto plainFind = [&](const QString& nickname) {
    for (std::size_t i = 0; i < plain.size(); ++i)
      if (UserList::lookupKey(plain[i].nickname) == UserList::lookupKey(nickname)) return int(i);
    return -1;
  };
  UserList users;
  // A fixed seed makes a failing step reproducible from its number.
  std::mt19937 random(7);
  for (int step = 0; step < 3000; ++step) {
    const QString nickname = names[int(random() % names.size())];
    // Ages cycle with the step, so an update shows up as a changed age.
    const int age = step % 90;
    const int found = plainFind(nickname);
    switch (random() % 4) {
      case 0:  // listed again, even when present
        users.addUser(nickname, age, 0, 0);
        plain.push_back({nickname, age});
        break;
      case 1:
        EXPECT_EQ(users.addOrUpdateUser(nickname, age, 0, 0), found < 0);
        if (found < 0) plain.push_back({nickname, age});
        else plain[std::size_t(found)].age = age;
        break;
      case 2:
        EXPECT_EQ(users.updateUser(nickname, age, 0, 0), found >= 0);
        if (found >= 0) plain[std::size_t(found)].age = age;
        break;
      default:
        EXPECT_EQ(users.removeUser(nickname), found >= 0);
        if (found >= 0) plain.erase(plain.begin() + found);
    }
    ASSERT_EQ(users.count(), int(plain.size())) << "step " << step;
    for (std::size_t i = 0; i < plain.size(); ++i) {
      ASSERT_EQ(users.nicknames()[qsizetype(i)], plain[i].nickname) << "step " << step;
      ASSERT_EQ(users.records()[qsizetype(i)].age, plain[i].age) << "step " << step;
    }
    // Every name is looked up after each step, absent ones included, and those must give -1 on
    // both sides.
    for (const QString& name : names) ASSERT_EQ(users.findUser(name), plainFind(name)) << "step " << step;
  }
}

}  // namespace
}  // namespace zorva
