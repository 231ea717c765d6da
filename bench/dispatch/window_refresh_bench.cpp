// The inbound path with the window behind it: the simulated client writes a
// burst of packets (room lines, speakers, joins and quits of a 2000-user room)
// in one write over loopback, and the shown main window follows through the
// session as the program does, refreshing once per read. Measured until the
// window shows the burst's last change.
//
// ShowRoomOnce is the cost of one window refresh, the price a refresh after
// every packet would pay per packet instead of per read.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTextDocument>
#include <string>
#include <vector>

#include "app/session.h"
#include "camfrog-sim/camfrog_sim.h"
#include "link/wire_codec.h"
#include "platform/fake/fake_platform.h"
#include "room/user_list.h"
#include "ui/connection_tab.h"
#include "ui/main_window.h"
#include "ui/program.h"

namespace {

using namespace std::chrono_literals;
using namespace zorva;

QByteArray joined(const std::vector<wire::Bytes>& packets) {
  QByteArray bytes;
  for (const wire::Bytes& p : packets) bytes.append(reinterpret_cast<const char*>(p.data()), qsizetype(p.size()));
  return bytes;
}

wire::Bytes usersPresent(int first, int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back("user_" + std::to_string(first + i));
  std::vector<wire::UserRecord> users;
  for (int i = 0; i < count; ++i)
    users.push_back(wire::UserRecord{names[i], static_cast<std::uint16_t>(i % 4096),
                                     static_cast<std::uint8_t>(14 + i % 60), static_cast<std::uint16_t>(i)});
  return wire::buildUsersPresent(users);
}

QString plain(QLabel* label) {
  QTextDocument document;
  document.setHtml(label->text());
  return document.toPlainText().simplified();
}

// A shown main window connected to the simulated client, signed on in a room of 2000.
class Room {
 public:
  Room() {
    sim_.start();
    program_ = std::make_unique<Program>(fakes_.services(), QStringList{});
    window_ = &program_->window();
    window_->setTimings(0, 60000);
    window_->show();
    waitFor([&] { return sim_.identifyCount() == 1; });
    sim_.sendRaw(joined({wire::buildOwnState(2, 1, "mod1"),
                         wire::buildTextPacket(wire::MessageType::RoomEnter, "Lounge"), usersPresent(0, 2000)}));
    waitFor([&] { return window_->session().users().count() == 2000; });
  }
  ~Room() {
    window_->setExitQuestion([] { return ExitChoice::Exit; });
  }

  // Lines said in the room, with a speaker change and one user coming and
  // one going every tenth packet; the last packet changes the topic to `topic`.
  static QByteArray burst(int packets, const std::string& topic) {
    std::vector<wire::Bytes> out;
    for (int i = 0; i < packets; ++i) {
      switch (i % 10) {
        case 3:
          out.push_back(wire::buildTextPacket(wire::MessageType::Speaker, "user_" + std::to_string(i % 2000)));
          break;
        case 6: out.push_back(usersPresent(5000 + i, 1)); break;
        case 9: out.push_back(wire::buildUserGone("user_" + std::to_string(5000 + i - 3))); break;
        default:
          out.push_back(
              wire::buildRoomText("user_" + std::to_string(i % 50), "hello there, line " + std::to_string(i)));
      }
    }
    out.push_back(wire::buildTopic(topic));
    return joined(out);
  }

  void sendAndWait(const QByteArray& bytes, const QString& topic) {
    sim_.sendRaw(bytes);
    waitFor([&] { return plain(window_->connectionTab()->topicLine()) == topic; });
  }
  MainWindow& window() { return *window_; }

 private:
  template <typename Check>
  static void waitFor(Check check) {
    QElapsedTimer clock;
    clock.start();
    while (!check()) {
      if (clock.elapsed() > 30000) qFatal("the window did not follow the simulated client");
      QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
  }

  platform::FakePlatform fakes_;
  camfrog_sim::CamfrogSim sim_;
  std::unique_ptr<Program> program_;
  MainWindow* window_ = nullptr;
};

void BurstIntoShownWindow(benchmark::State& state) {
  Room room;
  const int packets = static_cast<int>(state.range(0));
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string topic = "topic " + std::to_string(++round);
    const QByteArray bytes = Room::burst(packets, topic);
    state.ResumeTiming();
    room.sendAndWait(bytes, QString::fromStdString(topic));
  }
  state.SetItemsProcessed(state.iterations() * (packets + 1));
}
BENCHMARK(BurstIntoShownWindow)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void ShowRoomOnce(benchmark::State& state) {
  Room room;
  for (auto _ : state) Q_EMIT room.window().session().roomChanged();
}
BENCHMARK(ShowRoomOnce)->Unit(benchmark::kMicrosecond);

}  // namespace
