#include "room/user_list.h"

namespace zorva {

QString UserList::lookupKey(const QString& nickname) {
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

bool UserList::removeUser(const QString& nickname) {
  const int i = findUser(nickname);
  if (i < 0) return false;
  records_.removeAt(i);
  nicknames_.removeAt(i);
  rebuildIndex();
  return true;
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
