#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>

namespace zorva {

namespace scripting {
struct ScriptRunError;
}

// A place in a script file: line and column, both counted from 1.
struct ScriptPlace {
  int line = 0;
  int column = 0;
  friend bool operator==(const ScriptPlace&, const ScriptPlace&) = default;
};

// The log line of a run that stopped on an error: the engine's text, " at ",
// the routine number, "." and the position in its byte code, then, when the
// engine knows it, the place in the file: "Division by zero at 1.2 (line 7, column 5)".
QString ScriptErrorLine(const scripting::ScriptRunError& error);

// The place an error line of the script log names; nothing for any other line.
std::optional<ScriptPlace> ScriptErrorPlace(const QString& logLine);

// One run of a script as the log saw it: the file, when it started, the lines
// logged during it and, when it did not compile, the compiler's message and its place.
struct ScriptRun {
  QString file;
  QDateTime started;
  QStringList lines;
  QString compilerMessage;
  std::optional<ScriptPlace> compilePlace;
};

// The last runs of scripts, oldest first, for the window that shows them. The
// script host opens a run for each file it loads and adds the lines it logs.
class ScriptRuns : public QObject {
  Q_OBJECT
 public:
  static constexpr int kKept = 20;

  void begin(const QString& file, const QDateTime& started);
  // A line of the run opened last (the first run opens when none is open).
  void append(const QString& line);
  void compileFailed(const QString& message, ScriptPlace place);

  const std::deque<ScriptRun>& runs() const { return runs_; }

 Q_SIGNALS:
  void changed();

 private:
  std::deque<ScriptRun> runs_;
};

}  // namespace zorva
