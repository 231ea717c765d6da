#pragma once

// The byte format of the Camfrog client's communication-extension socket.
//
// Every packet, in both directions, is a 10-byte frame head followed by items:
//
//   offset 0  2 bytes  magic "C6"
//   offset 2  4 bytes  total length of the packet, these 10 head bytes included
//   offset 6  4 bytes  message type (only byte 6 is looked at; all types are < 256)
//   offset 10 ...      items: 4-byte key, 4-byte data length, data
//
// All integers are little-endian and are assembled byte by byte, whatever the
// host's byte order. Inbound fields are read at the fixed offsets the client's
// layouts give; the item keys of inbound packets are never read.
//
// Pure format: no state and no I/O, and nothing beyond the standard library.
// Every reader stays inside the packet it is given: a field that would run past
// the packet's end is reported as missing (an empty optional), and a packet
// whose fields are missing is meant to be dropped by its reader.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zorva::wire {

using Bytes = std::vector<std::uint8_t>;
using ByteSpan = std::span<const std::uint8_t>;

inline constexpr std::uint8_t kMagic[2] = {0x43, 0x36};  // "C6"
inline constexpr std::size_t kHeadSize = 10;
// The identifier the extension names itself with in the `Identify` packet.
inline constexpr std::string_view kExtensionIdentifier = "camfrog_comm_extension_60";
// Room text sent with `SendText` is cut to this many UTF-16 code units.
inline constexpr std::size_t kMaxSendTextUnits = 499;

// Message types; the number is what travels in byte 6.
enum class MessageType : std::uint8_t {
  Greeting = 0,          // client -> extension; its arrival asks for the identification
  Identify = 1,          // extension -> client
  KeepAlive = 2,         // extension -> client
  OwnState = 3,          // sign-on state, own status flags, own nickname
  UserMenuOpen = 4,      // the client opened its right-click menu on a user
  RoomEnter = 5,         // the user entered a room
  RoomLeave = 6,         // the user left the room
  OwnText = 7,           // a line the user said
  RoomText = 8,          // a line another user said
  ServerOutput = 9,      // a line of server output
  Speaker = 10,          // who holds the microphone, or nobody
  RoomTopic = 11,        // the room topic
  UserListChange = 12,   // users present, or one user gone
  UserMenuCommand = 15,  // the user chose an entry of the right-click menu
  SendText = 100,        // extension -> client: text or a server command to say
};

// Bits of the own status flags byte of `OwnState`.
namespace status_flag {
inline constexpr std::uint8_t Online = 1;
inline constexpr std::uint8_t Busy = 2;
inline constexpr std::uint8_t Away = 4;
inline constexpr std::uint8_t Invisible = 8;
inline constexpr std::uint8_t Privacy = 16;
inline constexpr std::uint8_t Female = 32;  // clear: male
inline constexpr std::uint8_t CamfrogPro = 64;
}  // namespace status_flag

// Bits of a user record's flags in `UserListChange`.
namespace user_flag {
inline constexpr std::uint16_t PictureLow = 2;  // with PictureHigh, chooses a picture
inline constexpr std::uint16_t Female = 4;
inline constexpr std::uint16_t Operator = 8;
inline constexpr std::uint16_t Friend = 16;
inline constexpr std::uint16_t Owner = 32;  // only together with Operator
inline constexpr std::uint16_t Punished = 64;
inline constexpr std::uint16_t Bot = 128;
inline constexpr std::uint16_t Privacy = 256;
inline constexpr std::uint16_t AudioBlocked = 1024;
inline constexpr std::uint16_t Bold = 2048;
inline constexpr std::uint16_t PictureHigh = 8192;
}  // namespace user_flag

// ---------------------------------------------------------------------------
// Outbound packets

// The 43-byte identification packet naming kExtensionIdentifier.
Bytes buildIdentify();
// The 10-byte keep-alive packet.
Bytes buildKeepAlive();
// A `SendText` packet: the text (UTF-16 code units) is cut to its first 499
// units and encoded as UTF-8; the label travels one byte per character; the
// visible flag becomes a data byte of 1 or 0. A surrogate left without its
// partner (also by the cut) is encoded as U+FFFD.
Bytes buildSendText(std::u16string_view text, std::string_view label, bool visible);

// UTF-16 to UTF-8 as buildSendText does it (exposed for callers that need T).
std::string encodeUtf8(std::u16string_view text);

// ---------------------------------------------------------------------------
// Frames

enum class HeadState {
  Partial,  // fewer than 6 bytes, all of them agreeing with a frame head so far
  NoMagic,  // the bytes do not start with "C6"
  Ready,    // "C6" and a declared total length
};

