/*
 * Generates the simulated client's packets for a soak room from one seeded generator, so a seed
 * gives the same stream each run. present_ holds the users now in the room, so quits and speakers
 * name real users; nextLine_ numbers every room text in send order, and the returned Batch lists
 * those numbers.
 */
#include "room_traffic.h"

#include <string_view>

#include "link/wire_codec.h"

namespace zorva::soak {

namespace {

QByteArray bytesOf(const wire::Bytes& packet) {
  return QByteArray(reinterpret_cast<const char*>(packet.data()), static_cast<qsizetype>(packet.size()));
}

// The view borrows text's buffer, so text must outlive any UserRecord built from it; join keeps
// its names alive until the packet is built and only then moves them into present_.
std::string_view view(const QByteArray& text) { return {text.constData(), static_cast<std::size_t>(text.size())}; }

}  // namespace

RoomTraffic::RoomTraffic(int roomSize, std::uint32_t seed) : roomSize_(roomSize), random_(seed) {}

QString RoomTraffic::lineText(std::int64_t n) { return QStringLiteral("soak line %1 :) \\bbold\\b").arg(n); }

Batch RoomTraffic::enterRoom(const QString& room) {
  Batch batch;
  batch.bytes += bytesOf(wire::buildOwnState(2, wire::status_flag::Online, "SoakOperator"));
  batch.bytes += bytesOf(wire::buildTextPacket(wire::MessageType::RoomEnter, room.toStdString()));
  batch.packets = 2;
  // Everybody already present, then the room filled up to its size.
  std::vector<wire::UserRecord> users;
  for (std::size_t i = 0; i < present_.size(); ++i) {
    users.push_back(wire::UserRecord{view(present_[i]), static_cast<std::uint16_t>(i % 7 == 0 ? 8 : 0),
                                     static_cast<std::uint8_t>(18 + i % 50), 0});
    // One packet per 500 users plus one for the rest: 1200 present gives 500, 500 and 200, and an
    // empty room gives none.
    if (users.size() == 500 || i + 1 == present_.size()) {
      batch.bytes += bytesOf(wire::buildUsersPresent(users));
      ++batch.packets;
      users.clear();
    }
  }
  // Fills up in chunks of at most 500: going from 1200 to 3000 present takes 500, 500, 500 and
  // 300.
  while (present() < roomSize_) {
    batch.bytes += join(std::min(500, roomSize_ - present()));
    ++batch.packets;
  }
  return batch;
}

QByteArray RoomTraffic::join(int count) {
  std::vector<QByteArray> names;
  for (int i = 0; i < count; ++i) names.push_back(QByteArray("soaker") + QByteArray::number(nextUser_++));
  std::vector<wire::UserRecord> users;
  for (const QByteArray& name : names) users.push_back(wire::UserRecord{view(name), 4, 30, 5});
  const QByteArray bytes = bytesOf(wire::buildUsersPresent(users));
  for (QByteArray& name : names) present_.push_back(std::move(name));
  joins_ += count;
  return bytes;
}

QByteArray RoomTraffic::quit() {
  std::uniform_int_distribution<std::size_t> pick(0, present_.size() - 1);
  const std::size_t index = pick(random_);
  const QByteArray bytes = bytesOf(wire::buildUserGone(view(present_[index])));
  // Swap-and-pop removes in constant time; the order of present_ only matters to later random
  // picks.
  present_[index] = std::move(present_.back());
  present_.pop_back();
  ++quits_;
  return bytes;
}

Batch RoomTraffic::nextLine() {
  Batch batch;
  const std::int64_t n = nextLine_++;
  batch.bytes = bytesOf(wire::buildRoomText("SoakOperator", lineText(n).toStdString()));
  batch.packets = 1;
  batch.lines.push_back(n);
  return batch;
}

Batch RoomTraffic::next(int packets) {
  Batch batch;
  std::uniform_int_distribution<int> kind(0, 99);
  for (int i = 0; i < packets; ++i) {
    const int k = kind(random_);
    // Of the draws 0 to 99, 84 are room texts, 7 join while below roomSize_ or else quit, 5 quit
    // while above roomSize_ - 50 or else join, 2 set the speaker (96 nobody, 97 a present user)
    // and 2 the topic; an empty room turns every draw into a text from "nobody".
    if (k < 84 || present_.empty()) {
      const QByteArray& speaker = present_.empty() ? QByteArray("nobody") : present_[random_() % present_.size()];
      const std::int64_t n = nextLine_++;
      batch.bytes += bytesOf(wire::buildRoomText(view(speaker), lineText(n).toStdString()));
      batch.lines.push_back(n);
    } else if (k < 91) {
      // Joins and quits keep the room near its size, with ever new users.
      batch.bytes += present() < roomSize_ ? join(1) : quit();
    } else if (k < 96) {
      batch.bytes += present() > roomSize_ - 50 ? quit() : join(1);
    } else if (k < 98) {
      if (k == 96 || present_.empty())
        batch.bytes += bytesOf(wire::buildSpeakerNobody());
      else
        batch.bytes +=
            bytesOf(wire::buildTextPacket(wire::MessageType::Speaker, view(present_[random_() % present_.size()])));
    } else {
      batch.bytes += bytesOf(wire::buildTopic(QStringLiteral("Soak topic %1").arg(random_()).toStdString()));
    }
    ++batch.packets;
  }
  return batch;
}

}  // namespace zorva::soak
