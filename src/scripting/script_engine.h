#pragma once
// The public face of the Pascal Script engine: host bindings, compile, run, errors.
//
//   ScriptEngine engine;
//   engine.addHostRoutine("procedure SendRoom(text:WideString;visible:boolean);",
//                         [](const QVariantList& a) { ...; return QVariant(); });
//   engine.addHostVariable("MyUserName", "string");            // copied in before each run
//   engine.addLiveVariable("TARGET", "string", getter, setter); // reads and writes host storage
//   engine.setVariable("MyUserName", "alice");
//   if (!engine.compile(text)) engine.compileError() ...;
//   if (!engine.run()) engine.runError().logLine() ...;  // "<text> at <proc>.<pos>"

#include <QString>
#include <QStringList>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace zorva::scripting {

struct Program;
struct RunContext;
struct Value;
struct HostRoutineDecl;
struct HostVariableDecl;

struct ScriptCompileError {
  QString message;
  int line = 0;
  int column = 0;
};

struct ScriptRunError {
  QString text;  // the engine's error text ("Division by zero", "Exception: boom", ...)
  int proc = 0;  // script routine number: 0 the main body, 1.. routines in declaration order
  int pos = 0;   // statement position within the routine, counted from 1 in source order
  int line = 0;  // where that statement starts in the source
  int column = 0;
  QString logLine() const;  // text + " at " + proc + "." + pos
};

class ScriptEngine {
 public:
  // Host routines receive the arguments converted to QVariant (integers as qlonglong,
  // booleans as bool, chars and strings as QString, floats as double) and return the
  // function result the same way (ignored for procedures).
  using HostRoutine = std::function<QVariant(const QVariantList& args)>;
  using Getter = std::function<QVariant()>;
  using Setter = std::function<void(const QVariant&)>;

  ScriptEngine();
  ~ScriptEngine();
  ScriptEngine(const ScriptEngine&) = delete;
  ScriptEngine& operator=(const ScriptEngine&) = delete;

  // Declares a routine to scripts with a Pascal heading. Returns false (and the reason in
  // `error`) for a declaration the compiler does not accept.
  bool addHostRoutine(const QString& declaration, HostRoutine fn, QString* error = nullptr);
  // A routine that works on the engine's own values inside the run (it may take any
  // parameter types, procedural values among them, and call back into the script with
  // callProcedural). Returns false (and the reason) for a declaration the compiler refuses.
  using NativeRoutine = std::function<Value(RunContext& run, std::vector<Value>& args)>;
  bool addNativeRoutine(const QString& declaration, NativeRoutine fn, QString* error = nullptr);
  // A global variable whose value the host sets before each run (setVariable); what the
  // script does to it stays in the run. Types: the simple types and TStringList.
  bool addHostVariable(const QString& name, const QString& typeName, QString* error = nullptr);
  void setVariable(const QString& name, const QVariant& value);
  // A global variable that reads and writes the host's storage (simple types only).
  bool addLiveVariable(const QString& name, const QString& typeName, Getter getter, Setter setter,
                       QString* error = nullptr);

  bool compile(const QString& source);
  const ScriptCompileError& compileError() const { return compileError_; }
  bool isCompiled() const { return program_ != nullptr; }

  bool run();
  const ScriptRunError& runError() const { return runError_; }
  bool isRunning() const { return running_; }

  // A run that lasts longer than this is stopped with an error; 0 means no limit.
  void setTimeLimit(int milliseconds) { timeLimitMs_ = milliseconds; }
  // What one run may allocate: frames with their locals, texts, arrays, records, objects
  // and list items. A run that would go past it stops with "Out of memory", which the
  // script cannot catch. Values below 1 MB are taken as 1 MB.
  static constexpr int64_t kDefaultMemoryLimit = int64_t{256} << 20;
  // The folders (and the folders inside them) a script may list with FindFirst; none by
  // default. Any other path finds nothing.
  void setSearchFolders(const QStringList& folders) { searchFolders_ = folders; }
  void setMemoryLimit(int64_t bytes) { memoryLimit_ = std::max(bytes, int64_t{1} << 20); }
  int64_t memoryLimit() const { return memoryLimit_; }
  // Stops the current run at its next check; may be called from another thread.
  void requestStop() { stop_.store(true); }

  // Host routines may call this to stop the script with an exception it can catch.
  [[noreturn]] static void raiseError(const QString& message);

 private:
  std::vector<HostRoutineDecl> routines_;
  std::vector<HostVariableDecl> variables_;
  std::map<QString, QVariant> values_;  // keys in lower case
  std::unique_ptr<Program> program_;
  std::unique_ptr<RunContext> context_;
  ScriptCompileError compileError_;
  ScriptRunError runError_;
  void startRun(RunContext& c);

  int timeLimitMs_ = 0;
  int64_t memoryLimit_ = kDefaultMemoryLimit;
  QStringList searchFolders_;
  bool running_ = false;
  std::atomic<bool> stop_{false};
};

}  // namespace zorva::scripting
