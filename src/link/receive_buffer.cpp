#include "link/receive_buffer.h"

#include <algorithm>
#include <cstring>

namespace zorva::wire {

// Left uninitialised: only bytes a read has written are ever looked at, and the
// pages of this large block stay untouched (not resident) until data arrives.
ReceiveBuffer::ReceiveBuffer(std::size_t capacity)
    : capacity_(capacity), bytes_(std::make_unique_for_overwrite<std::uint8_t[]>(capacity)) {}

std::span<std::uint8_t> ReceiveBuffer::freeSpace() {
  if (start_ > 0) {
    const std::size_t kept = end_ - start_;
    if (kept > 0) std::memmove(bytes_.get(), bytes_.get() + start_, kept);
    start_ = 0;
    end_ = kept;
  }
  return {bytes_.get() + end_, capacity_ - end_};
}

void ReceiveBuffer::commit(std::size_t count) { end_ += std::min(count, capacity_ - end_); }

std::size_t ReceiveBuffer::append(ByteSpan bytes) {
  const std::span<std::uint8_t> space = freeSpace();
  const std::size_t taken = std::min(space.size(), bytes.size());
  if (taken > 0) std::memcpy(space.data(), bytes.data(), taken);
  end_ += taken;
  return taken;
}

ReceiveBuffer::Cut ReceiveBuffer::cutOne(PacketView& packet) {
  if (start_ >= end_) return Cut::NeedMore;
  const std::uint8_t* head = bytes_.get() + start_;
  const std::size_t filled = end_ - start_;
  const FrameHead frame = peekFrame(head, filled);
  if (frame.state == HeadState::Partial) return Cut::NeedMore;
  if (frame.state == HeadState::NoMagic || frame.totalLength < kHeadSize) {
    skipToNextMagic();
    return Cut::Skipped;
  }
  if (frame.totalLength > capacity_) {
    clear();
    return Cut::Overflow;
  }
  if (frame.totalLength > filled) return Cut::NeedMore;
  packet = PacketView(head, frame.totalLength);
  start_ += frame.totalLength;
  if (start_ == end_) start_ = end_ = 0;  // the bytes stay where they are
  return Cut::Packet;
}

void ReceiveBuffer::skipToNextMagic() {
  const std::uint8_t* data = bytes_.get();
  for (std::size_t i = start_ + 1; i + 1 < end_; ++i) {
    if (data[i] == kMagic[0] && data[i + 1] == kMagic[1]) {
      start_ = i;
      return;
    }
  }
  // No magic in what is there; a last "C" may be the start of one.
  start_ = (end_ - start_ >= 2 && data[end_ - 1] == kMagic[0]) ? end_ - 1 : end_;
}

}  // namespace zorva::wire
