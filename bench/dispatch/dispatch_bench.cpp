// Inbound dispatch speed: a room of 2000 users announced in one UserListChange
// (target: under 2 ms), and 100 000 room lines with the room log off and on.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "app/inbound_dispatch.h"
#include "automation/event_context.h"
#include "automation/event_raiser.h"
#include "link/wire_codec.h"
#include "messages/room_log.h"
#include "plugins/plugin_broadcaster.h"
#include "room/connection_panel.h"
#include "room/room_state.h"
#include "room/user_list.h"

namespace {

using namespace zorva;

// Sinks that only count, so the measurement is the dispatch's own work.
struct NullPorts : PluginBroadcaster,
                   EventRaiser,
                   RoomLogWriter,
                   ServerLineSink,
                   ClientMenuBuilder,
                   UserMenuCommandHandler,
                   DispatchSettings,
                   WindowRequests {
  void Broadcast(const QString& message, int) override { chars += message.size(); }
  void RaiseEvent(const QString&) override { ++events; }
  void WriteRoomLog(const QString&, const QString&, const QString&, const QString& text) override {
    chars += text.size();
  }
  void HandleServerLine(const QString&) override {}
  void buildClientUserMenu(quint32, const QString&) override {}
  void HandleUserMenuCommand(const QString&, int) override {}
  ClientMenuRule clientMenuRule() const override { return ClientMenuRule::Never; }
  bool logRoom() const override { return logOn; }
  QString logDir() const override { return dir; }
  QString profileSiteAddress() const override { return QStringLiteral("https://p"); }
  QString chatSiteAddress() const override { return QStringLiteral("https://c"); }
  QString keywords() const override { return keywordList; }
  bool mainWindowHidden() const override { return false; }
  void showNickname(const QString&) override {}
  void showPage(MainPage) override {}
  void openSettings() override {}
  void setMainWindowShown(bool) override {}
  void setMainWindowCaption(const QString&) override {}
  void setActionsBoxShown(bool) override {}
  void toggleActionsBox() override {}

  qint64 chars = 0;
  qint64 events = 0;
  bool logOn = false;
  QString dir;
  QString keywordList;
};

// Room ties one InboundDispatch to its own state, user list, panel, event context and NullPorts
// sinks. Members are built in declaration order, and dispatch is declared last, so every member it
// is given is built before it.
struct Room {
  // When a RoomLogWriter is passed, it fills the room-log slot of the context, so lines reach the
  // real log. Otherwise ports fills that slot as well and only counts characters.
  explicit Room(RoomLogWriter* log = nullptr)
      : dispatch(DispatchContext{state, users, panel, event, ports, ports, log ? *log : ports, ports, ports, ports,
                                 ports, ports}) {}
  RoomState state;
  UserList users;
  ConnectionPanel panel;
  EventContext event;
  NullPorts ports;
  InboundDispatch dispatch;
  // Each call hands one whole encoded packet to dispatchPacket, as a read would deliver it.
  void feed(const wire::Bytes& p) { dispatch.dispatchPacket(p.data(), p.size()); }
};

// Builds one UsersPresent packet of count records named user_0 upward. The number fields cycle:
// for i = 4100 the record holds 4100 % 4096 = 4, then 14 + 4100 % 60 = 34, then 4100.
wire::Bytes bigJoin(int count) {
  static std::vector<std::string> names;
  names.clear();
  for (int i = 0; i < count; ++i) names.push_back("user_" + std::to_string(i));
  std::vector<wire::UserRecord> users;
  for (int i = 0; i < count; ++i)
    users.push_back(wire::UserRecord{names[i], static_cast<std::uint16_t>(i % 4096),
                                     static_cast<std::uint8_t>(14 + i % 60), static_cast<std::uint16_t>(i)});
  return wire::buildUsersPresent(users);
}

void BM_UserListChange2000New(benchmark::State& st) {
  Room room;
  room.ports.logOn = true;  // logging on, but no room: the rule is checked for every record
  const wire::Bytes packet = bigJoin(2000);
  for (auto _ : st) {
    // The list is cleared outside the timed part, so each timed feed adds all 2000 users as new
    // ones.
    st.PauseTiming();
    room.users.clearUsers();
    st.ResumeTiming();
    room.feed(packet);
  }
  // Reports the list size after the last pass, which shows whether all 2000 records were taken in.
  st.counters["users"] = room.users.count();
}
BENCHMARK(BM_UserListChange2000New)->Unit(benchmark::kMillisecond);

// The same for growing rooms: the cost per user must stay flat (linear in all).
void BM_UserListChangeScaling(benchmark::State& st) {
  Room room;
  const wire::Bytes packet = bigJoin(static_cast<int>(st.range(0)));
  for (auto _ : st) {
    st.PauseTiming();
    room.users.clearUsers();
    st.ResumeTiming();
    room.feed(packet);
  }
  // Complexity() fits the measured times against this N across the range of room sizes.
  st.SetComplexityN(st.range(0));
}
BENCHMARK(BM_UserListChangeScaling)->RangeMultiplier(4)->Range(500, 32000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_UserListChange2000Update(benchmark::State& st) {
  Room room;
  const wire::Bytes packet = bigJoin(2000);
  // This feed is outside the loop, so every timed feed finds all 2000 names already listed.
  room.feed(packet);
  for (auto _ : st) room.feed(packet);
  st.counters["users"] = room.users.count();
}
BENCHMARK(BM_UserListChange2000Update)->Unit(benchmark::kMillisecond);

std::vector<wire::Bytes> roomLines(int count) {
  std::vector<wire::Bytes> packets;
  packets.reserve(count);
  for (int i = 0; i < count; ++i)
    packets.push_back(wire::buildRoomText("user_" + std::to_string(i % 50), "hello there, line " + std::to_string(i)));
  return packets;
}

void BM_100kRoomLinesLogOff(benchmark::State& st) {
  Room room;
  // The RoomEnter packet is fed once, before timing, so the lines that follow arrive with a room
  // entered.
  room.feed(wire::buildTextPacket(wire::MessageType::RoomEnter, "Lounge"));
  const auto packets = roomLines(100000);
  for (auto _ : st)
    for (const auto& p : packets) room.feed(p);
}
BENCHMARK(BM_100kRoomLinesLogOff)->Unit(benchmark::kMillisecond);

// The same lines looked through for five keywords, one of them two words long;
// one line in a thousand holds one and raises onKeyword.
void BM_100kRoomLinesFiveKeywords(benchmark::State& st) {
  Room room;
  room.ports.keywordList = QStringLiteral("pizza, free nitro, giveaway, admin, help me");
  room.feed(wire::buildTextPacket(wire::MessageType::RoomEnter, "Lounge"));
  auto packets = roomLines(100000);
  // Starting at index 0, every thousandth packet is replaced, which gives 100 keyword lines among
  // the 100 000.
  for (size_t i = 0; i < packets.size(); i += 1000) packets[i] = wire::buildRoomText("bob", "who wants PIZZA?");
  for (auto _ : st)
    for (const auto& p : packets) room.feed(p);
  // events is never reset and grows over all passes. kAvgIterations divides it by the iteration
  // count, giving the events raised per pass.
  st.counters["events"] = benchmark::Counter(double(room.ports.events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_100kRoomLinesFiveKeywords)->Unit(benchmark::kMillisecond);

void BM_100kRoomLinesLogOn(benchmark::State& st) {
  // The temporary directory lives until the function returns, so the log files written in the
  // timed passes stay in place until then.
  QTemporaryDir dir;
  RoomLog log;
  Room room(&log);
  room.ports.logOn = true;
  room.ports.dir = dir.path();
  room.feed(wire::buildTextPacket(wire::MessageType::RoomEnter, "Lounge"));
  const auto packets = roomLines(100000);
  for (auto _ : st)
    for (const auto& p : packets) room.feed(p);
}
// A single iteration keeps the log to one pass of 100 000 lines.
BENCHMARK(BM_100kRoomLinesLogOn)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// The QCoreApplication is created before any benchmark runs, so it exists for every Room the
// benchmarks build.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
