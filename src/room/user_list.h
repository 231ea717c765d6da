#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace zorva {

// One user of the room, as the client announced it.
struct TUserlist {
  QString nickname;
  int age = 0;
  int flags = 0;
  int giftPoints = 0;
};

// The users of the room in two parallel lists in arrival order: the records
// and their nicknames. Entry i of one belongs to entry i of the other.
// Nicknames are looked up without regard to letter case (every letter, not
// only ASCII) and with canonically equivalent spellings matching; the first
// match wins. An index beside the lists keeps lookups and appends constant in
// time, so a join batch of n users costs linear time.
class UserList {
 public:
  // Appends a record and its nickname at the end of both lists.
  void addUser(const QString& nickname, int age, int flags, int giftPoints);
  // Overwrites age, flags and gift points of the listed user; the stored
  // nickname stays as it was. False when the nickname is not listed.
  bool updateUser(const QString& nickname, int age, int flags, int giftPoints);
  // updateUser when the nickname is listed, else addUser, looking the nickname
  // up once. True when the user was added.
  bool addOrUpdateUser(const QString& nickname, int age, int flags, int giftPoints);
  // Deletes the user from both lists. False when the nickname is not listed.
  bool removeUser(const QString& nickname);
  void clearUsers();
  // Makes room for this many users in all, ahead of a large batch.
  void reserve(qsizetype users);
  // The index of the first entry with that nickname, or -1.
  int findUser(const QString& nickname) const;

  int count() const { return static_cast<int>(records_.size()); }
  const QList<TUserlist>& records() const { return records_; }
  const QStringList& nicknames() const { return nicknames_; }

  // The key under which a nickname is indexed.
  static QString lookupKey(const QString& nickname);

 private:
  void rebuildIndex();

  QList<TUserlist> records_;
  QStringList nicknames_;
  QHash<QString, int> index_;  // lookup key -> first index
};

}  // namespace zorva
