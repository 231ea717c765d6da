// camfrog-sim: a simulated Camfrog client for trying Zorva without one.
// See README.md beside this file for the options and the scenario format.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTextStream>
#include <csignal>
#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "camfrog-sim/camfrog_sim.h"

namespace {

#ifdef Q_OS_WIN
// Ctrl+C, Ctrl+Break and the console's closing arrive on a thread of their own.
BOOL WINAPI onConsoleControl(DWORD) {
  // The console runs this handler on a thread of its own, so quit is queued onto the application's
  // event loop instead of being called directly. Returning TRUE marks the event as handled, so the
  // default handler does not end the process at once and main can still stop the simulator.
  QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
  return TRUE;
}

// The handler stays registered for the life of the process. The application argument is unused
// here, so that both platform versions share one signature.
void quitOnTerminationRequest(QCoreApplication&) { SetConsoleCtrlHandler(onConsoleControl, TRUE); }
#else
// Read end and write end of the self-pipe, both -1 until quitOnTerminationRequest opens it. The
// signal handler writes to the second one and the event loop watches the first.
int signalPipe[2] = {-1, -1};

// Runs in signal context, where only async-signal-safe calls such as write may be used, so it only
// pushes one byte into the pipe; the byte's value is never read.
void onSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

// If the pipe cannot be created, no handlers are installed, and SIGINT and SIGTERM keep their
// default action of ending the process without the clean stop. The pipe exists before the handlers
// are set, so a signal never writes to -1. The notifier is parented to app and is destroyed with
// it.
void quitOnTerminationRequest(QCoreApplication& app) {
  if (::pipe(signalPipe) != 0) return;
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
  QObject::connect(notifier, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
}
#endif

// The demo scenario: beside the program in the build tree, or in the
// install prefix's share folder.
QString demoScenario() {
  const QString dir = QCoreApplication::applicationDirPath();
  const QString candidates[] = {
      dir + QStringLiteral("/sim-scenarios/demo_room.txt"),
      dir + QStringLiteral("/../share/zorva/sim-scenarios/demo_room.txt"),
  };
  // Tried in order, so a copy beside the executable wins over the installed one. cleanPath folds
  // the "..", so a program in prefix/bin reports prefix/share/zorva/sim-scenarios/demo_room.txt.
  // An empty result means neither file exists.
  for (const QString& path : candidates)
    if (QFileInfo::exists(path)) return QDir::cleanPath(path);
  return QString();
}

}  // namespace

int main(int argc, char** argv) {
  // The application must exist before parser.process, which reads its arguments.
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("camfrog-sim"));

  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("A simulated Camfrog client: listens on 127.0.0.1, announces its port in the Camfrog key, "
                     "greets Zorva, plays a scenario and records every text Zorva sends."));
  parser.addHelpOption();
  // The default "0" lets the system pick a free port; the port actually chosen is printed after
  // start, through sim.port().
  const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (0: any free one)."),
                                      QStringLiteral("port"), QStringLiteral("0"));
  const QCommandLineOption scenarioOption(QStringLiteral("scenario"), QStringLiteral("Scenario file to play."),
                                          QStringLiteral("file"));
  const QCommandLineOption demoOption(QStringLiteral("demo"), QStringLiteral("Play the demo room scenario."));
  const QCommandLineOption recordOption(QStringLiteral("record"),
                                        QStringLiteral("Write received texts as JSON lines to this file "
                                                       "(default: standard output)."),
                                        QStringLiteral("file"));
  const QCommandLineOption keepAliveOption(QStringLiteral("keepalive-ms"),
                                           QStringLiteral("Expected keep-alive interval (default 3000)."),
                                           QStringLiteral("ms"), QStringLiteral("3000"));
  const QCommandLineOption scaleOption(QStringLiteral("pause-scale"),
                                       QStringLiteral("Multiply scenario pauses by this factor (default 1)."),
                                       QStringLiteral("factor"), QStringLiteral("1"));
  const QCommandLineOption loopOption(QStringLiteral("loop"), QStringLiteral("Play the scenario again and again."));
  const QCommandLineOption nowOption(QStringLiteral("no-wait"),
                                     QStringLiteral("Play at once instead of after the first Identify."));
  parser.addOptions(
      {portOption, scenarioOption, demoOption, recordOption, keepAliveOption, scaleOption, loopOption, nowOption});
  // process prints help and exits on --help, and exits on an unknown option, so the checks below
  // only see accepted options.
  parser.process(app);

  QTextStream err(stderr);
  bool ok = false;
  // toUInt rejects negative numbers and text. Values above 65535 are refused separately, because
  // the quint16 cast below would wrap them: 70000 would become 4464.
  const uint port = parser.value(portOption).toUInt(&ok);
  if (!ok || port > 65535) {
    err << "camfrog-sim: bad port " << parser.value(portOption) << Qt::endl;
    return 2;
  }
  const int keepAlive = parser.value(keepAliveOption).toInt(&ok);
  if (!ok || keepAlive <= 0) {
    err << "camfrog-sim: bad keep-alive interval" << Qt::endl;
    return 2;
  }

  const double pauseScale = parser.value(scaleOption).toDouble(&ok);
  if (!ok || pauseScale < 0) {
    err << "camfrog-sim: bad pause scale" << Qt::endl;
    return 2;
  }

  QString scenarioPath = parser.value(scenarioOption);
  // --demo replaces any --scenario given alongside it.
  if (parser.isSet(demoOption)) {
    scenarioPath = demoScenario();
    if (scenarioPath.isEmpty()) {
      err << "camfrog-sim: the demo scenario sim-scenarios/demo_room.txt is not beside the program" << Qt::endl;
      return 2;
    }
  }
  QString scenario;
  if (!scenarioPath.isEmpty()) {
    QFile file(scenarioPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
      err << "camfrog-sim: cannot read " << scenarioPath << Qt::endl;
      return 2;
    }
    // The file is parsed here only to reject a bad scenario before listening starts; the text, not
    // the parsed steps, is kept and passed to playText.
    scenario = QString::fromUtf8(file.readAll());
    const camfrog_sim::ParsedScenario parsed = camfrog_sim::parseScenarioText(scenario);
    if (!parsed.ok()) {
      err << "camfrog-sim: " << scenarioPath << ": " << parsed.error << Qt::endl;
      return 2;
    }
  }

  QFile record;
  if (parser.isSet(recordOption)) {
    record.setFileName(parser.value(recordOption));
    // Append keeps the records of earlier runs, and Text mode translates line ends on Windows.
    if (!record.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
      err << "camfrog-sim: cannot write " << record.fileName() << Qt::endl;
      return 2;
    }
  } else if (!record.open(stdout, QIODevice::WriteOnly)) {
    return 2;
  }

  camfrog_sim::CamfrogSim::Options options;
  options.keepAliveInterval = std::chrono::milliseconds(keepAlive);
  options.pauseScale = pauseScale;
  // Replies to messages are turned on only for the demo scenario, never for a --scenario file.
  options.replyToMessages = parser.isSet(demoOption);
  camfrog_sim::CamfrogSim sim(options);
  // record is declared before sim, so it is destroyed after sim and stays valid for as long as sim
  // can write to it.
  sim.setRecordDevice(&record);
  // Every report goes to standard error, which leaves standard output free for the JSON lines when
  // no record file is given.
  QObject::connect(&sim, &camfrog_sim::CamfrogSim::problemFound, &app,
                   [&err](const QString& problem) { err << "camfrog-sim: " << problem << Qt::endl; });
  QObject::connect(&sim, &camfrog_sim::CamfrogSim::burstSent, &app,
                   [&err](int lines) { err << "burst: " << lines << " lines sent" << Qt::endl; });
  QObject::connect(&sim, &camfrog_sim::CamfrogSim::churnSent, &app,
                   [&err](int packets) { err << "churn: " << packets << " packets sent" << Qt::endl; });
  QObject::connect(&sim, &camfrog_sim::CamfrogSim::connectionGreeted, &app,
                   [&err] { err << "camfrog-sim: extension connected and greeted" << Qt::endl; });
  QObject::connect(&sim, &camfrog_sim::CamfrogSim::identified, &app,
                   [&err] { err << "camfrog-sim: extension identified" << Qt::endl; });

  auto playScenario = [&] {
    // Does nothing without a scenario, and an Identify that arrives during a play does not restart
    // it; an Identify after the play has finished starts it again.
    if (!scenario.isEmpty() && !sim.playing()) sim.playText(scenario);
  };
  // By default the scenario starts when the extension identifies itself; --no-wait also calls it
  // directly below.
  QObject::connect(&sim, &camfrog_sim::CamfrogSim::identified, &app, playScenario);
  if (parser.isSet(loopOption))
    QObject::connect(&sim, &camfrog_sim::CamfrogSim::scenarioFinished, &app, playScenario, Qt::QueuedConnection);

  // A port of 0 is passed through unchanged and means any free port.
  if (!sim.start(static_cast<quint16>(port))) {
    err << "camfrog-sim: cannot listen on 127.0.0.1:" << port << Qt::endl;
    return 1;
  }
  err << "camfrog-sim: listening on 127.0.0.1:" << sim.port() << Qt::endl;
  // With --no-wait the scenario starts before any client has connected.
  if (parser.isSet(nowOption)) playScenario();

  // Stop cleanly on Ctrl+C and termination, so the port value is removed.
  quitOnTerminationRequest(app);

  const int code = app.exec();
  // Called explicitly once the loop has ended, while app and the record device still exist.
  sim.stop();
  err << "camfrog-sim: stopped" << Qt::endl;
  return code;
}
