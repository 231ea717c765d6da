/*
 * Tests ReceiveBuffer, the fixed-capacity store that stream bytes are appended to and that cutOne
 * takes whole packets from, one per call. cutAll calls cutOne until it asks for more bytes or
 * reports an overflow, counting skips and overflows and collecting each packet's text. The table
 * cases feed every stream twice, once whole and once a byte at a time, and both runs must agree.
 * The limit tests cover capacity, overflow, and writing straight into freeSpace followed by
 * commit.
 */
#include "link/receive_buffer.h"

#include <gtest/gtest.h>

#include <string>

namespace zorva::wire {
namespace {

Bytes line(std::string_view text) { return buildTextPacket(MessageType::ServerOutput, text); }

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes prefix(Bytes bytes, std::size_t count) {
  bytes.resize(count);
  return bytes;
}

Bytes raw(std::string_view text) { return Bytes(text.begin(), text.end()); }

struct Outcome {
  std::vector<std::string> lines;  // the server lines cut, in order
  int skipped = 0;
  int overflows = 0;
};

// NeedMore means no whole packet is left, so the loop ends there. Overflow also ends it, because
// the buffer has then been emptied and further cuts would only ask for more.
Outcome cutAll(ReceiveBuffer& buffer) {
  Outcome out;
  for (;;) {
    PacketView packet;
    const ReceiveBuffer::Cut cut = buffer.cutOne(packet);
    if (cut == ReceiveBuffer::Cut::NeedMore) return out;
    if (cut == ReceiveBuffer::Cut::Skipped) ++out.skipped;
    if (cut == ReceiveBuffer::Cut::Overflow) {
      ++out.overflows;
      return out;
    }
    // Every stream in these tests holds only server-output lines, so singleText is assumed to be
    // present.
    if (cut == ReceiveBuffer::Cut::Packet) out.lines.emplace_back(*packet.singleText());
  }
}

struct StreamCase {
  const char* name;
  Bytes stream;
  std::vector<std::string> lines;
  std::size_t leftOver;  // bytes still waiting afterwards
};

void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

class CutStream : public ::testing::TestWithParam<StreamCase> {};

// Whatever the stream, fed whole or one byte at a time, the same packets come
// out in the same order and the same bytes stay behind.
TEST_P(CutStream, HandsOutEveryWholePacketInOrder) {
  const StreamCase& c = GetParam();
  ReceiveBuffer whole;
  // The default capacity holds every stream in the table, so append must take all of it.
  ASSERT_EQ(whole.append(c.stream), c.stream.size());
  EXPECT_EQ(cutAll(whole).lines, c.lines);
  EXPECT_EQ(whole.fillCount(), c.leftOver);

  ReceiveBuffer bytewise;
  std::vector<std::string> lines;
  // The buffer is cut after each single byte. A packet must therefore come out exactly when its
  // last byte arrives: never earlier, and never twice.
  for (std::uint8_t byte : c.stream) {
    ASSERT_EQ(bytewise.append(ByteSpan(&byte, 1)), 1u);
    const Outcome out = cutAll(bytewise);
    lines.insert(lines.end(), out.lines.begin(), out.lines.end());
  }
  EXPECT_EQ(lines, c.lines);
  EXPECT_EQ(bytewise.fillCount(), c.leftOver);
}

// In incompleteTail, 12 bytes of a short packet stay behind. garbageEndingInC keeps just the final
// 'C', because it could start the next head. Heads declaring 9 or 0 bytes are passed over like
// garbage.
INSTANTIATE_TEST_SUITE_P(
    Streams, CutStream,
    ::testing::Values(StreamCase{"empty", {}, {}, 0},
                      StreamCase{"three", line("a") + line("bb") + line("ccc"), {"a", "bb", "ccc"}, 0},
                      StreamCase{"incompleteTail", line("a") + prefix(line("tail"), 12), {"a"}, 12},
                      StreamCase{"garbageFirst", raw("xyzC") + line("a"), {"a"}, 0},
                      StreamCase{"garbageBetween", line("a") + raw("\x01\x02 C 6") + line("b"), {"a", "b"}, 0},
                      StreamCase{"headBelowTen", raw(std::string_view("C6\x09\0\0\0", 6)) + line("a"), {"a"}, 0},
                      StreamCase{"zeroLength", raw(std::string_view("C6\0\0\0\0", 6)) + line("a"), {"a"}, 0},
                      StreamCase{"garbageEndingInC", line("a") + raw("zzC"), {"a"}, 1},
                      StreamCase{"onlyGarbage", raw("no packet here"), {}, 0}),
    [](const ::testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.name); });

TEST(ReceiveBufferLimits, NeverTakesMoreThanItsCapacity) {
  ReceiveBuffer buffer(64);
  const Bytes big(100, 'x');
  EXPECT_EQ(buffer.append(big), 64u);
  EXPECT_TRUE(buffer.full());
  EXPECT_EQ(buffer.append(big), 0u);
  EXPECT_EQ(buffer.freeSpace().size(), 0u);
}

// A text packet is 18 bytes plus its text, so the stream is 22 + 98 bytes and the buffer takes
// only 64. Once "fits" is cut, the head left behind declares 98 bytes, which can never fit in 64,
// so the cut reports Overflow and the buffer is emptied.
TEST(ReceiveBufferLimits, APacketLargerThanTheBufferOverflowsAndEmptiesIt) {
  ReceiveBuffer buffer(64);
  const Bytes stream = line("fits") + line(std::string(80, 'y'));
  const std::size_t taken = buffer.append(stream);
  const Outcome out = cutAll(buffer);
  EXPECT_EQ(out.lines, std::vector<std::string>{"fits"});
  EXPECT_EQ(out.overflows, 1);
  EXPECT_EQ(buffer.fillCount(), 0u);
  EXPECT_LT(taken, stream.size());
}

TEST(ReceiveBufferLimits, APacketOfExactlyTheCapacityIsCut) {
  // 18 bytes of head and items plus 46 characters make exactly 64 bytes. This is the largest
  // packet the buffer can still cut.
  const Bytes packet = line(std::string(64 - 18, 'q'));
  ASSERT_EQ(packet.size(), 64u);
  ReceiveBuffer buffer(64);
  ASSERT_EQ(buffer.append(packet), 64u);
  EXPECT_EQ(cutAll(buffer).lines.size(), 1u);
  EXPECT_EQ(buffer.fillCount(), 0u);
}

// Cutting "one" leaves the two head bytes of the next packet. They are moved to the front, leaving
// 62 bytes of free space. The rest of "two" is copied there, and commit records how many bytes
// were written.
TEST(ReceiveBufferLimits, ReadsIntoTheFreeSpaceAfterMovingWaitingBytesToTheFront) {
  ReceiveBuffer buffer(64);
  const Bytes first = line("one") + Bytes{'C', '6'};
  buffer.append(first);
  EXPECT_EQ(cutAll(buffer).lines, std::vector<std::string>{"one"});
  ASSERT_EQ(buffer.fillCount(), 2u);
  const std::span<std::uint8_t> space = buffer.freeSpace();
  EXPECT_EQ(space.size(), 62u);
  const Bytes rest = line("two");
  std::copy(rest.begin() + 2, rest.end(), space.begin());
  buffer.commit(rest.size() - 2);
  EXPECT_EQ(cutAll(buffer).lines, std::vector<std::string>{"two"});
}

}  // namespace
}  // namespace zorva::wire
