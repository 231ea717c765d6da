/*
 * Builds outbound frames and reads fields out of inbound packet views. Every frame starts with the
 * two magic bytes, a 4-byte little-endian total length and a 4-byte type word, 10 bytes in all,
 * followed by items of 4-byte key, 4-byte length and data. Builders and PacketWriter write the
 * head with a zero length, append items, then finishFrame patches the length to the final size.
 * The parsers read fixed offsets, shifted by the lengths of texts read before them; any field that
 * cannot be read makes the whole result empty.
 */
#include "link/wire_codec.h"

namespace zorva::wire {

namespace {

// Little-endian: 0x12345678 is appended as 78 56 34 12.
void putUInt32(Bytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 16) & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 24) & 0xFF));
}

// Overwrites four existing bytes at offset; the vector must already reach offset + 4.
void setUInt32(Bytes& out, std::size_t offset, std::uint32_t value) {
  out[offset] = static_cast<std::uint8_t>(value & 0xFF);
  out[offset + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
  out[offset + 2] = static_cast<std::uint8_t>((value >> 16) & 0xFF);
  out[offset + 3] = static_cast<std::uint8_t>((value >> 24) & 0xFF);
}

// A frame head with a zero total length, written by finishFrame.
Bytes startFrame(std::uint32_t typeWord) {
  Bytes out;
  out.reserve(64);
  out.push_back(kMagic[0]);
  out.push_back(kMagic[1]);
  putUInt32(out, 0);
  putUInt32(out, typeWord);
  return out;
}

// Offset 2 is just after the magic. A bare head yields a total length of 10, the value
// buildKeepAlive sends.
void finishFrame(Bytes& out) { setUInt32(out, 2, static_cast<std::uint32_t>(out.size())); }

// One item costs 8 bytes plus the data; the length word is truncated to 32 bits.
void putItem(Bytes& out, std::uint32_t key, const std::uint8_t* data, std::size_t length) {
  putUInt32(out, key);
  putUInt32(out, static_cast<std::uint32_t>(length));
  out.insert(out.end(), data, data + length);
}

void putTextItem(Bytes& out, std::uint32_t key, std::string_view text) {
  putItem(out, key, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

}  // namespace

// ---------------------------------------------------------------------------

std::string encodeUtf8(std::u16string_view text) {
  std::string out;
  // One UTF-16 unit never yields more than 3 bytes, since a surrogate pair gives 4 bytes for 2
  // units, so this reserve covers the whole output.
  out.reserve(text.size() * 3);
  auto put = [&out](std::uint32_t cp) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::uint32_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
        // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written as 4 bytes.
        put(0x10000 + ((unit - 0xD800) << 10) + (static_cast<std::uint32_t>(text[i + 1]) - 0xDC00));
        ++i;
      } else {
        // A high surrogate with no low one after it, or a lone low surrogate (below), becomes
        // U+FFFD.
        put(0xFFFD);
      }
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      put(0xFFFD);
    } else {
      put(unit);
    }
  }
  return out;
}

Bytes buildIdentify() {
  Bytes out = startFrame(static_cast<std::uint32_t>(MessageType::Identify));
  putTextItem(out, 0, kExtensionIdentifier);
  finishFrame(out);
  return out;
}

Bytes buildKeepAlive() {
  Bytes out = startFrame(static_cast<std::uint32_t>(MessageType::KeepAlive));
  finishFrame(out);
  return out;
}

Bytes buildSendText(std::u16string_view text, std::string_view label, bool visible) {
  // The cut is made in UTF-16 units before encoding, so a pair split at the limit leaves a lone
  // high surrogate that turns into U+FFFD.
  const std::string utf8 = encodeUtf8(text.substr(0, kMaxSendTextUnits));
  Bytes out = startFrame(static_cast<std::uint32_t>(MessageType::SendText));
  // 35 = 10 head bytes + three 8-byte item heads + 1 flag byte.
  out.reserve(35 + utf8.size() + label.size());
  putTextItem(out, 0, utf8);
  const std::uint8_t flag = visible ? 1 : 0;
  putItem(out, 1, &flag, 1);
  putTextItem(out, 2, label);
  finishFrame(out);
  return out;
}