struct FrameHead {
  HeadState state = HeadState::Partial;
  std::uint32_t totalLength = 0;  // set when state is Ready
};

// The readers below run for every packet of a busy room and are kept inline.
namespace detail {
// True when [offset, offset + width) lies inside a packet of `size` bytes.
inline bool fits(std::size_t size, std::size_t offset, std::size_t width) {
  return offset <= size && width <= size - offset;
}
inline std::uint32_t littleEndian32(const std::uint8_t* at) {
  return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
         (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}
}  // namespace detail

// Looks at the first bytes of a buffer (its filled part) and tells whether it
// starts with the magic and, if so, the declared total length from bytes 2..5.
inline FrameHead peekFrame(ByteSpan filled) {
  const std::size_t have = filled.size() < 2 ? filled.size() : 2;
  for (std::size_t i = 0; i < have; ++i) {
    if (filled[i] != kMagic[i]) return {HeadState::NoMagic, 0};
  }
  if (filled.size() < 6) return {HeadState::Partial, 0};
  return {HeadState::Ready, detail::littleEndian32(filled.data() + 2)};
}
inline FrameHead peekFrame(const std::uint8_t* buffer, std::size_t fill) { return peekFrame(ByteSpan(buffer, fill)); }

// ---------------------------------------------------------------------------
// Field readers. Each reads from `packet`, which holds exactly one whole packet
// (its size is the packet's total length), and reports a field that does not
// lie wholly inside it as missing.

// A 4-byte little-endian integer at an offset, taken as signed 32-bit.
inline std::optional<std::int32_t> readInt32(ByteSpan packet, std::size_t offset) {
  if (!detail::fits(packet.size(), offset, 4)) return std::nullopt;
  return static_cast<std::int32_t>(detail::littleEndian32(packet.data() + offset));
}
// A 2-byte little-endian integer at an offset.
inline std::optional<std::uint16_t> readUInt16(ByteSpan packet, std::size_t offset) {
  if (!detail::fits(packet.size(), offset, 2)) return std::nullopt;
  return static_cast<std::uint16_t>(packet[offset] | (packet[offset + 1] << 8));
}
// One byte at an offset.
inline std::optional<std::uint8_t> readByte(ByteSpan packet, std::size_t offset) {
  if (!detail::fits(packet.size(), offset, 1)) return std::nullopt;
  return packet[offset];
}
// A text item whose 4-byte length word sits at `lengthOffset`; the text
// follows 4 bytes later, one byte per character, undecoded. A negative length
// counts as missing. The view points into `packet`.
inline std::optional<std::string_view> readText(ByteSpan packet, std::size_t lengthOffset) {
  const auto length = readInt32(packet, lengthOffset);
  if (!length || *length < 0) return std::nullopt;
  const std::size_t start = lengthOffset + 4;
  const auto count = static_cast<std::size_t>(*length);
  if (!detail::fits(packet.size(), start, count)) return std::nullopt;
  return std::string_view(reinterpret_cast<const char*>(packet.data()) + start, count);
}

// ---------------------------------------------------------------------------
// Inbound layouts

struct OwnStateFields {
  std::uint8_t signOnState = 0;  // 0 offline, 1 logging in, 2 connected, others ignored
  // Read only when signOnState is 2.
  std::uint8_t statusFlags = 0;  // status_flag bits
  std::string_view nickname;
};

// `UserMenuOpen` and `UserMenuCommand` share one layout.
struct UserMenuFields {
  std::string_view nickname;
  std::uint8_t context = 0;  // passed on unchanged
  std::int32_t value = 0;    // menu handle (type 4) or chosen command id (type 15)
};

struct RoomTextFields {
  std::string_view nickname;
  std::string_view text;
};

struct SpeakerFields {
  bool nobody = false;  // a bare packet: nobody holds the microphone any more
  std::string_view nickname;
};

struct TopicFields {
  enum class Change { Unchanged, Empty, Set };
  Change change = Change::Unchanged;
  std::string_view topic;  // for Set
};

struct UserRecord {
  std::string_view nickname;
  std::uint16_t flags = 0;  // user_flag bits
  std::uint8_t age = 0;
  std::uint16_t giftPoints = 0;
};

struct UserListFields {
  std::uint8_t operation = 0;  // 1 users present, 0 one user gone, others: nothing
  // The user count C when operation is 1 and item 1 has 4 data bytes; else 0.
  std::uint16_t joinCount = 0;
  std::vector<UserRecord> users;             // joinCount records
  std::optional<std::string_view> departed;  // operation 0: who left
};

// The fields a `SendText` packet carries, as the client reads them.
struct SendTextFields {
  std::string_view text;  // UTF-8
  bool visible = false;   // the flag byte is not 0
  std::string_view label;
};

// One whole packet: a view over exactly its total-length bytes (it does not
// own them). The typed readers return nothing when a field they need runs
// past the packet's end; their string views point into the packet.
class PacketView {
 public:
  PacketView() = default;
  explicit PacketView(ByteSpan packet) : bytes_(packet) {}
  PacketView(const std::uint8_t* buffer, std::size_t length) : bytes_(buffer, length) {}

