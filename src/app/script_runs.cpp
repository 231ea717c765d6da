/*
 * Turns an engine error into a script-log line that ends with its place in the file, reads that
 * place back out of such a line, and keeps the bounded history of runs. ScriptErrorLine writes the
 * same "(line L, column C)" ending that ScriptErrorPlace's pattern expects, so a logged error line
 * can lead back to its place. ScriptRuns keeps at most kKept runs, and each change to them emits
 * changed().
 */
#include "app/script_runs.h"

#include <QRegularExpression>

#include "scripting/script_engine.h"

namespace zorva {

QString ScriptErrorLine(const scripting::ScriptRunError& error) {
  QString line = error.logLine();
  if (error.line > 0) line += QStringLiteral(" (line %1, column %2)").arg(error.line).arg(std::max(error.column, 1));
  return line;
}

std::optional<ScriptPlace> ScriptErrorPlace(const QString& logLine) {
  // The place must close the line and follow the " at N.N" routine position, so an error line
  // without a known file place matches nothing.
  static const QRegularExpression pattern(QStringLiteral(R"( at \d+\.\d+ \(line (\d+), column (\d+)\)$)"));
  const QRegularExpressionMatch match = pattern.match(logLine);
  if (!match.hasMatch()) return std::nullopt;
  bool lineOk = false;
  bool columnOk = false;
  const ScriptPlace place{match.captured(1).toInt(&lineOk), match.captured(2).toInt(&columnOk)};
  // toInt fails on numbers too large for an int, so such lines, like those naming line or column
  // 0, give no place.
  if (!lineOk || !columnOk || place.line < 1 || place.column < 1) return std::nullopt;
  return place;
}

void ScriptRuns::begin(const QString& file, const QDateTime& started) {
  // With kKept at 20, the 21st run pushes out the oldest.
  runs_.push_back(ScriptRun{file, started, {}, {}, std::nullopt});
  while (runs_.size() > std::size_t{kKept}) runs_.pop_front();
  Q_EMIT changed();
}

void ScriptRuns::append(const QString& line) {
  // A line logged before any run began opens an unnamed run rather than being dropped.
  if (runs_.empty()) runs_.push_back(ScriptRun{});
  runs_.back().lines.append(line);
  Q_EMIT changed();
}

void ScriptRuns::compileFailed(const QString& message, ScriptPlace place) {
  if (runs_.empty()) runs_.push_back(ScriptRun{});
  runs_.back().compilerMessage = message;
  if (place.line > 0) runs_.back().compilePlace = ScriptPlace{place.line, std::max(place.column, 1)};
  Q_EMIT changed();
}

}  // namespace zorva
