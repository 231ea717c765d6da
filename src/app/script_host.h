#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "app/script_runs.h"
#include "automation/script_runner.h"
#include "scripting/script_engine.h"

namespace zorva {

struct EventContext;
struct RoomState;
class NotificationSink;
class PluginBroadcaster;
class RoomCommandChannel;
class SettingsStore;
class UserList;
class WindowRequests;
namespace platform {
class SoundPlayer;
}

// The script host: declares the host routines and variables to the engine,
// refreshes the copied variables before each run, binds the live ones to the
// event context (the last instant-blocked speaker included), compiles and runs script files and
// keeps the script log.
class ScriptHost : public ScriptRunner {
 public:
  // What the host reads and calls in the rest of the program.
  struct Bindings {
    const RoomState& state;
    const UserList& users;
    EventContext& context;
    RoomCommandChannel& channel;
    NotificationSink& notifications;
    platform::SoundPlayer& sound;
    PluginBroadcaster& plugins;
    const SettingsStore& settings;
    // The nickname box, the settings, the actions box and the main window.
    WindowRequests& windows;
  };
  explicit ScriptHost(Bindings bindings);

  // For an event: clears the log; logs compiling, the outcome and the run's end.
  void RunEventScript(const QString& scriptFile) override;
  // For the command line and plug-ins: nothing when the file is absent; sets
  // TARGET after a successful compilation.
  void RunScriptFile(const QString& scriptFile, const QString& target);
  // For hotkeys: logs only "Compiling".
  void RunHotkeyScript(const QString& scriptFile);

  const QStringList& ScriptLog() const { return log_; }
  // The last runs, each with its file and the lines logged while it ran; a run
  // started by a hotkey keeps its error line here too.
  const ScriptRuns& runs() const { return runs_; }

  // The engine, made with the host's routines and variables at its first use:
  // most sessions run no script, and declaring them compiles each heading.
  scripting::ScriptEngine& engine();

 private:
  enum class Logging { Full, CompileOnly };
  void declare(scripting::ScriptEngine& e);
  // Loads and compiles the file; false (after logging) when it does not compile.
  bool load(const QString& scriptFile, Logging logging);
  void run(Logging logging);
  bool refuseNestedRun(const QString& scriptFile);
  // A line for the script log and the current run.
  void note(const QString& line);

  Bindings b_;
  std::unique_ptr<scripting::ScriptEngine> engine_;
  QStringList log_;
  ScriptRuns runs_;
};

}  // namespace zorva
