// libFuzzer target: every reader of an inbound packet layout, given one
// arbitrary packet. Each must stay inside the packet: a field that would run
// past its end is missing, and every text it hands out views bytes of the packet.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "link/wire_codec.h"

namespace {

zorva::wire::ByteSpan packetBytes;

void checkInside(std::string_view text) {
  if (text.empty()) return;
  const auto* first = reinterpret_cast<const std::uint8_t*>(text.data());
  FUZZ_CHECK(first >= packetBytes.data());
  FUZZ_CHECK(first + text.size() <= packetBytes.data() + packetBytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The input is the packet; a heap copy of exactly its size lets the address
  // checker see any read past its end.
  std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[size]);
  std::copy(data, data + size, copy.get());
  packetBytes = {copy.get(), size};
  const zorva::wire::PacketView packet(packetBytes);

  (void)packet.typeByte();
  (void)zorva::wire::peekFrame(packetBytes);
  if (const auto own = packet.ownState()) {
    checkInside(own->nickname);
    if (own->signOnState != 2) FUZZ_CHECK(own->nickname.empty());
  }
  if (const auto menu = packet.userMenu()) checkInside(menu->nickname);
  if (const auto text = packet.singleText()) checkInside(*text);
  if (const auto line = packet.roomText()) {
    checkInside(line->nickname);
    checkInside(line->text);
  }
  if (const auto speaker = packet.speaker()) {
    checkInside(speaker->nickname);
    if (speaker->nobody) FUZZ_CHECK(speaker->nickname.empty());
  }
  if (const auto topic = packet.roomTopic()) checkInside(topic->topic);
  if (const auto change = packet.userListChange()) {
    FUZZ_CHECK(change->users.size() == change->joinCount);
    for (const auto& user : change->users) checkInside(user.nickname);
    if (change->departed) checkInside(*change->departed);
  }
  if (const auto send = packet.sendText()) {
    checkInside(send->text);
    checkInside(send->label);
  }
  return 0;
}
