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

int UserList::placeOf(quint64 arrival) const {
  return static_cast<int>(std::lower_bound(arrivals_.begin(), arrivals_.end(), arrival) - arrivals_.begin());
}

void UserList::append(const QString& nickname, int age, int flags, int giftPoints) {
  records_.append(TUserlist{nickname, age, flags, giftPoints});
  nicknames_.append(nickname);
  arrivals_.push_back(nextArrival_++);
}

void UserList::addUser(const QString& nickname, int age, int flags, int giftPoints) {
  Slot& slot = index_[lookupKey(nickname)];
  // A nickname listed twice is found at its first entry.
  if (slot.entries++ == 0) slot.arrival = nextArrival_;
  append(nickname, age, flags, giftPoints);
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
  // One hash lookup: operator[] inserts an empty slot when the key is new.
  Slot& slot = index_[lookupKey(nickname)];
  if (slot.entries > 0) {
    TUserlist& user = records_[placeOf(slot.arrival)];
    user.age = age;
    user.flags = flags;
    user.giftPoints = giftPoints;
    return false;
  }
  slot = Slot{nextArrival_, 1};
  append(nickname, age, flags, giftPoints);
  return true;
}

bool UserList::removeUser(const QString& nickname) {
  const QString key = lookupKey(nickname);
  const auto found = index_.find(key);
  if (found == index_.end()) return false;
  const int i = placeOf(found->arrival);
  records_.removeAt(i);
  nicknames_.removeAt(i);
  arrivals_.erase(arrivals_.begin() + i);
  if (--found->entries == 0) {
    index_.erase(found);
    return true;
  }
  // The nickname was listed twice: its next entry becomes the first.
  for (int next = i; next < nicknames_.size(); ++next) {
    if (lookupKey(nicknames_[next]) == key) {
      found->arrival = arrivals_[next];
      break;
    }
  }
  return true;
}

void UserList::reserve(qsizetype users) {
  // Grow geometrically, so that many small batches stay linear in all.
  if (users > records_.capacity()) records_.reserve(std::max(users, 2 * records_.capacity()));
  if (users > nicknames_.capacity()) nicknames_.reserve(std::max(users, 2 * nicknames_.capacity()));
  const auto wanted = static_cast<std::size_t>(users);
  if (wanted > arrivals_.capacity()) arrivals_.reserve(std::max(wanted, 2 * arrivals_.capacity()));
  if (users > index_.capacity()) index_.reserve(std::max(users, 2 * index_.capacity()));
}

void UserList::clearUsers() {
  records_.clear();
  nicknames_.clear();
  arrivals_.clear();
  index_.clear();
}

int UserList::findUser(const QString& nickname) const {
  const auto found = index_.constFind(lookupKey(nickname));
  return found == index_.constEnd() ? -1 : placeOf(found->arrival);
}

}  // namespace zorva
