/*
 * Checks the wire codec byte by byte: the outbound packets the link builds, peekFrame's reading of
 * a frame head, the bounds-checked little-endian field readers, and PacketView's inbound layout
 * readers. Reader tests use HandPacket, which pokes values in at fixed offsets without going
 * through the codec's writers, so a reader is never tested against its own writer. A truncation
 * pass feeds every prefix of each built packet to its reader. The last test checks the builders
 * the simulated client uses against the same readers.
 */
#include "link/wire_codec.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace zorva::wire {
namespace {

// Copies the characters without a terminator, so bytesOf("C6") is two bytes.
Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// A packet laid out by hand: `size` zero bytes with the frame head, then
// values poked in at the offsets the client's layouts give. This keeps the
// reader tests independent of PacketWriter.
struct HandPacket {
  Bytes bytes;
  // Every packet starts with the same head: the two magic bytes, the total size as a little-endian
  // 32-bit value at offset 2, and the type byte at offset 6. All other bytes stay zero until
  // poked.
  HandPacket(std::size_t size, std::uint8_t type) : bytes(size, 0) {
    bytes[0] = 'C';
    bytes[1] = '6';
    put32(2, static_cast<std::uint32_t>(size));
    bytes[6] = type;
  }
  HandPacket& put32(std::size_t at, std::uint32_t v) {
    // Lowest byte first, so put32(2, 47) writes 47, 0, 0, 0 at offsets 2 to 5.
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    return *this;
  }
  HandPacket& put16(std::size_t at, std::uint16_t v) {
    bytes[at] = static_cast<std::uint8_t>(v);
    bytes[at + 1] = static_cast<std::uint8_t>(v >> 8);
    return *this;
  }
  HandPacket& put8(std::size_t at, std::uint8_t v) {
    bytes[at] = v;
    return *this;
  }
  HandPacket& putText(std::size_t at, std::string_view text) {
    // Writes only the text bytes. The caller puts the length item before them separately with
    // put32.
    std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return *this;
  }
  PacketView view() const { return PacketView(bytes); }
};

// ---------------------------------------------------------------------------
// Outbound packets

TEST(OutboundPackets, IdentifyIsTheExact43Bytes) {
  // Identify is laid out as: magic, total length 0x2B = 43, type 1, a zero item, then length 0x19
  // = 25 followed by the 25 characters of the name. That adds up as 2 + 4 + 4 + 4 + 4 + 25 = 43.
  const Bytes expected = concat({bytesOf("C6"),
                                 {0x2B, 0, 0, 0},
                                 {1, 0, 0, 0},
                                 {0, 0, 0, 0},
                                 {0x19, 0, 0, 0},
                                 bytesOf("camfrog_comm_extension_60")});
  ASSERT_EQ(expected.size(), 43u);
  EXPECT_EQ(buildIdentify(), expected);
}

TEST(OutboundPackets, KeepAliveIsTheExact10Bytes) {
  // The keep-alive is the bare head with length 10 and type 2 and nothing after it.
  EXPECT_EQ(buildKeepAlive(), (Bytes{0x43, 0x36, 0x0A, 0, 0, 0, 0x02, 0, 0, 0}));
}

TEST(OutboundPackets, SendTextLaysOutTextFlagAndLabel) {
  // The head has type 0x64 in the four bytes from offset 6, followed by a zero item. Next comes
  // the text as length 3 at 14 and bytes at 18, then items 1 and 1, then the visibility byte at
  // 29, then 2, then the label as length 5 and bytes. In total: 10 + 4 + 4 + 3 + 4 + 4 + 1 + 4 + 4
  // + 5 = 43.
  const Bytes expected = concat({bytesOf("C6"),
                                 {0x2B, 0, 0, 0},
                                 {0x64, 0, 0, 0},  //
                                 {0, 0, 0, 0},
                                 {3, 0, 0, 0},
                                 bytesOf("abc"),  //
                                 {1, 0, 0, 0},
                                 {1, 0, 0, 0},
                                 {0},  //
                                 {2, 0, 0, 0},
                                 {5, 0, 0, 0},
                                 bytesOf("Zorva")});
  ASSERT_EQ(expected.size(), 43u);
  EXPECT_EQ(buildSendText(u"abc", "Zorva", false), expected);

  Bytes visible = expected;
  // The visibility byte sits at 26 plus the text length, which is 29 here. Passing true sets it to
  // 1 and changes nothing else.
  visible[26 + 3] = 1;
  EXPECT_EQ(buildSendText(u"abc", "Zorva", true), visible);
}

TEST(OutboundPackets, SendTextWithEmptyTextAndLabelIsHeadAndThreeItems) {
  // Dropping the 3 text bytes and the 5 label bytes from the 43-byte layout leaves 35. Both length
  // items, at 14 and at 31, read 0.
  const Bytes packet = buildSendText(u"", "", true);
  EXPECT_EQ(packet.size(), 35u);
  EXPECT_EQ(readInt32(packet, 2), 35);
  EXPECT_EQ(readInt32(packet, 14), 0);
  EXPECT_EQ(readByte(packet, 26), 1);
  EXPECT_EQ(readInt32(packet, 31), 0);
}

struct CutCase {
  const char* name;
  std::u16string text;
  std::string expectedUtf8;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class SendTextCut : public ::testing::TestWithParam<CutCase> {};

// Each case gives UTF-16 input and the UTF-8 bytes expected after the cut at 499 code units. The
// packet is the 35 bytes of an empty send-text plus t text bytes plus the 5 bytes of "Zorva".
// Every item after the text moves by t; for example, ascii600 keeps 499 bytes and makes a 539-byte
// packet.
TEST_P(SendTextCut, CutsTo499UnitsAndCountsUtf8Bytes) {
  const CutCase& c = GetParam();
  const Bytes packet = buildSendText(c.text, "Zorva", true);
  const std::size_t t = c.expectedUtf8.size();
  ASSERT_EQ(packet.size(), 35 + t + 5);
  EXPECT_EQ(readInt32(packet, 2), static_cast<std::int32_t>(packet.size()));
  EXPECT_EQ(readInt32(packet, 14), static_cast<std::int32_t>(t));
  EXPECT_EQ(std::string(packet.begin() + 18, packet.begin() + 18 + static_cast<std::ptrdiff_t>(t)), c.expectedUtf8);
  // The flag and label items follow right after the text.
  EXPECT_EQ(readInt32(packet, 18 + t), 1);
  EXPECT_EQ(readInt32(packet, 22 + t), 1);
  EXPECT_EQ(readByte(packet, 26 + t), 1);
  EXPECT_EQ(readInt32(packet, 27 + t), 2);
  EXPECT_EQ(readText(packet, 31 + t), "Zorva");
}

std::string repeat(std::string_view unit, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += unit;
  return out;
}

// The cut counts UTF-16 units, not characters or bytes. In pairSplitByCut, units 0 to 497 are 'a'
// and unit 498 is the high half of the pair, so the cut after 499 units keeps only that half. It
// becomes the three-byte replacement character, giving 501 bytes, and the tail is dropped.
INSTANTIATE_TEST_SUITE_P(Texts, SendTextCut,
                         ::testing::Values(CutCase{"ascii600", std::u16string(600, u'x'), std::string(499, 'x')},
                                           CutCase{"ascii499", std::u16string(499, u'y'), std::string(499, 'y')},
                                           // Two-byte characters: 499 characters are 998 bytes.
                                           CutCase{"latin600", std::u16string(600, u'\u00e9'), repeat("\xC3\xA9", 499)},
                                           // Three-byte characters mixed with ASCII, under the limit.
                                           CutCase{"mixed", u"a\u20acb\u00fc",
                                                   "a\xE2\x82\xAC"
                                                   "b\xC3\xBC"},
                                           // A character outside the basic plane is two units and four bytes.
                                           CutCase{"astral", u"\U0001F600!", "\xF0\x9F\x98\x80!"},
                                           // The cut falls between the two halves of a pair: the lone half
                                           // becomes U+FFFD.
                                           CutCase{"pairSplitByCut", std::u16string(498, u'a') + u"\U0001F600tail",
                                                   std::string(498, 'a') + "\xEF\xBF\xBD"},
                                           CutCase{"loneLowHalf", std::u16string(1, char16_t(0xDC00)) + u"z",
                                                   "\xEF\xBF\xBDz"}),
                         [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Frames

struct HeadCase {
  const char* name;
  Bytes filled;
  HeadState state;
  std::uint32_t length;
};

void PrintTo(const HeadCase& c, std::ostream* os) { *os << c.name; }

class PeekFrame : public ::testing::TestWithParam<HeadCase> {};

// The expectations follow one rule. Partial means fewer than six bytes, all matching the magic so
// far. NoMagic means either of the first two bytes differs, even from a single byte. Ready means
// six bytes are present, and it comes with the declared little-endian length. Nothing checks that
// length, so 0xFFFFFFFF is Ready.
TEST_P(PeekFrame, TellsMagicAndDeclaredLength) {
  const HeadCase& c = GetParam();
  const FrameHead head = peekFrame(c.filled.data(), c.filled.size());
  EXPECT_EQ(head.state, c.state);
  // totalLength is compared only for Ready, because the other states carry no length.
  if (c.state == HeadState::Ready) {
    EXPECT_EQ(head.totalLength, c.length);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Heads, PeekFrame,
    ::testing::Values(HeadCase{"empty", {}, HeadState::Partial, 0},
                      HeadCase{"firstHalfOfMagic", {'C'}, HeadState::Partial, 0},
                      HeadCase{"magicOnly", {'C', '6', 10, 0}, HeadState::Partial, 0},
                      HeadCase{"wrongFirstByte", {'X'}, HeadState::NoMagic, 0},
                      HeadCase{"wrongSecondByte", {'C', '7', 10, 0, 0, 0}, HeadState::NoMagic, 0},
                      HeadCase{"lowerCase", {'c', '6', 10, 0, 0, 0}, HeadState::NoMagic, 0},
                      HeadCase{"keepAlive", {'C', '6', 10, 0, 0, 0, 2, 0, 0, 0}, HeadState::Ready, 10},
                      HeadCase{"littleEndianLength", {'C', '6', 0x01, 0x02, 0x03, 0x04}, HeadState::Ready, 0x04030201u},
                      HeadCase{"highestLength", {'C', '6', 0xFF, 0xFF, 0xFF, 0xFF}, HeadState::Ready, 0xFFFFFFFFu}),
    [](const ::testing::TestParamInfo<HeadCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Field readers

TEST(FieldReaders, ReadLittleEndianAndStayInsideThePacket) {
  // Fields are read little-endian, and readInt32 is signed: bytes 01 02 03 80 give 0x80030201,
  // which is negative. Any field that would run past the 8 bytes gives nullopt, including a 16-bit
  // read at offset 7 and a byte read at offset 8.
  const Bytes packet{0x01, 0x02, 0x03, 0x80, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(readInt32(packet, 0), static_cast<std::int32_t>(0x80030201u));
  EXPECT_EQ(readInt32(packet, 4), -1);
  EXPECT_EQ(readInt32(packet, 5), std::nullopt);
  EXPECT_EQ(readInt32(packet, 100), std::nullopt);
  EXPECT_EQ(readUInt16(packet, 0), 0x0201);
  EXPECT_EQ(readUInt16(packet, 6), 0xFFFF);
  EXPECT_EQ(readUInt16(packet, 7), std::nullopt);
  EXPECT_EQ(readByte(packet, 7), 0xFF);
  EXPECT_EQ(readByte(packet, 8), std::nullopt);
  // static_cast<size_t>(-2) plus the four bytes wraps around to 2 in unsigned arithmetic. The read
  // must still be refused.
  EXPECT_EQ(readInt32(packet, static_cast<std::size_t>(-2)), std::nullopt);
}

TEST(FieldReaders, TextItems) {
  // A text item is a 32-bit length followed by that many bytes. This 30-byte packet leaves exactly
  // 12 bytes, 18 to 30, after the length item at 14.
  HandPacket p(30, 9);
  p.put32(14, 0);
  EXPECT_EQ(p.view().textAt(14), std::string_view());  // length 0: an empty string
  p.put32(14, 12).putText(18, "hello world!");
  EXPECT_EQ(p.view().textAt(14), "hello world!");  // ends exactly at the packet's end
  p.put32(14, 13);
  EXPECT_EQ(p.view().textAt(14), std::nullopt);  // one byte past the end
  p.put32(14, 0xFFFFFFF0u);
  // 0xFFFFFFF0 read as signed is -16.
  EXPECT_EQ(p.view().textAt(14), std::nullopt);  // negative length
  p.put32(14, 0x7FFFFFFFu);
  // The largest positive length, far beyond the 12 bytes left.
  EXPECT_EQ(p.view().textAt(14), std::nullopt);
  // Bytes are taken as they stand, without decoding.
  p.put32(14, 3).putText(18, std::string_view("\xE9\x00\xFF", 3));
  EXPECT_EQ(p.view().textAt(14), std::string_view("\xE9\x00\xFF", 3));
}

// ---------------------------------------------------------------------------
// Inbound layouts, read from hand-laid packets

TEST(InboundLayouts, OwnStateConnectedReadsFlagsAndNickname) {
  // The sign-on state byte is at 18. When it is 2, a flags byte follows at 30 and a nickname item
  // at 38, so 42 plus the 5 bytes of "alice" fills the packet exactly.
  HandPacket p(42 + 5, 3);
  p.put8(18, 2)
      .put8(30, status_flag::Online | status_flag::Away | status_flag::CamfrogPro)
      .put32(38, 5)
      .putText(42, "alice");
  const auto state = p.view().ownState();
  ASSERT_TRUE(state);
  EXPECT_EQ(state->signOnState, 2);
  // The three flags are 1, 4 and 64, so their combination reads back as 69.
  EXPECT_EQ(state->statusFlags, 1 + 4 + 64);
  EXPECT_EQ(state->nickname, "alice");
  EXPECT_EQ(p.view().type(), MessageType::OwnState);
}

TEST(InboundLayouts, OwnStateOtherStatesReadOnlyTheState) {
  HandPacket p(19, 3);  // no room for flags or nickname: they are not read
  p.put8(18, 1);
  const auto state = p.view().ownState();
  ASSERT_TRUE(state);
  EXPECT_EQ(state->signOnState, 1);
  EXPECT_TRUE(state->nickname.empty());
  p.put8(18, 2);  // connected, but the fields are missing: dropped
  EXPECT_EQ(p.view().ownState(), std::nullopt);
}

TEST(InboundLayouts, UserMenuOpenAndCommandShareOneLayout) {
  // Both types use one layout: nickname item at 14, context byte at 26 + l, and value item at 38 +
  // l. With l = 3 the packet is 45 bytes.
  for (std::uint8_t type : {std::uint8_t{4}, std::uint8_t{15}}) {
    const std::size_t l = 3;
    HandPacket p(l + 42, type);
    p.put32(14, l).putText(18, "bob").put8(l + 26, 7).put32(l + 38, 40123);
    const auto menu = p.view().userMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->nickname, "bob");
    EXPECT_EQ(menu->context, 7);
    EXPECT_EQ(menu->value, 40123);
  }
}

TEST(InboundLayouts, RoomTextReadsSenderAndText) {
  // The sender item starts at 14, and its 5 bytes end at 23. The text item's length sits at 5 + 22
  // = 27 and its 8 bytes end at 39, the packet's size.
  HandPacket p(5 + 26 + 8, 8);
  p.put32(14, 5).putText(18, "carol").put32(5 + 22, 8).putText(5 + 26, "hi there");
  const auto line = p.view().roomText();
  ASSERT_TRUE(line);
  EXPECT_EQ(line->nickname, "carol");
  EXPECT_EQ(line->text, "hi there");
}

TEST(InboundLayouts, SpeakerNobodyOrNickname) {
  // A packet of only the 10-byte head reads as nobody speaking. A nickname item at 14 names the
  // speaker instead.
  const auto nobody = HandPacket(10, 10).view().speaker();
  ASSERT_TRUE(nobody);
  EXPECT_TRUE(nobody->nobody);
  HandPacket p(18 + 4, 10);
  p.put32(14, 4).putText(18, "dave");
  const auto speaking = p.view().speaker();
  ASSERT_TRUE(speaking);
  EXPECT_FALSE(speaking->nobody);
  EXPECT_EQ(speaking->nickname, "dave");
}

TEST(InboundLayouts, TopicUnchangedEmptiedOrSet) {
  // A 'C' byte at 10 marks the topic as unchanged, and the text item is then ignored. Without that
  // marker, a zero-length item reads as Empty and a nonzero one as Set.
  HandPacket unchanged(18 + 7, 11);
  unchanged.put8(10, 'C').put32(14, 7).putText(18, "ignored");
  EXPECT_EQ(unchanged.view().roomTopic()->change, TopicFields::Change::Unchanged);

  HandPacket empty(18, 11);
  EXPECT_EQ(empty.view().roomTopic()->change, TopicFields::Change::Empty);

  HandPacket set(18 + 7, 11);
  set.put32(14, 7).putText(18, "Welcome");
  const auto topic = set.view().roomTopic();
  ASSERT_TRUE(topic);
  EXPECT_EQ(topic->change, TopicFields::Change::Set);
  EXPECT_EQ(topic->topic, "Welcome");
}

// Lays out a users-present packet by the record arithmetic: records start at
// 31 and each next one starts at R + N + 41.
HandPacket usersPacket(const std::vector<UserRecord>& users, std::uint32_t item1Length = 4) {
  // The head holds the operation byte at 18, the item-one length at 23 and the 16-bit record count
  // at 27. In each record, the nickname item is at R+4, flags at R+N+16, age at R+N+28, and gift
  // points at R+N+37. The 41 fixed bytes per record are why the size grows by N+41.
  std::size_t size = 31;
  for (const UserRecord& u : users) size += u.nickname.size() + 41;
  HandPacket p(size, 12);
  // The default item-one length is 4. UsersPresentWithoutFourByteCount passes 1 to show that the
  // records are then not read.
  p.put8(18, 1).put32(23, item1Length).put16(27, static_cast<std::uint16_t>(users.size()));
  std::size_t r = 31;
  for (const UserRecord& u : users) {
    const std::size_t n = u.nickname.size();
    p.put32(r + 4, static_cast<std::uint32_t>(n)).putText(r + 8, u.nickname);
    p.put16(r + n + 16, u.flags).put8(r + n + 28, u.age).put16(r + n + 37, u.giftPoints);
    r += n + 41;
  }
  return p;
}

TEST(InboundLayouts, UserRecordsFollowEachOtherByNicknameLength) {
  // The records have 7-, 1- and 0-letter nicknames, so each offset depends on the one before. They
  // also cover age 0 and 255 and gift points 1 and 65535. The packet is 31 + 48 + 42 + 41 = 162
  // bytes.
  const std::vector<UserRecord> users{{"seven77", user_flag::Operator | user_flag::Owner, 31, 500},
                                      {"x", user_flag::Female, 0, 65535},
                                      {"", user_flag::Bot | user_flag::PictureHigh, 255, 1}};
  const HandPacket p = usersPacket(users);
  // A record with a 7-character nickname is followed by the next one 48 bytes on.
  EXPECT_EQ(readInt32(p.bytes, 31 + 48 + 4), 1);
  const auto list = p.view().userListChange();
  ASSERT_TRUE(list);
  EXPECT_EQ(list->operation, 1);
  EXPECT_EQ(list->joinCount, 3);
  ASSERT_EQ(list->users.size(), 3u);
  for (std::size_t i = 0; i < users.size(); ++i) {
    EXPECT_EQ(list->users[i].nickname, users[i].nickname);
    EXPECT_EQ(list->users[i].flags, users[i].flags);
    EXPECT_EQ(list->users[i].age, users[i].age);
    EXPECT_EQ(list->users[i].giftPoints, users[i].giftPoints);
  }
  EXPECT_FALSE(list->departed);
}

TEST(InboundLayouts, UsersPresentWithoutFourByteCountCarryNoRecords) {
  // Any item-one length other than 4 still reads as a list change, just with no joins.
  const HandPacket p = usersPacket({{"alice", 0, 20, 0}}, 1);
  const auto list = p.view().userListChange();
  ASSERT_TRUE(list);
  EXPECT_EQ(list->joinCount, 0);
  EXPECT_TRUE(list->users.empty());
}

TEST(InboundLayouts, UserGoneReadsTheNickname) {
  // For operation 0, the departed nickname's length sits at 23 and its bytes at 27. There is no
  // record count, so joinCount stays 0.
  HandPacket p(27 + 4, 12);
  p.put8(18, 0).put32(23, 4).putText(27, "erin");
  const auto list = p.view().userListChange();
  ASSERT_TRUE(list);
  EXPECT_EQ(list->operation, 0);
  EXPECT_EQ(list->joinCount, 0);
  EXPECT_EQ(list->departed, "erin");
}

TEST(InboundLayouts, UsersPresentWithMoreRecordsDeclaredThanPresentIsDropped) {
  HandPacket p = usersPacket({{"alice", 0, 20, 0}});
  // A count of 2 with only one record present would read past the end, so the whole change is
  // dropped.
  p.put16(27, 2);
  EXPECT_EQ(p.view().userListChange(), std::nullopt);
  p.put16(27, 0);  // a count of 0 reads fine and yields nothing
  ASSERT_TRUE(p.view().userListChange());
  EXPECT_TRUE(p.view().userListChange()->users.empty());
}

// Every layout reader, handed a piece of a whole packet that ends before the
// last byte it reads, reports the packet as unreadable instead of reading past
// its end.
TEST(InboundLayouts, TruncatedPacketsAreReportedMissing) {
  struct Case {
    const char* name;
    Bytes packet;
    std::function<bool(const PacketView&)> readable;
    std::size_t unread = 0;  // trailing bytes the reader does not look at
  };
  const UserRecord users[] = {{"alice", 8, 30, 12}, {"bob", 0, 22, 0}};
  // Each case pairs a packet from the codec's builders with the reader for its layout. unread is
  // how many trailing bytes that reader ignores, so prefixes at least size minus unread bytes long
  // still read. For usersPresent, that means the cuts one and two bytes short still read.
  const Case cases[] = {
      {"ownState", buildOwnState(2, 1, "me"), [](const PacketView& v) { return v.ownState().has_value(); }},
      {"userMenu", buildUserMenu(MessageType::UserMenuOpen, "bob", 1, 99),
       [](const PacketView& v) { return v.userMenu().has_value(); }},
      {"roomText", buildRoomText("bob", "hey"), [](const PacketView& v) { return v.roomText().has_value(); }},
      {"serverOutput", buildTextPacket(MessageType::ServerOutput, "line"),
       [](const PacketView& v) { return v.singleText().has_value(); }},
      {"topic", buildTopic("topic"), [](const PacketView& v) { return v.roomTopic().has_value(); }},
      // Only the low two bytes of the last gift-points item are read.
      {"usersPresent", buildUsersPresent(users), [](const PacketView& v) { return v.userListChange().has_value(); }, 2},
      {"userGone", buildUserGone("bob"), [](const PacketView& v) { return v.userListChange().has_value(); }},
      {"sendText", buildSendText(u"hi", "Zorva", true), [](const PacketView& v) { return v.sendText().has_value(); }},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(c.readable(PacketView(c.packet))) << c.name;
    // Every prefix is tried, from empty up to one byte short of the whole packet. Only those that
    // keep every byte the reader looks at may read successfully.
    for (std::size_t cut = 0; cut < c.packet.size(); ++cut) {
      const Bytes piece(c.packet.begin(), c.packet.begin() + static_cast<std::ptrdiff_t>(cut));
      EXPECT_EQ(c.readable(PacketView(piece)), cut >= c.packet.size() - c.unread) << c.name << " cut at " << cut;
    }
  }
}

// ---------------------------------------------------------------------------
// The packets the simulated client writes are the layouts above.

TEST(ClientPacketBuilders, WriteTheLayoutsTheReadersExpect) {
  // The builders must place fields where the hand-laid tests put them: state at 18, flags at 30,
  // nickname item at 38, and the true total size at 2.
  const Bytes own = buildOwnState(2, status_flag::Busy, "me");
  EXPECT_EQ(readByte(own, 18), 2);
  EXPECT_EQ(readByte(own, 30), status_flag::Busy);
  EXPECT_EQ(readText(own, 38), "me");
  EXPECT_EQ(readInt32(own, 2), static_cast<std::int32_t>(own.size()));

  const UserRecord users[] = {{"seven77", 8, 30, 12}, {"bob", 4, 22, 7}};
  const Bytes present = buildUsersPresent(users);
  // The records take 7 + 41 = 48 and 3 + 41 = 44 bytes after the 31-byte start, 123 in all.
  EXPECT_EQ(present.size(), 31u + 48 + 44);
  const auto list = PacketView(present).userListChange();
  ASSERT_TRUE(list);
  ASSERT_EQ(list->users.size(), 2u);
  EXPECT_EQ(list->users[1].nickname, "bob");
  EXPECT_EQ(list->users[1].giftPoints, 7);

  // Each builder's special case must come back as the matching special case from the reader.
  EXPECT_EQ(PacketView(buildSpeakerNobody()).speaker()->nobody, true);
  EXPECT_EQ(PacketView(buildTopicUnchanged()).roomTopic()->change, TopicFields::Change::Unchanged);
  EXPECT_EQ(PacketView(buildTopic("")).roomTopic()->change, TopicFields::Change::Empty);
  EXPECT_EQ(PacketView(buildUserGone("bob")).userListChange()->departed, "bob");
  // Leaving the room is the bare 10-byte head.
  EXPECT_EQ(PacketView(buildRoomLeave()).size(), 10u);
  EXPECT_EQ(PacketView(buildGreeting()).type(), MessageType::Greeting);

  // The fields view the packet's bytes, so the packet must outlive them.
  const Bytes sendText = buildSendText(u"/kick bob", "Zorva", false);
  const auto sent = PacketView(sendText).sendText();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->text, "/kick bob");
  EXPECT_FALSE(sent->visible);
  EXPECT_EQ(sent->label, "Zorva");
}

}  // namespace
}  // namespace zorva::wire