// ---------------------------------------------------------------------------

// ---------------------------------------------------------------------------

std::optional<OwnStateFields> PacketView::ownState() const {
  OwnStateFields fields;
  const auto state = byteAt(18);
  if (!state) return std::nullopt;
  fields.signOnState = *state;
  // Only sign-on state 2 carries flags and a nickname; any other state returns just the state
  // byte.
  if (fields.signOnState != 2) return fields;
  const auto flags = byteAt(30);
  const auto nickname = textAt(38);
  if (!flags || !nickname) return std::nullopt;
  fields.statusFlags = *flags;
  fields.nickname = *nickname;
  return fields;
}

std::optional<UserMenuFields> PacketView::userMenu() const {
  const auto nickname = textAt(14);
  if (!nickname) return std::nullopt;
  const std::size_t l = nickname->size();
  // The later offsets move with the nickname's length: a 5-byte nickname puts the context at 31
  // and the value at 43.
  const auto context = byteAt(l + 26);
  const auto value = int32At(l + 38);
  if (!context || !value) return std::nullopt;
  return UserMenuFields{*nickname, *context, *value};
}

std::optional<SpeakerFields> PacketView::speaker() const {
  // A head with no items means nobody, the form buildSpeakerNobody writes.
  if (size() == kHeadSize) return SpeakerFields{true, {}};
  const auto nickname = textAt(14);
  if (!nickname) return std::nullopt;
  return SpeakerFields{false, *nickname};
}

std::optional<TopicFields> PacketView::roomTopic() const {
  const auto marker = byteAt(10);
  if (!marker) return std::nullopt;
  // Offset 10 is the first byte of the first item key, so buildTopicUnchanged's key 'C' is read
  // here as Unchanged.
  if (*marker == 'C') return TopicFields{TopicFields::Change::Unchanged, {}};
  const auto length = int32At(14);
  if (!length) return std::nullopt;
  if (*length == 0) return TopicFields{TopicFields::Change::Empty, {}};
  const auto topic = textAt(14);
  if (!topic) return std::nullopt;
  return TopicFields{TopicFields::Change::Set, *topic};
}

std::optional<UserListFields> PacketView::userListChange() const {
  UserListFields fields;
  const auto operation = byteAt(18);
  const auto itemLength = int32At(23);
  if (!operation || !itemLength) return std::nullopt;
  fields.operation = *operation;
  // Only operation 1 with a 4-byte item is read as joins, and operation 0 as a departure; any
  // other operation returns just the operation byte.
  if (fields.operation == 1 && *itemLength == 4) {
    const auto count = uint16At(27);
    if (!count) return std::nullopt;
    fields.joinCount = *count;
    fields.users.reserve(fields.joinCount);
    std::size_t r = 31;
    for (std::uint16_t i = 0; i < fields.joinCount; ++i) {
      const auto nickname = textAt(r + 4);
      if (!nickname) return std::nullopt;
      const std::size_t n = nickname->size();
      const auto flags = uint16At(r + n + 16);
      const auto age = byteAt(r + n + 28);
      const auto gift = uint16At(r + n + 37);
      if (!flags || !age || !gift) return std::nullopt;
      fields.users.push_back(UserRecord{*nickname, *flags, *age, *gift});
      // Each record spans its nickname plus 41 bytes, so after a 3-byte nickname the next record
      // starts 44 bytes further on.
      r += n + 41;
    }
  } else if (fields.operation == 0) {
    const auto nickname = textAt(23);
    if (!nickname) return std::nullopt;
    fields.departed = *nickname;
  }
  return fields;
}

