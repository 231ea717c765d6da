#pragma once

#include <QString>

namespace zorva {

// The script host's side of an event: loads, compiles and runs one script file
// to its end, writing the outcome into the script log.
class ScriptRunner {
 public:
  virtual ~ScriptRunner() = default;
  virtual void RunEventScript(const QString& scriptFile) = 0;
};

}  // namespace zorva
