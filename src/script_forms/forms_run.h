#pragma once
// What the forms library keeps for one script run: the run's context, the error a handler
// raised while Qt was dispatching (it must not cross Qt's event loop), the modal loops that
// are waiting, and the lists whose widgets follow the script's changes.

#include "scripting/run_context.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QEventLoop;

namespace zorva::scriptforms {

Q_DECLARE_LOGGING_CATEGORY(lcForms)

using scripting::RunContext;
using scripting::ScriptError;
using scripting::ScriptObject;
using scripting::Value;

class FormsRun {
 public:
  explicit FormsRun(RunContext& run) : run_(run) {}
  // The state of the run `c`, made when the run starts (with its Application object).
  static std::shared_ptr<FormsRun> of(RunContext& c);
  static std::shared_ptr<FormsRun> start(RunContext& c);
  // The run ends: no handler runs any more and every window the script made is deleted.
  void end();
  bool ended() const { return ended_; }

  RunContext& context() { return run_; }

  // Runs a script event handler with these arguments (what it writes to `var` parameters
  // comes back in `args`); an error it raises is kept (and every waiting modal loop ends)
  // until rethrowPending() hands it back to the script. False when it did not run.
  bool callHandler(const Value& handler, std::vector<Value>& args);
  // Throws the kept error, if any. Called after every Qt call that may have run a handler.
  void rethrowPending();
  bool hasPending() const { return pending_.has_value(); }

  // Runs a local event loop until `done` is true, the run's time limit or stop request ends
  // the script, a handler raises an error or the program closes; the last three throw.
  void runModal(QEventLoop& loop, const std::function<bool()>& done);
  // Processes waiting events once (Application.ProcessMessages); throws when the program closes.
  void processMessages();
  // Wakes the modal loops so they look at their condition again.
  void wakeModalLoops();

  // Windows the run made, deleted when it ends.
  void addWindow(QWidget* w) { windows_.emplace_back(w); }
  // Lists shown by widgets: their changes reach the widgets before events are processed.
  void addSync(std::function<void()> flush) { syncs_.push_back(std::move(flush)); }
  void flushLists();

  QString title;  // Application.Title

 private:
  [[noreturn]] static void programClosing();
  void keep(ScriptError e);

  RunContext& run_;
  bool ended_ = false;
  std::optional<ScriptError> pending_;
  std::vector<QEventLoop*> loops_;
  std::vector<QPointer<QWidget>> windows_;
  std::vector<std::function<void()>> syncs_;
};

}  // namespace zorva::scriptforms
