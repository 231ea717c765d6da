// libFuzzer target: the receive buffer and its cutter, fed an input in chunks
// of the sizes the input itself gives, into a buffer of a capacity the input
// picks (small ones too, so the overflow rule is reached).
//
// Input: byte 0 picks the capacity; then records of one length byte and that
// many data bytes, each appended as one read, after which every whole packet
// is cut out.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "link/receive_buffer.h"

using zorva::wire::ReceiveBuffer;

namespace {

bool startsWithMagic(zorva::wire::ByteSpan bytes) {
  return bytes.size() >= 2 && bytes[0] == zorva::wire::kMagic[0] && bytes[1] == zorva::wire::kMagic[1];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static constexpr std::size_t kCapacities[] = {10, 11, 16, 64, 300, 4096, ReceiveBuffer::kCapacity};
  const std::size_t capacity = kCapacities[data[0] % std::size(kCapacities)];
  ReceiveBuffer buffer(capacity);
  std::size_t received = 0;  // bytes taken in since the buffer was last emptied
  std::size_t handedOut = 0;
  std::size_t pos = 1;
  while (pos < size) {
    const std::size_t chunk = std::min<std::size_t>(data[pos], size - pos - 1);
    ++pos;
    // Half of the reads go through freeSpace/commit as the link does, half through append.
    std::size_t taken = 0;
    if (chunk % 2 == 0) {
      const auto space = buffer.freeSpace();
      taken = std::min(space.size(), chunk);
      std::copy(data + pos, data + pos + taken, space.data());
      buffer.commit(taken);
    } else {
      taken = buffer.append({data + pos, chunk});
    }
    FUZZ_CHECK(taken <= chunk);
    received += taken;
    pos += chunk;
    FUZZ_CHECK(buffer.fillCount() <= capacity);

    zorva::wire::PacketView packet;
    for (;;) {
      const std::size_t before = buffer.fillCount();
      const ReceiveBuffer::Cut cut = buffer.cutOne(packet);
      if (cut == ReceiveBuffer::Cut::NeedMore) {
        FUZZ_CHECK(buffer.fillCount() == before);
        break;
      }
      if (cut == ReceiveBuffer::Cut::Overflow) {
        FUZZ_CHECK(buffer.fillCount() == 0);
        received = handedOut = 0;
        continue;
      }
      if (cut == ReceiveBuffer::Cut::Skipped) {
        FUZZ_CHECK(buffer.fillCount() < before);
        continue;
      }
      // A packet: whole, framed, never larger than the buffer, and consumed.
      const auto head = zorva::wire::peekFrame(packet.bytes());
      FUZZ_CHECK(startsWithMagic(packet.bytes()));
      FUZZ_CHECK(head.state == zorva::wire::HeadState::Ready);
      FUZZ_CHECK(head.totalLength == packet.size());
      FUZZ_CHECK(packet.size() >= zorva::wire::kHeadSize && packet.size() <= capacity);
      FUZZ_CHECK(buffer.fillCount() == before - packet.size());
      handedOut += packet.size();
      FUZZ_CHECK(handedOut <= received);
    }
    // Once every whole packet is out the buffer is never left full: a full buffer
    // would hold a head that can neither complete nor be dropped, and the link would stall.
    FUZZ_CHECK(!buffer.full());
  }
  return 0;
}
