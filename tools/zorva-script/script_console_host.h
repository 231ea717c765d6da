#pragma once
// The host routines and variables of Zorva's script host, played out on a console: texts
// sent to the room go to standard output, every other host call is described on standard
// error. Nothing waits: sleep and the pause after SendRoom are only described.

#include "scripting/script_engine.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace zorva::tools {

struct ConsoleRoom {
  QString role = "O";  // the local user's role letter
  QString target;
  QString reason;
  QString room;
  QString topic;
  QString me;
  QString speaker;
  QStringList users;
  qlonglong joinCount = 0;
  QString lastSpeaker;
  QString keyword;
};

class ScriptConsoleHost {
 public:
  ScriptConsoleHost(ConsoleRoom room, QTextStream& out, QTextStream& err);
  scripting::ScriptEngine& engine() { return engine_; }
  // Sets the copied variables from the room, as before every run.
  void refresh();

 private:
  void describe(const QString& call);
  ConsoleRoom room_;
  QTextStream& out_;
  QTextStream& err_;
  scripting::ScriptEngine engine_;
};

}  // namespace zorva::tools