  ByteSpan bytes() const { return bytes_; }
  std::size_t size() const { return bytes_.size(); }
  // Byte 6, the message type as it travels (0 when the packet is too short).
  std::uint8_t typeByte() const { return bytes_.size() > 6 ? bytes_[6] : 0; }
  MessageType type() const { return static_cast<MessageType>(typeByte()); }

  std::optional<std::int32_t> int32At(std::size_t offset) const { return readInt32(bytes_, offset); }
  std::optional<std::uint16_t> uint16At(std::size_t offset) const { return readUInt16(bytes_, offset); }
  std::optional<std::uint8_t> byteAt(std::size_t offset) const { return readByte(bytes_, offset); }
  std::optional<std::string_view> textAt(std::size_t lengthOffset) const { return readText(bytes_, lengthOffset); }

  // `OwnState`: state at 18; when it is 2, flags at 30 and the nickname at 38.
  std::optional<OwnStateFields> ownState() const;
  // `UserMenuOpen` / `UserMenuCommand`: nickname at 14, context at L+26, value at L+38.
  std::optional<UserMenuFields> userMenu() const;
  // `RoomEnter`, `OwnText`, `ServerOutput`: the text item at 14.
  std::optional<std::string_view> singleText() const { return textAt(14); }
  // `RoomText`: nickname at 14, text length at L+22.
  std::optional<RoomTextFields> roomText() const {
    const auto nickname = textAt(14);
    if (!nickname) return std::nullopt;
    const auto text = textAt(nickname->size() + 22);
    if (!text) return std::nullopt;
    return RoomTextFields{*nickname, *text};
  }
  // `Speaker`: a packet of total length 10 means nobody; else the nickname at 14.
  std::optional<SpeakerFields> speaker() const;
  // `RoomTopic`: byte 10 'C' means no change; a length of 0 at 14 empties it.
  std::optional<TopicFields> roomTopic() const;
  // `UserListChange`: operation at 18, item-1 length at 23, count or nickname
  // at 27, records from 31 (each next one at R + N + 41).
  std::optional<UserListFields> userListChange() const;
  // `SendText` as the client reads it (used by the simulated client).
  std::optional<SendTextFields> sendText() const;

 private:
  ByteSpan bytes_;
};

// ---------------------------------------------------------------------------
// Inbound packet builders, as the Camfrog client lays its packets out. The
// program only reads these; the simulated client and the tests write them.

class PacketWriter {
 public:
  explicit PacketWriter(MessageType type);
  explicit PacketWriter(std::uint32_t typeWord);
  PacketWriter& item(std::uint32_t key, std::string_view data);
  PacketWriter& itemBytes(std::uint32_t key, ByteSpan data);
  PacketWriter& itemByte(std::uint32_t key, std::uint8_t value);
  PacketWriter& itemInt32(std::uint32_t key, std::uint32_t value);
  // Writes the total length and hands over the bytes.
  Bytes finish();

 private:
  Bytes bytes_;
};

Bytes buildGreeting();
// State 2 carries flags and nickname; other states carry the state byte only
// (as items of the same shape, with zero flags and an empty nickname).
Bytes buildOwnState(std::uint8_t signOnState, std::uint8_t statusFlags, std::string_view nickname);
Bytes buildUserMenu(MessageType type, std::string_view nickname, std::uint8_t context, std::int32_t value);
Bytes buildTextPacket(MessageType type, std::string_view text);  // RoomEnter, OwnText, ServerOutput, Speaker
Bytes buildRoomLeave();
Bytes buildRoomText(std::string_view nickname, std::string_view text);
Bytes buildSpeakerNobody();
Bytes buildTopic(std::string_view topic);  // an empty topic empties it
Bytes buildTopicUnchanged();               // first item key starts with 'C'
Bytes buildUsersPresent(std::span<const UserRecord> users);
Bytes buildUserGone(std::string_view nickname);

}  // namespace zorva::wire
