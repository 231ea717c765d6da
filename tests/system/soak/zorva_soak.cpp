// zorva_soak: a long room session through the built zorva. The simulated
// client (camfrog-sim, in-process) plays a room that fills up and then keeps
// changing for a given number of packets, drops the connection at random
// moments (now and then in the middle of a batch) and restarts on a new port.
// It reports zorva's resident memory at the start (room full), middle and end,
// the reconnect times, and checks that every room line sent while connected is
// in the room log exactly once and in order, and that the resident memory grew
// by no more than --growth-limit kB from the middle to the end (the room is full
// and warm by the middle, so a long session must not climb after it). Exit
// status 0 when every check holds.
//
//   zorva_soak --zorva build/bin/zorva [--packets 1000000] [--room-size 3000]
//              [--reconnects 20] [--batch 2000] [--seed 1] [--growth-limit 512]
//              [--run-under "tests/system/soak/heaptrack-exec.sh"]
//
// --run-under starts zorva under another program (a heap profiler); the memory
// growth is then reported but not checked, as it holds the profiler's own.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <random>

#include "camfrog-sim/camfrog_sim.h"
#include "messages/room_log.h"
#include "room_log_reader.h"
#include "room_traffic.h"

namespace {

using namespace std::chrono_literals;
using zorva::soak::Batch;

QTextStream out(stdout);

const QString kRoom = QStringLiteral("Soak Room");

qint64 residentKb(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
  return -1;
}

// A home of the soak's own for both programs, with the room log on.
void prepareHome(const QString& home) {
  qputenv("HOME", home.toUtf8());
  qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
  qputenv("XDG_RUNTIME_DIR", (home + QStringLiteral("/runtime")).toUtf8());
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QDir().mkpath(home + QStringLiteral("/.config/Tarnbeck"));
  QDir().mkpath(home + QStringLiteral("/runtime"));
  QFile::setPermissions(home + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QDir().mkpath(home + QStringLiteral("/Documents"));
  QFile settings(home + QStringLiteral("/.config/Tarnbeck/Zorva.ini"));
  if (settings.open(QIODevice::WriteOnly))
    settings.write(("[Settings]\r\nlog_room=1\r\nlog_dir=" + home + "/logs\r\n").toUtf8());
}

struct Reconnect {
  QString how;
  qint64 ms = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir home;
  if (!home.isValid()) return 2;
  prepareHome(home.path());
  QCoreApplication app(argc, argv);

  QCommandLineParser parser;
  parser.addHelpOption();
  const QCommandLineOption zorvaOption(QStringLiteral("zorva"), QStringLiteral("The zorva program."),
                                       QStringLiteral("path"));
  const QCommandLineOption packetsOption(QStringLiteral("packets"), QStringLiteral("Packets of room life."),
                                         QStringLiteral("n"), QStringLiteral("1000000"));
  const QCommandLineOption sizeOption(QStringLiteral("room-size"), QStringLiteral("Users in the full room."),
                                      QStringLiteral("n"), QStringLiteral("3000"));
  const QCommandLineOption reconnectsOption(QStringLiteral("reconnects"), QStringLiteral("Connection drops."),
                                            QStringLiteral("n"), QStringLiteral("20"));
  const QCommandLineOption batchOption(QStringLiteral("batch"), QStringLiteral("Packets per write."),
                                       QStringLiteral("n"), QStringLiteral("2000"));
  const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Random seed."), QStringLiteral("n"),
                                      QStringLiteral("1"));
  const QCommandLineOption growthOption(QStringLiteral("growth-limit"),
                                        QStringLiteral("Most kB the resident memory may grow from middle to end."),
                                        QStringLiteral("kB"), QStringLiteral("512"));
  const QCommandLineOption runUnderOption(QStringLiteral("run-under"),
                                          QStringLiteral("A command that runs zorva (a heap profiler)."),
                                          QStringLiteral("command"));
  parser.addOptions({zorvaOption, packetsOption, sizeOption, reconnectsOption, batchOption, seedOption, growthOption,
                     runUnderOption});
  parser.process(app);
  const QString zorvaProgram = parser.value(zorvaOption);
  const qint64 packets = parser.value(packetsOption).toLongLong();
  const int roomSize = parser.value(sizeOption).toInt();
  const int reconnects = parser.value(reconnectsOption).toInt();
  const int batchSize = std::max(1, parser.value(batchOption).toInt());
  const auto seed = parser.value(seedOption).toUInt();
  const qint64 growthLimitKb = parser.value(growthOption).toLongLong();
  QStringList command = QProcess::splitCommand(parser.value(runUnderOption));
  if (zorvaProgram.isEmpty() || packets <= 0 || roomSize <= 0) {
    out << "zorva_soak: give --zorva and positive --packets and --room-size\n";
    return 2;
  }

  QElapsedTimer total;
  total.start();
  camfrog_sim::CamfrogSim::Options options;
  options.pauseScale = 0;
  camfrog_sim::CamfrogSim sim(options);
  if (!sim.start()) return 2;
  QProcess zorva;
  zorva.setProcessChannelMode(QProcess::ForwardedOutputChannel);
  zorva.setStandardErrorFile(home.filePath(QStringLiteral("zorva.err")));
  command << zorvaProgram;
  zorva.start(command.takeFirst(), command);
  // Under a profiler that keeps zorva's process (valgrind, heaptrack-exec.sh)
  // the memory read is zorva's with the profiler's own added.
  const bool profiled = parser.isSet(runUnderOption);
  if (!zorva.waitForStarted(10000)) {
    out << "zorva_soak: zorva did not start\n";
    return 1;
  }
  std::mt19937 random(seed);
  zorva::soak::RoomTraffic traffic(roomSize, seed);
  zorva::soak::RoomLogReader log(
      zorva::RoomLog::filePathFor(home.path() + QStringLiteral("/logs"), kRoom, QDate::currentDate()));

  qint64 sent = 0;
  std::vector<std::int64_t> required;                 // lines that must be logged
  std::vector<std::vector<std::int64_t>> cutBatches;  // lines sent in a batch cut short
  std::vector<Reconnect> reconnectTimes;
  QStringList failures;

  auto identifiedWithin = [&](int before, std::chrono::milliseconds timeout) {
    return camfrog_sim::waitUntil([&] { return sim.identifyCount() > before; }, timeout);
  };
  auto sendBatch = [&](const Batch& batch) {
    sim.sendRaw(batch.bytes);
    sent += batch.packets;
  };
  // Waits until the room log holds the line, or the link is given up on.
  auto confirm = [&](std::int64_t line) {
    return camfrog_sim::waitUntil(
        [&] {
          log.poll();
          return log.contains(line);
        },
        120s);
  };
  auto enter = [&] {
    const Batch entry = traffic.enterRoom(kRoom);
    sendBatch(entry);
    // A line after the room entry confirms that zorva has taken all of it in.
    const Batch marker = traffic.nextLine();
    sendBatch(marker);
    required.insert(required.end(), marker.lines.begin(), marker.lines.end());
    return confirm(marker.lines.back());
  };

  if (!identifiedWithin(0, 30s) || !enter()) {
    out << "zorva_soak: zorva did not follow the room\n";
    return 1;
  }
  const qint64 rssStart = residentKb(zorva.processId());
  qint64 rssMiddle = -1;
  out << "room full: " << traffic.present() << " users, zorva resident " << rssStart << " kB\n";
  out.flush();

  // The drops fall on random batches, spread over the run.
  const qint64 batches = (packets + batchSize - 1) / batchSize;
  std::vector<qint64> dropAt;
  for (int i = 0; i < reconnects; ++i) dropAt.push_back(std::uniform_int_distribution<qint64>(1, batches - 1)(random));
  std::sort(dropAt.begin(), dropAt.end());

  QElapsedTimer roomLife;
  roomLife.start();
  qint64 lifePackets = 0;
  std::size_t nextDrop = 0;
  for (qint64 b = 0; b < batches && failures.isEmpty(); ++b) {
    const int count = static_cast<int>(std::min<qint64>(batchSize, packets - lifePackets));
    Batch batch = traffic.next(count);
    lifePackets += count;
    if (nextDrop < dropAt.size() && dropAt[nextDrop] == b) {
      while (nextDrop < dropAt.size() && dropAt[nextDrop] == b) ++nextDrop;
      const bool newPort = random() % 2 == 0;
      // Zorva answers the client's greeting once per run; a reconnect shows as a new connection.
      const int before = sim.acceptedConnections();
      // Half the batch goes out, then the client goes away at once.
      Batch half;
      half.bytes = batch.bytes.left(batch.bytes.size() / 2);
      half.packets = batch.packets / 2;
      sendBatch(half);
      QCoreApplication::processEvents();
      QElapsedTimer down;
      down.start();
      const quint16 oldPort = sim.port();
      if (newPort) {
        sim.stop();
        if (!sim.start()) failures << QStringLiteral("the simulated client could not listen again");
      } else {
        sim.closeConnections();
      }
      cutBatches.push_back(batch.lines);
      if (!camfrog_sim::waitUntil([&] { return sim.acceptedConnections() > before && sim.openConnections() > 0; },
                                  30s)) {
        failures << QStringLiteral("zorva did not reconnect within 30 s (%1; %2 connections accepted, %3 open)")
                        .arg(newPort ? QStringLiteral("new port") : QStringLiteral("same port"))
                        .arg(sim.acceptedConnections())
                        .arg(sim.openConnections());
        break;
      }
      reconnectTimes.push_back(
          {newPort ? QStringLiteral("new port %1 -> %2").arg(oldPort).arg(sim.port()) : QStringLiteral("same port"),
           down.elapsed()});
      if (!enter()) failures << QStringLiteral("zorva did not follow the room after reconnecting");
      continue;
    }
    sendBatch(batch);
    if (!batch.lines.empty()) {
      required.insert(required.end(), batch.lines.begin(), batch.lines.end());
      if (!confirm(batch.lines.back())) failures << QStringLiteral("a room line did not reach the room log");
    }
    if (rssMiddle < 0 && lifePackets >= packets / 2) {
      rssMiddle = residentKb(zorva.processId());
      out << "middle: " << sent << " packets sent, zorva resident " << rssMiddle << " kB, " << roomLife.elapsed() / 1000
          << " s\n";
      out.flush();
    }
  }
  const qint64 rssEnd = residentKb(zorva.processId());
  const qint64 lifeMs = roomLife.elapsed();
  if (zorva.state() != QProcess::Running) failures << QStringLiteral("zorva stopped during the run");
  zorva.terminate();
  zorva.waitForFinished(10000);

  // Every line sent while connected is logged once and in order; of a batch cut
  // short by a drop, what was logged is a beginning of it.
  log.poll();
  const std::vector<std::int64_t>& logged = log.lines();
  for (std::size_t i = 1; i < logged.size(); ++i)
    if (logged[i] <= logged[i - 1]) {
      failures
          << QStringLiteral("room log out of order or repeated: line %1 after %2").arg(logged[i]).arg(logged[i - 1]);
      break;
    }
  std::vector<std::int64_t> sorted = logged;
  std::sort(sorted.begin(), sorted.end());
  std::int64_t missing = 0;
  for (std::int64_t line : required)
    if (!std::binary_search(sorted.begin(), sorted.end(), line)) ++missing;
  if (missing > 0)
    failures << QStringLiteral("%1 room lines sent while connected are not in the room log").arg(missing);
  std::int64_t cutLogged = 0;
  for (const auto& cut : cutBatches) {
    bool gap = false;
    for (std::int64_t line : cut) {
      const bool found = std::binary_search(sorted.begin(), sorted.end(), line);
      if (found && gap) failures << QStringLiteral("room line %1 of a cut batch logged after a lost one").arg(line);
      if (found) ++cutLogged;
      gap = gap || !found;
    }
  }
  if (failures.isEmpty() && (rssMiddle < 0 || rssEnd < 0))
    failures << QStringLiteral("zorva's resident memory could not be read in the middle and at the end");
  else if (!profiled && rssEnd - rssMiddle > growthLimitKb)
    failures << QStringLiteral("resident memory grew from %1 kB to %2 kB in the second half (more than %3 kB)")
                    .arg(rssMiddle)
                    .arg(rssEnd)
                    .arg(growthLimitKb);

  out << "packets sent: " << sent << " (room life " << lifePackets << " in " << lifeMs / 1000.0 << " s, "
      << (lifeMs > 0 ? lifePackets * 1000 / lifeMs : 0) << " packets/s)\n";
  out << "users: " << traffic.joins() << " joins, " << traffic.quits() << " quits, " << traffic.present()
      << " present at the end\n";
  out << "room lines logged: " << logged.size() << " (" << required.size() << " required, " << cutLogged << " of "
      << cutBatches.size() << " cut batches)\n";
  out << "resident memory (kB): start " << rssStart << ", middle " << rssMiddle << ", end " << rssEnd << " ("
      << (rssEnd - rssMiddle >= 0 ? "+" : "") << rssEnd - rssMiddle << " in the second half"
      << (profiled ? QStringLiteral(", not checked under a profiler")
                   : QStringLiteral(", at most +%1").arg(growthLimitKb))
      << ")\n";
  out << "reconnects: " << reconnectTimes.size() << "\n";
  for (const Reconnect& r : reconnectTimes) out << "  " << r.ms << " ms (" << r.how << ")\n";
  out << "simulated client's findings: " << sim.problems().size() << "\n";
  for (const QString& problem : sim.problems().mid(0, 5)) out << "  " << problem << "\n";
  out << "total " << total.elapsed() / 1000 << " s\n";
  for (const QString& failure : failures) out << "FAILED: " << failure << "\n";
  if (!failures.isEmpty()) {
    QFile errors(home.filePath(QStringLiteral("zorva.err")));
    if (errors.open(QIODevice::ReadOnly))
      out << "zorva's last messages:\n" << errors.readAll().split('\n').mid(0).join('\n').right(3000) << "\n";
  }
  out << (failures.isEmpty() ? "soak: passed\n" : "soak: failed\n");
  return failures.isEmpty() ? 0 : 1;
}
