#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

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
// match wins. An index beside the lists keeps a join, an update, a departure
// and a lookup independent of the room's size: the index names each nickname's
// first entry by its arrival number, which nothing later changes, and the
// entry's place follows from the ascending arrival numbers beside the lists.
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
  // Deletes the user's first entry from both lists. False when the nickname is not listed.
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
  // A lookup key's first entry, by arrival number, and how many entries have the key.
  struct Slot {
    quint64 arrival = 0;
    int entries = 0;
  };
  // The place in the lists of the entry with this arrival number.
  int placeOf(quint64 arrival) const;
  void append(const QString& nickname, int age, int flags, int giftPoints);

  QList<TUserlist> records_;
  QStringList nicknames_;
  std::vector<quint64> arrivals_;  // entry i's arrival number, ascending
  QHash<QString, Slot> index_;     // lookup key -> its first entry
  quint64 nextArrival_ = 0;
};

}  // namespace zorva
