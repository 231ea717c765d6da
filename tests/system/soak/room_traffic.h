#pragma once

// The traffic of the soak run: a room that fills up and then keeps changing
// (lines, joins and quits of ever new users, speakers, topics), cut into
// batches of packets as the Camfrog client would send them.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <random>
#include <vector>

namespace zorva::soak {

struct Batch {
  QByteArray bytes;
  int packets = 0;
  // The numbers of the room lines in the batch, in the order sent.
  std::vector<std::int64_t> lines;
};

class RoomTraffic {
 public:
  RoomTraffic(int roomSize, std::uint32_t seed);

  // The packets a client sends after the extension has (re)identified: own
  // state, room entry and everybody present, in batches of 500 users.
  Batch enterRoom(const QString& room);
  // The next `packets` packets of room life.
  Batch next(int packets);
  // One room line only.
  Batch nextLine();

  int present() const { return static_cast<int>(present_.size()); }
  std::int64_t joins() const { return joins_; }
  std::int64_t quits() const { return quits_; }
  // The text of room line n, as it must appear in the room log.
  static QString lineText(std::int64_t n);

 private:
  QByteArray join(int count);
  QByteArray quit();

  int roomSize_;
  std::mt19937 random_;
  std::vector<QByteArray> present_;
  std::int64_t nextUser_ = 0;
  std::int64_t nextLine_ = 0;
  std::int64_t joins_ = 0;
  std::int64_t quits_ = 0;
};

}  // namespace zorva::soak
