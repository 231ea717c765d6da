#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "link/wire_codec.h"

namespace zorva::wire {

// The fixed-size buffer in which inbound bytes wait until they form whole
// packets, and the cutter that takes them out in arrival order.
//
// - A head that does not start with "C6", or declares a total length below
//   10, is skipped up to the next "C6" (a trailing "C" is kept, it may start one).
// - A head declaring more than the capacity can never complete: the cutter
//   reports Overflow and empties the buffer; the caller drops the connection.
// - Nothing is written past the capacity: reads take only the free space.
// - A cut packet is consumed before it is handed out, so it is never handed
//   out twice. Its bytes stay in place until the next read or clear().
class ReceiveBuffer {
 public:
  static constexpr std::size_t kCapacity = 256000;

  enum class Cut {
    Packet,    // a whole packet was taken out (see the view)
    Skipped,   // bytes of a bad head were skipped
    NeedMore,  // empty, or the head packet is not complete yet
    Overflow,  // the head declares more than the buffer can hold; emptied
  };

  explicit ReceiveBuffer(std::size_t capacity = kCapacity);

  std::size_t capacity() const { return capacity_; }
  // Bytes received and not yet taken out.
  std::size_t fillCount() const { return end_ - start_; }
  bool full() const { return fillCount() == capacity_; }

  // The free space to read into, after moving the waiting bytes to the front;
  // commit() then says how many bytes were written there.
  std::span<std::uint8_t> freeSpace();
  void commit(std::size_t count);
  // Copies as many bytes as fit; returns how many were taken.
  std::size_t append(ByteSpan bytes);

  // Takes the packet at the head out, when it is whole. On Packet, `packet`
  // views its bytes (valid until the next freeSpace, append or clear).
  Cut cutOne(PacketView& packet);

  void clear() { start_ = end_ = 0; }

 private:
  void skipToNextMagic();

  std::size_t capacity_;
  std::unique_ptr<std::uint8_t[]> bytes_;
  std::size_t start_ = 0;  // first byte not yet taken out
  std::size_t end_ = 0;    // one past the last byte received
};

}  // namespace zorva::wire