std::optional<SendTextFields> PacketView::sendText() const {
  const auto text = textAt(14);
  if (!text) return std::nullopt;
  const std::size_t t = text->size();
  // The flag and label offsets likewise shift by the text's byte length.
  const auto flag = byteAt(t + 26);
  const auto label = textAt(t + 31);
  if (!flag || !label) return std::nullopt;
  return SendTextFields{*text, *flag != 0, *label};
}

// ---------------------------------------------------------------------------

PacketWriter::PacketWriter(MessageType type) : bytes_(startFrame(static_cast<std::uint32_t>(type))) {}
PacketWriter::PacketWriter(std::uint32_t typeWord) : bytes_(startFrame(typeWord)) {}

PacketWriter& PacketWriter::item(std::uint32_t key, std::string_view data) {
  putTextItem(bytes_, key, data);
  return *this;
}

PacketWriter& PacketWriter::itemBytes(std::uint32_t key, ByteSpan data) {
  putItem(bytes_, key, data.data(), data.size());
  return *this;
}

PacketWriter& PacketWriter::itemByte(std::uint32_t key, std::uint8_t value) {
  putItem(bytes_, key, &value, 1);
  return *this;
}

// The value goes out as a 4-byte item, 12 bytes in all with its key and length.
PacketWriter& PacketWriter::itemInt32(std::uint32_t key, std::uint32_t value) {
  Bytes data;
  putUInt32(data, value);
  putItem(bytes_, key, data.data(), data.size());
  return *this;
}

Bytes PacketWriter::finish() {
  finishFrame(bytes_);
  // The bytes are moved out, so each writer yields one packet.
  return std::move(bytes_);
}

Bytes buildGreeting() { return PacketWriter(MessageType::Greeting).item(0, kExtensionIdentifier).finish(); }

Bytes buildOwnState(std::uint8_t signOnState, std::uint8_t statusFlags, std::string_view nickname) {
  return PacketWriter(MessageType::OwnState)
      .itemInt32(0, signOnState)
      .itemInt32(1, statusFlags)
      .item(2, nickname)
      .finish();
}

Bytes buildUserMenu(MessageType type, std::string_view nickname, std::uint8_t context, std::int32_t value) {
  return PacketWriter(type)
      .item(0, nickname)
      .itemInt32(1, context)
      .itemInt32(2, static_cast<std::uint32_t>(value))
      .finish();
}

Bytes buildTextPacket(MessageType type, std::string_view text) { return PacketWriter(type).item(0, text).finish(); }

Bytes buildRoomLeave() { return PacketWriter(MessageType::RoomLeave).finish(); }

Bytes buildRoomText(std::string_view nickname, std::string_view text) {
  return PacketWriter(MessageType::RoomText).item(0, nickname).item(1, text).finish();
}

Bytes buildSpeakerNobody() { return PacketWriter(MessageType::Speaker).finish(); }

Bytes buildTopic(std::string_view topic) { return PacketWriter(MessageType::RoomTopic).item(0, topic).finish(); }

// An empty item keyed 'C': 8 bytes after the head, 18 bytes in total.
Bytes buildTopicUnchanged() { return PacketWriter(MessageType::RoomTopic).item('C', {}).finish(); }

Bytes buildUsersPresent(std::span<const UserRecord> users) {
  PacketWriter writer(MessageType::UserListChange);
  // The leading byte 1 and the user count come first; the four items of each user then repeat keys
  // 0 to 3.
  writer.itemByte(0, 1).itemInt32(1, static_cast<std::uint32_t>(users.size()));
  for (const UserRecord& user : users) {
    writer.item(0, user.nickname).itemInt32(1, user.flags).itemByte(2, user.age).itemInt32(3, user.giftPoints);
  }
  return writer.finish();
}

Bytes buildUserGone(std::string_view nickname) {
  return PacketWriter(MessageType::UserListChange).itemByte(0, 0).item(1, nickname).finish();
}

}  // namespace zorva::wire
