#pragma once

// Follows the room log file while the soak run writes room lines, and keeps
// the numbers of the soak lines it finds, in file order.

#include <QFile>
#include <QString>
#include <cstdint>
#include <vector>

namespace zorva::soak {

class RoomLogReader {
 public:
  explicit RoomLogReader(QString path) : file_(std::move(path)) {}

  // Reads what was added since the last call.
  void poll();
  const std::vector<std::int64_t>& lines() const { return lines_; }
  bool contains(std::int64_t line) const { return !lines_.empty() && lines_.back() >= line; }
  // Lines of the file that are not soak lines.
  std::int64_t otherLines() const { return others_; }

 private:
  QFile file_;
  QByteArray partial_;
  std::vector<std::int64_t> lines_;
  std::int64_t others_ = 0;
};

}  // namespace zorva::soak
