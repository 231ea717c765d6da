// Cutting and decoding a long stream of room-line packets, next to a plain
// copy of the same bytes through the same reads. Both report packets per
// second (items_per_second), so the cost of the cutter and the field readers
// over bare copying is read off directly.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "link/receive_buffer.h"
#include "link/wire_codec.h"

namespace {

using namespace zorva::wire;

// A room's chatter: RoomText packets with nicknames of 3 to 15 and lines of
// 5 to 200 characters.
Bytes roomStream(std::size_t packets) {
  Bytes stream;
  for (std::size_t i = 0; i < packets; ++i) {
    const std::string nick = "user" + std::to_string(i % 997) + std::string(i % 8, 'n');
    const std::string text(5 + (i * 37) % 196, static_cast<char>('a' + i % 26));
    const Bytes packet = buildRoomText(nick, text);
    stream.insert(stream.end(), packet.begin(), packet.end());
  }
  return stream;
}

constexpr std::size_t kPackets = 100000;
// Bytes per socket read, as a busy link delivers them.
constexpr std::size_t kReadSize = 16384;

void BM_CutAndDecodeRoomLines(benchmark::State& state) {
  const Bytes stream = roomStream(kPackets);
  ReceiveBuffer buffer;
  for (auto _ : state) {
    std::size_t packets = 0;
    std::size_t textBytes = 0;
    for (std::size_t at = 0; at < stream.size();) {
      const std::size_t chunk = std::min(kReadSize, stream.size() - at);
      at += buffer.append(ByteSpan(stream.data() + at, chunk));
      PacketView packet;
      while (buffer.cutOne(packet) == ReceiveBuffer::Cut::Packet) {
        const auto line = packet.roomText();
        textBytes += line->nickname.size() + line->text.size();
        ++packets;
      }
    }
    if (packets != kPackets) state.SkipWithError("packets lost");
    benchmark::DoNotOptimize(textBytes);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPackets));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_CutAndDecodeRoomLines)->Unit(benchmark::kMillisecond);

// The floor: the same bytes copied through the same reads into a buffer of
// the same size, with no cutting.
void BM_PlainCopyOfTheSameBytes(benchmark::State& state) {
  const Bytes stream = roomStream(kPackets);
  std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[ReceiveBuffer::kCapacity]);
  for (auto _ : state) {
    for (std::size_t at = 0; at < stream.size();) {
      const std::size_t chunk = std::min(kReadSize, stream.size() - at);
      std::memcpy(buffer.get(), stream.data() + at, chunk);
      benchmark::ClobberMemory();
      at += chunk;
    }
    benchmark::DoNotOptimize(buffer.get());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPackets));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_PlainCopyOfTheSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
