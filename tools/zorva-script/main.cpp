// zorva-script: compiles and runs a Zorva script outside Zorva, so room operators can try a
// script before hooking it to an event.
//
//   zorva-script [--role L] [--target NICK] [--reason TEXT] [--room NAME] [--topic TEXT]
//                [--me NICK] [--speaker NICK] [--users a,b,c] [--keyword WORD] [--timeout SECONDS]
//                [--memory MB] FILE
//
// Exit codes: 0 the script ran, 1 it did not compile (or could not be read), 2 it stopped
// with a run-time error.
//
// Scripts may open forms: on a console without a display (no DISPLAY or WAYLAND_DISPLAY)
// they use Qt's offscreen platform unless QT_QPA_PLATFORM or -platform chooses another.
//
// The tool prints the script's output and its errors, nothing else: the diagnostics of Qt
// and of Zorva's libraries are shown only when QT_LOGGING_RULES asks for some.

#include "script_console_host.h"
#include "script_forms/forms_library.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool platformChosen(int argc, char** argv) {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;
  for (int k = 1; k < argc; ++k)
    if (std::strcmp(argv[k], "-platform") == 0 || std::strcmp(argv[k], "--platform") == 0) return true;
  return false;
}

void dropDiagnostic(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    std::abort();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES")) qInstallMessageHandler(dropDiagnostic);
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      !platformChosen(argc, argv))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);  // a script's windows come and go
  zorva::scriptforms::registerFormsLibrary();
  QCoreApplication::setApplicationName("zorva-script");
  QTextStream out(stdout);
  QTextStream err(stderr);

  QCommandLineParser parser;
  parser.setApplicationDescription("Compiles and runs a Zorva script outside Zorva.");
  parser.addHelpOption();
  const QCommandLineOption role("role", "Role letter of the local user (default O).", "L", "O");
  const QCommandLineOption target("target", "Value of TARGET.", "NICK");
  const QCommandLineOption reason("reason", "Value of REASON.", "TEXT");
  const QCommandLineOption room("room", "Value of MyRoomName.", "NAME");
  const QCommandLineOption topic("topic", "Value of MyRoomTopic.", "TEXT");
  const QCommandLineOption me("me", "Value of MyUserName.", "NICK");
  const QCommandLineOption speaker("speaker", "Value of SPEAKER.", "NICK");
  const QCommandLineOption users("users", "Nicknames in RoomUsers, separated by commas.", "a,b,c");
  const QCommandLineOption keyword("keyword", "Value of KEYWORD.", "WORD");
  const QCommandLineOption timeout("timeout", "Stop the script after this many seconds (default 60).", "SECONDS", "60");
  const QCommandLineOption memory("memory", "Memory budget of the run in megabytes (default 256).", "MB",
                                  QString::number(zorva::scripting::ScriptEngine::kDefaultMemoryLimit >> 20));
  parser.addOptions({role, target, reason, room, topic, me, speaker, users, keyword, timeout, memory});
  parser.addPositionalArgument("FILE", "The script file.");
  parser.process(app);
  if (parser.positionalArguments().size() != 1) {
    err << "usage: zorva-script [options] FILE" << Qt::endl;
    return 1;
  }
  const QString file = parser.positionalArguments().first();
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) {
    err << file << ": cannot read the file" << Qt::endl;
    return 1;
  }
  // Scripts are text in the system's 8-bit code page, as Zorva loads them.
  const QString source = QString::fromLocal8Bit(f.readAll());

  zorva::tools::ConsoleRoom state;
  state.role = parser.value(role);
  state.target = parser.value(target);
  state.reason = parser.value(reason);
  state.room = parser.value(room);
  state.topic = parser.value(topic);
  state.me = parser.value(me);
  state.speaker = parser.value(speaker);
  state.keyword = parser.value(keyword);
  if (parser.isSet(users)) state.users = parser.value(users).split(',', Qt::SkipEmptyParts);

  zorva::tools::ScriptConsoleHost host(state, out, err);
  auto& engine = host.engine();
  if (!engine.compile(source)) {
    const auto& e = engine.compileError();
    err << file << ":" << e.line << ":" << e.column << ": " << e.message << Qt::endl;
    return 1;
  }
  bool ok = false;
  const int seconds = parser.value(timeout).toInt(&ok);
  engine.setTimeLimit(ok && seconds > 0 ? seconds * 1000 : 0);
  const qlonglong megabytes = parser.value(memory).toLongLong(&ok);
  if (!ok || megabytes < 1) {
    err << "--memory takes a whole number of megabytes, 1 or more" << Qt::endl;
    return 1;
  }
  engine.setMemoryLimit(std::min<qlonglong>(megabytes, qlonglong{1} << 30) << 20);
  engine.setSearchFolders({QFileInfo(file).absolutePath()});  // FindFirst lists the script's folder
  host.refresh();
  if (!engine.run()) {
    const auto& e = engine.runError();
    err << file << ":" << e.line << ":" << e.column << ": run-time error: " << e.logLine() << Qt::endl;
    return 2;
  }
  return 0;
}
