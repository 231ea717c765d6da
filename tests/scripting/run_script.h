/*
 * Compiles and runs one source on the given engine, or on a fresh local engine when none is
 * passed, and gathers the printed WriteLn lines and both errors into a ScriptOutcome.
 */
#pragma once
// Runs a script with a WriteLn host routine that collects the lines it prints.

#include "scripting/script_engine.h"

#include <QString>
#include <QStringList>

namespace zorva::scripting::testing {

struct ScriptOutcome {
  bool compiled = false;
  bool ran = false;
  QStringList lines;
  ScriptCompileError compileError;
  ScriptRunError runError;
};

inline ScriptOutcome runScript(const QString& source, ScriptEngine* engine = nullptr) {
  ScriptEngine local;
  ScriptEngine& e = engine ? *engine : local;
  ScriptOutcome out;
  e.addHostRoutine("procedure WriteLn(s: string);", [&out](const QVariantList& a) {
    out.lines << a[0].toString();
    return QVariant();
  });
  out.compiled = e.compile(source);
  out.compileError = e.compileError();
  // A failed compile returns before running, leaving ran false and runError at its default.
  if (!out.compiled) return out;
  out.ran = e.run();
  out.runError = e.runError();
  return out;
}

}  // namespace zorva::scripting::testing
