#include "room/user_list.h"

#include <algorithm>

namespace zorva {

QString UserList::lookupKey(const QString& nickname) {
  // Plain ASCII is already in its composed form and folds to lower case;
  // that is nearly every nickname, so it skips the general path.
  bool ascii = true;
  bool upper = false;
  for (const QChar c : nickname) {
    const char16_t u = c.unicode();
    if (u >= 0x80) {
      ascii = false;
      break;
    }
    if (u >= u'A' && u <= u'Z') upper = true;
  }
  if (ascii) return upper ? nickname.toLower() : nickname;
  return nickname.normalized(QString::NormalizationForm_C).toCaseFolded();
}

void UserList::addUser(const QString& nickname, int age, int flags, int giftPoints) {
  records_.append(TUserlist{nickname, age, flags, giftPoints});
  nicknames_.append(nickname);
  // A nickname listed twice is found at its first entry.
  const QString key = lookupKey(nickname);
  if (!index_.contains(key)) index_.insert(key, static_cast<int>(records_.size()) - 1);
}

bool UserList::updateUser(const QString& nickname, int age, int flags, int giftPoints) {
  const int i = findUser(nickname);
  if (i < 0) return false;
  TUserlist& user = records_[i];
  user.age = age;
  user.flags = flags;
  user.giftPoints = giftPoints;
  return true;
}

bool UserList::addOrUpdateUser(const QString& nickname, int age, int flags, int giftPoints) {
  // One hash lookup: operator[] inserts a slot when the key is new.
  const qsizetype before = index_.size();
  int& slot = index_[lookupKey(nickname)];
  if (index_.size() == before) {
    TUserlist& user = records_[slot];
    user.age = age;
    user.flags = flags;
    user.giftPoints = giftPoints;
    return false;
  }
  slot = static_cast<int>(records_.size());
  records_.append(TUserlist{nickname, age, flags, giftPoints});
  nicknames_.append(nickname);
  return true;
}

bool UserList::removeUser(const QString& nickname) {
  const int i = findUser(nickname);
  if (i < 0) return false;
  records_.removeAt(i);
  nicknames_.removeAt(i);
  rebuildIndex();
  return true;
}

void UserList::reserve(qsizetype users) {
  // Grow geometrically, so that many small batches stay linear in all.
  if (users > records_.capacity()) records_.reserve(std::max(users, 2 * records_.capacity()));
  if (users > nicknames_.capacity()) nicknames_.reserve(std::max(users, 2 * nicknames_.capacity()));
  if (users > index_.capacity()) index_.reserve(std::max(users, 2 * index_.capacity()));
}

void UserList::clearUsers() {
  records_.clear();
  nicknames_.clear();
  index_.clear();
}

int UserList::findUser(const QString& nickname) const { return index_.value(lookupKey(nickname), -1); }

void UserList::rebuildIndex() {
  index_.clear();
  index_.reserve(nicknames_.size());
  for (int i = 0; i < nicknames_.size(); ++i) {
    const QString key = lookupKey(nicknames_[i]);
    if (!index_.contains(key)) index_.insert(key, i);
  }
}

}  // namespace zorva
