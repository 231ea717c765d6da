/*
 * Splits the growing room log into CRLF-ended lines, keeping an unfinished tail for the next poll,
 * and records each line as a soak line number or counts it as another line.
 */
#include "room_log_reader.h"

namespace zorva::soak {

void RoomLogReader::poll() {
  if (!file_.isOpen() && !file_.open(QIODevice::ReadOnly)) return;
  partial_ += file_.readAll();
  qsizetype start = 0;
  for (;;) {
    const qsizetype end = partial_.indexOf("\r\n", start);
    if (end < 0) break;
    const QByteArray line = partial_.mid(start, end - start);
    start = end + 2;
    // "[time] nick : soak line N ..."
    const qsizetype at = line.indexOf(" : soak line ");
    if (at < 0) {
      ++others_;
      continue;
    }
    // 13 is the length of " : soak line "; the number runs to the next space, or to the line's end
    // if none follows.
    const qsizetype from = at + 13;
    const qsizetype to = line.indexOf(' ', from);
    bool ok = false;
    const std::int64_t n = line.mid(from, to < 0 ? -1 : to - from).toLongLong(&ok);
    if (ok)
      lines_.push_back(n);
    else
      ++others_;
  }
  partial_.remove(0, start);
}

}  // namespace zorva::soak
