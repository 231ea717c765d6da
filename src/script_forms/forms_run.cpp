#include "script_forms/forms_run.h"

#include "scripting/procedural.h"

#include <QEventLoop>
#include <QHash>
#include <QTimer>

#include <algorithm>
#include <new>

namespace zorva::scriptforms {

Q_LOGGING_CATEGORY(lcForms, "zorva.scriptforms")

namespace {

// Runs on the GUI thread only, like every script that uses windows.
QHash<const RunContext*, std::weak_ptr<FormsRun>>& runs() {
  static QHash<const RunContext*, std::weak_ptr<FormsRun>> all;
  return all;
}

// How often a waiting modal loop looks at the run's time limit and stop request.
constexpr int kCheckMs = 25;

ScriptError stopError(const char* className, const QString& message) {
  ScriptError e;
  e.className = className;
  e.message = message;
  e.catchable = false;
  return e;
}

// True when the program has been told to quit: every event loop started from now on
// returns at once with -1 (otherwise this one processes what is waiting and ends with 0).
bool quitRequested() {
  QEventLoop probe;
  QTimer::singleShot(0, &probe, [&probe] { probe.exit(0); });
  return probe.exec() == -1;
}

}  // namespace

std::shared_ptr<FormsRun> FormsRun::start(RunContext& c) {
  auto run = std::make_shared<FormsRun>(c);
  runs().insert(&c, run);
  return run;
}

std::shared_ptr<FormsRun> FormsRun::of(RunContext& c) {
  std::shared_ptr<FormsRun> run = runs().value(&c).lock();
  if (!run) scripting::throwRuntime("EInvalidOperation", "Windows are not available in this run");
  return run;
}

void FormsRun::end() {
  if (ended_) return;
  ended_ = true;
  auto found = runs().find(&run_);
  if (found != runs().end() && (found.value().expired() || found.value().lock().get() == this)) runs().erase(found);
  for (QEventLoop* loop : loops_) loop->exit(0);
  for (const QPointer<QWidget>& w : windows_) {
    if (!w) continue;
    w->hide();
    delete w.data();
  }
  windows_.clear();
  syncs_.clear();
}

void FormsRun::keep(ScriptError e) {
  if (!pending_) pending_ = std::move(e);
  wakeModalLoops();
}

bool FormsRun::callHandler(const Value& handler, std::vector<Value>& args) {
  if (!scripting::isAssigned(handler)) return false;
  if (ended_) return false;  // the run's windows are going away
  if (pending_) {
    qCWarning(lcForms) << "an event was dropped: an earlier handler's error is on its way to the script";
    return false;
  }
  try {
    scripting::callProceduralInOut(run_, handler, args);
    return true;
  } catch (ScriptError& e) {
    keep(std::move(e));
  } catch (const std::bad_alloc&) {
    keep(stopError("EOutOfMemory", "Out of memory"));
  } catch (const std::exception& e) {
    keep(stopError("EExternalError", QString("Host error: ") + e.what()));
  }
  return false;
}

void FormsRun::rethrowPending() {
  if (!pending_) return;
  ScriptError e = std::move(*pending_);
  pending_.reset();
  throw e;
}

void FormsRun::wakeModalLoops() {
  for (QEventLoop* loop : loops_) loop->exit(0);
}

void FormsRun::flushLists() {
  for (const auto& flush : syncs_) flush();
}

void FormsRun::programClosing() {
  qCWarning(lcForms) << "the program is closing: the script waiting for its window is stopped"; throw stopError("EScriptStopped", "Script stopped: the program is closing"); }

void FormsRun::runModal(QEventLoop& loop, const std::function<bool()>& done) {
  QTimer check;
  check.setInterval(kCheckMs);
  QObject::connect(&check, &QTimer::timeout, &loop, [this, &loop, &done] {
    if (done()) loop.exit(0);
    try {
      run_.slowCheck();
    } catch (ScriptError& e) {
      keep(std::move(e));
      loop.exit(0);
    }
  });
  check.start();
  loops_.push_back(&loop);
  bool closing = false;
  while (!pending_ && !ended_ && !done()) {
    flushLists();
    if (loop.exec() == -1) {
      closing = true;
      break;
    }
  }
  loops_.erase(std::find(loops_.begin(), loops_.end(), &loop));
  // The look at the quit request processes waiting events, which may run handlers too.
  const bool quit = closing || ended_ || quitRequested();
  rethrowPending();
  if (quit) programClosing();
}

void FormsRun::processMessages() {
  flushLists();
  const bool quit = quitRequested();
  rethrowPending();
  if (quit) programClosing();
}

}  // namespace zorva::scriptforms
