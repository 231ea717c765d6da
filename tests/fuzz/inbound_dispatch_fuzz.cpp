// libFuzzer target: the inbound dispatch driven by the packets cut from an
// arbitrary byte stream, as the client link hands them over, with the real
// room state, user list and connection panel behind it and a recorder for
// plug-in texts, events, room-log lines and server lines.
//
// Input: byte 0 sets the dispatch settings (room log on, main window hidden,
// right-click value); the rest is the stream from the client.
#include <QCoreApplication>
#include <QDate>
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "link/receive_buffer.h"
#include "messages/room_log.h"
#include "support/dispatch_recorder.h"

namespace {

using zorva::testing::DispatchRecorder;

// Checks what reaches the room log: a room is known, and its file stays inside the logs folder.
class CheckingRecorder : public DispatchRecorder {
 public:
  using DispatchRecorder::DispatchRecorder;
  void WriteRoomLog(const QString& dir, const QString& room, const QString& nick, const QString& text) override {
    FUZZ_CHECK(!room.isEmpty());
    const QString path = zorva::RoomLog::filePathFor(dir, room, QDate(2026, 1, 2));
    FUZZ_CHECK(path.startsWith(dir + QLatin1Char('/')));
    FUZZ_CHECK(!path.contains(QLatin1String("/../")));
    DispatchRecorder::WriteRoomLog(dir, room, nick, text);
  }
};

struct Fixture {
  zorva::RoomState state;
  zorva::UserList users;
  zorva::ConnectionPanel panel;
  zorva::EventContext event;
  CheckingRecorder rec{event};
  zorva::InboundDispatch dispatch{
      zorva::DispatchContext{state, users, panel, event, rec, rec, rec, rec, rec, rec, rec, rec}};
};

// The two parallel lists of the user list agree, and every user is found under its own name.
void checkUserList(const zorva::UserList& users) {
  FUZZ_CHECK(users.records().size() == users.nicknames().size());
  for (int i = 0; i < users.count(); ++i) FUZZ_CHECK(users.findUser(users.nicknames()[i]) == i);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Text conversions and the logging categories want an application object.
  static QCoreApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Fixture f;
  f.rec.logRoomValue = data[0] & 1;
  f.rec.hidden = data[0] & 2;
  f.rec.rightclickValue = (data[0] >> 2) & 3;
  f.rec.logDirValue = QStringLiteral("/logs");
  zorva::wire::ReceiveBuffer buffer(4096);
  std::size_t pos = 1;
  while (pos < size) {
    pos += buffer.append({data + pos, size - pos});
    zorva::wire::PacketView packet;
    for (;;) {
      const auto cut = buffer.cutOne(packet);
      if (cut == zorva::wire::ReceiveBuffer::Cut::NeedMore) break;
      if (cut == zorva::wire::ReceiveBuffer::Cut::Packet) {
        f.dispatch.dispatchPacket(packet);
        checkUserList(f.users);
        FUZZ_CHECK(f.state.ownStatusCode >= -2 && f.state.ownStatusCode <= 4);
      }
    }
    if (buffer.full()) buffer.clear();
  }
  return 0;
}
