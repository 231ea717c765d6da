#include "room/user_list.h"

#include <gtest/gtest.h>

namespace zorva {
namespace {

class UserListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    users.addUser(QStringLiteral("Alice"), 30, 4, 10);
    users.addUser(QStringLiteral("bob"), 17, 8, 0);
    users.addUser(QStringLiteral("Carol"), 45, 16, 2);
  }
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
  EXPECT_EQ(users.findUser(QStringLiteral("Alic")), -1);
}

TEST_F(UserListTest, FoldsCaseOfNonAsciiLettersAndMatchesEquivalentSpellings) {
  users.addUser(QString::fromUtf16(u"\u00c9lodie"), 20, 4, 0);  // precomposed capital E acute
  EXPECT_EQ(users.findUser(QString::fromUtf16(u"\u00e9lodie")), 3);
  EXPECT_EQ(users.findUser(QString::fromUtf16(u"e\u0301lodie")), 3);  // e + combining acute
}

TEST_F(UserListTest, UpdateOverwritesNumbersButKeepsTheStoredNickname) {
  EXPECT_TRUE(users.updateUser(QStringLiteral("BOB"), 18, 2048, 5));
  const TUserlist& bob = users.records()[1];
  EXPECT_EQ(bob.nickname, QStringLiteral("bob"));
  EXPECT_EQ(bob.age, 18);
  EXPECT_EQ(bob.flags, 2048);
  EXPECT_EQ(bob.giftPoints, 5);
  EXPECT_EQ(users.nicknames()[1], QStringLiteral("bob"));
  EXPECT_FALSE(users.updateUser(QStringLiteral("dave"), 1, 1, 1));
  EXPECT_EQ(users.count(), 3);
}

TEST_F(UserListTest, RemovingKeepsBothListsAlignedAndTheIndexRight) {
  EXPECT_TRUE(users.removeUser(QStringLiteral("alice")));
  expectAligned();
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
  EXPECT_EQ(users.findUser(QStringLiteral("alice")), 2);
  EXPECT_EQ(users.records()[2].age, 50);
}

TEST_F(UserListTest, AddOrUpdateAddsOnlyUnlistedNicknames) {
  users.reserve(10);
  EXPECT_FALSE(users.addOrUpdateUser(QStringLiteral("CAROL"), 46, 8, 3));
  EXPECT_EQ(users.records()[2].nickname, QStringLiteral("Carol"));
  EXPECT_EQ(users.records()[2].age, 46);
  users.removeUser(QStringLiteral("alice"));
  EXPECT_TRUE(users.addOrUpdateUser(QStringLiteral("alice"), 20, 0, 0));
  EXPECT_EQ(users.nicknames(), (QStringList{"bob", "Carol", "alice"}));
  expectAligned();
}

TEST_F(UserListTest, ClearEmptiesBothListsAndTheIndex) {
  users.clearUsers();
  EXPECT_EQ(users.count(), 0);
  EXPECT_TRUE(users.nicknames().isEmpty());
  EXPECT_EQ(users.findUser(QStringLiteral("Alice")), -1);
  users.addUser(QStringLiteral("Alice"), 1, 0, 0);
  EXPECT_EQ(users.findUser(QStringLiteral("alice")), 0);
}

}  // namespace
}  // namespace zorva
