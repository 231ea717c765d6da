/*
 * Implements the engine behind the public header: it registers host routines and variables,
 * converts values between QVariant and the engine's Value, compiles source into a Program and runs
 * it. Each registration first checks its declaration by compiling an empty program and then drops
 * any compiled program, so bindings must be added before compile() and compile() must come before
 * run(). startRun sets up one reusable RunContext with limits, globals and host values. run()
 * turns script errors, memory exhaustion and host exceptions into runError_, then clears
 * everything the run left behind.
 */
#include "scripting/script_engine.h"

#include "scripting/class_library.h"
#include "scripting/compiler.h"
#include "scripting/string_list.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <pthread.h>
#endif

namespace zorva::scripting {

namespace {

// The value stack holds this many Values (131072). It is allocated once, when the run context is
// first created.
constexpr size_t kValueStackSize = 1 << 17;
// Cap on how much native stack the recursion guard lets a run use: 16 MB.
constexpr size_t kMaxNativeStack = 16u << 20;
// The stack guard stops recursion whose frames hold more than this (or a quarter of the
// memory budget, when that is less).
constexpr int64_t kMaxFrameBytes = int64_t{64} << 20;

// Maps a type name, in any case, to a shared built-in type. Several aliases share one type:
// "Extended", "Single" and "TDateTime" all give the float type. Built-in class names are looked up
// in lower case. Null means unsupported, and the add functions report it as such.
const Type* hostType(const QString& typeName) {
  const BuiltinTypes& bt = BuiltinTypes::instance();
  const QString n = typeName.toLower();
  if (n == "integer" || n == "longint") return bt.integer;
  if (n == "cardinal" || n == "longword" || n == "dword") return bt.cardinal;
  if (n == "int64") return bt.int64;
  if (n == "byte") return bt.byte;
  if (n == "word") return bt.word;
  if (n == "boolean") return bt.boolean;
  if (n == "char" || n == "widechar") return bt.chr;
  if (n == "string" || n == "ansistring" || n == "widestring" || n == "unicodestring") return bt.string;
  if (n == "double" || n == "extended" || n == "single" || n == "real" || n == "tdatetime") return bt.flt;
  if (ClassInfo* c = BuiltinClasses::instance().byName.value(n)) return c->type;
  return nullptr;
}

// Integers and enums become qlonglong, a Char becomes a one-character string, and a class value
// only becomes the item list of a string list that is not freed. Every other kind, and a freed or
// other object, gives an invalid QVariant.
QVariant toVariant(const Value& v, const Type* t) {
  switch (t->kind) {
    case TypeKind::Integer: return QVariant(static_cast<qlonglong>(v.i));
    case TypeKind::Enum: return QVariant(static_cast<qlonglong>(v.i));
    // A Boolean made from another ordinal (Boolean(2)) keeps its ordinal, so a
    // host that must tell it from True can; toBool() is true for both.
    case TypeKind::Boolean: return v.i == 0 || v.i == 1 ? QVariant(v.i != 0) : QVariant(static_cast<qlonglong>(v.i));
    case TypeKind::Char: return QVariant(QString(QChar(static_cast<char16_t>(v.i))));
    case TypeKind::String: return QVariant(v.s);
    case TypeKind::Float: return QVariant(v.f);
    case TypeKind::Class:
      if (auto* l = dynamic_cast<StringListObject*>(v.obj); l && !l->freed) return QVariant(l->items);
      return QVariant();
    default: return QVariant();
  }
}

// Integers are wrapped to their storage width, so 300 given to a Byte becomes 44. An empty string
// gives Char 0. Kinds not handled here, and an invalid QVariant, give a zeroed Value.
Value fromVariant(const QVariant& q, const Type* t) {
  Value v;
  switch (t->kind) {
    case TypeKind::Integer:
    case TypeKind::Enum: v.i = wrapInteger(t, q.toLongLong()); break;
    case TypeKind::Boolean: v.i = q.toBool() ? 1 : 0; break;
    case TypeKind::Char: {
      QString s = q.toString();
      v.i = s.isEmpty() ? 0 : s[0].unicode();
      break;
    }
    case TypeKind::String: v.s = q.toString(); break;
    case TypeKind::Float: v.f = q.toDouble(); break;
    default: break;
  }
  return v;
}

// The lowest address of this thread's stack, or nothing when unknown.
const char* threadStackBottom(const char* here) {
#ifdef Q_OS_WIN
  // The stack is one reserved region that grows down into its reservation.
  MEMORY_BASIC_INFORMATION region;
  if (VirtualQuery(here, &region, sizeof region) == 0) return nullptr;
  return static_cast<const char*>(region.AllocationBase);
#else
  Q_UNUSED(here);
  const char* bottom = nullptr;
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) == 0) {
    void* addr = nullptr;
    size_t s = 0;
    if (pthread_attr_getstack(&attr, &addr, &s) == 0 && s > 0) bottom = static_cast<const char*>(addr);
    pthread_attr_destroy(&attr);
  }
  return bottom;
#endif
}

// Returns the lowest address script recursion may reach, assuming the stack grows down. If the
// stack bottom is unknown, it allows 8 MB. The result never exceeds kMaxNativeStack.
const char* nativeStackLimit(const char* here) {
  size_t size = 8u << 20;
  if (const char* bottom = threadStackBottom(here); bottom && bottom < here) {
    // Room left below this frame, less a safety margin for host calls and the C library.
    const size_t left = static_cast<size_t>(here - bottom);
    // With 3 MB left, 2.5 MB may be used. With 300 KB left, only 150 KB may be used, because the
    // 512 KB margin would not fit.
    size = left > (512u << 10) ? left - (512u << 10) : left / 2;
  }
  size = std::min(size, kMaxNativeStack);
  return here - size;
}

}  // namespace

QString ScriptRunError::logLine() const { return text + " at " + QString::number(proc) + "." + QString::number(pos); }

ScriptEngine::ScriptEngine() = default;
ScriptEngine::~ScriptEngine() = default;

void ScriptEngine::raiseError(const QString& message) { throwRuntime("Exception", message); }

// The adapter is built before its types are known. It shares `types` through a shared_ptr, so the
// copy of `decl` kept in routines_ sees the types filled in after the probe compile.
bool ScriptEngine::addHostRoutine(const QString& declaration, HostRoutine fn, QString* error) {
  HostRoutineDecl decl;
  decl.declaration = declaration;
  // The compiled routine knows its parameter and result types; the adapter converts.
  auto shared = std::make_shared<HostRoutine>(std::move(fn));
  auto types = std::make_shared<std::pair<std::vector<const Type*>, const Type*>>();
  // Relies on `types->first` holding one entry per argument. The probe below fills one entry per
  // parameter.
  decl.fn = [shared, types](RunContext&, std::vector<Value>& args) -> Value {
    QVariantList list;
    list.reserve(static_cast<qsizetype>(args.size()));
    for (size_t k = 0; k < args.size(); ++k) list.append(toVariant(args[k], types->first[k]));
    QVariant r = (*shared)(list);
    return types->second ? fromVariant(r, types->second) : Value();
  };
  // Check the declaration by compiling it alone, and keep its types for the adapter.
  std::vector<HostRoutineDecl> one{decl};
  std::vector<HostVariableDecl> none;
  Compiler probe(one, none);
  try {
    // An empty program is enough to parse the heading. A bad heading throws CompileError.
    std::unique_ptr<Program> p = probe.compile("begin end.");
    // The host's routines are declared before the class libraries' ones; this is the first.
    const Routine* r = nullptr;
    for (const auto& each : p->routines)
      if (each->kind == Routine::Kind::Host && !r) r = each.get();
    if (r) {
      for (const ParamInfo& param : r->params) {
        if (param.byRef) {
          if (error) *error = "Host routines cannot take var parameters";
          return false;
        }
        // Only these parameter kinds have a QVariant conversion. Enum, record, array, set and
        // procedural parameters are refused.
        if (param.type->kind != TypeKind::Integer && param.type->kind != TypeKind::Boolean &&
            param.type->kind != TypeKind::Char && param.type->kind != TypeKind::String &&
            param.type->kind != TypeKind::Float && param.type->kind != TypeKind::Class) {
          if (error) *error = "Unsupported parameter type in host routine";
          return false;
        }
        // A type whose name hostType knows is replaced by the shared built-in type. Otherwise the
        // compiled type is kept as it is.
        types->first.push_back(hostType(param.type->name) ? hostType(param.type->name) : param.type);
      }
      // A procedure has no result type, so the adapter returns an empty Value and ignores what the
      // host function returned.
      types->second = r->result ? (hostType(r->result->name) ? hostType(r->result->name) : r->result) : nullptr;
    }
  } catch (const CompileError& e) {
    if (error) *error = e.message;
    return false;
  }
  // Dropping the compiled program forces a new compile(), so scripts see the new routine.
  routines_.push_back(std::move(decl));
  program_.reset();
  return true;
}

// Native routines get the engine's own Values with no conversion and no limit on parameter kinds.
// Only the heading is checked.
bool ScriptEngine::addNativeRoutine(const QString& declaration, NativeRoutine fn, QString* error) {
  HostRoutineDecl decl;
  decl.declaration = declaration;
  decl.fn = std::move(fn);
  std::vector<HostRoutineDecl> one{decl};
  std::vector<HostVariableDecl> none;
  Compiler probe(one, none);
  try {
    probe.compile("begin end.");
  } catch (const CompileError& e) {
    if (error) *error = e.message;
    return false;
  }
  routines_.push_back(std::move(decl));
  program_.reset();
  return true;
}

// Only the type name is checked here. A clash of names shows up when the script is compiled.
bool ScriptEngine::addHostVariable(const QString& name, const QString& typeName, QString* error) {
  if (!hostType(typeName)) {
    if (error) *error = "Unsupported type '" + typeName + "'";
    return false;
  }
  HostVariableDecl v;
  v.name = name;
  v.typeName = typeName;
  variables_.push_back(std::move(v));
  program_.reset();
  return true;
}

// Keys are stored in lower case, so any spelling of the declared name matches. A later call
// replaces the value. Values are read at the start of each run.
void ScriptEngine::setVariable(const QString& name, const QVariant& value) { values_[name.toLower()] = value; }

// Class types are refused, since a getter or setter cannot share a run's objects. Each access
// converts through the resolved type `t`.
bool ScriptEngine::addLiveVariable(const QString& name, const QString& typeName, Getter getter, Setter setter,
                                   QString* error) {
  const Type* t = hostType(typeName);
  if (!t || t->kind == TypeKind::Class) {
    if (error) *error = "Unsupported type '" + typeName + "' for a live variable";
    return false;
  }
  HostVariableDecl v;
  v.name = name;
  v.typeName = typeName;
  v.live = true;
  v.getter = [getter, t]() { return fromVariant(getter(), t); };
  v.setter = [setter, t](const Value& value) { setter(toVariant(value, t)); };
  variables_.push_back(std::move(v));
  program_.reset();
  return true;
}

// Refused while a run is using program_. The old program is dropped first, so a failed compile
// leaves isCompiled() false.
bool ScriptEngine::compile(const QString& source) {
  if (running_) {
    compileError_ = {"A script is already running", 0, 0};
    return false;
  }
  program_.reset();
  Compiler compiler(routines_, variables_);
  try {
    program_ = compiler.compile(source);
  } catch (const CompileError& e) {
    compileError_ = {e.message, e.line, e.column};
    return false;
  }
  compileError_ = {};
  return true;
}

// Limits are set first. Then globals are charged before they are allocated, initialised, given
// constants and library globals, and finally host copy bindings, which may overwrite those slots.
void ScriptEngine::startRun(RunContext& c) {
  c.program = program_.get();
  c.sp = c.stack.data();
  c.fp = c.stack.data();
  c.stackEnd = c.stack.data() + c.stack.size();
  c.budget = RunContext::kCheckInterval;
  c.hasDeadline = timeLimitMs_ > 0;
  // The deadline is computed even without a limit; hasDeadline decides whether it is checked.
  c.deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeLimitMs_);
  c.stopFlag = &stop_;
  char here = 0;
  // The native stack limit is measured from this frame, so script recursion counts from the depth
  // at which run() was called.
  c.cStackLimit = nativeStackLimit(&here);
  c.memory = MemoryUse{};
  c.memory.limit = memoryLimit_;
  c.searchFolders = searchFolders_;
  c.frameBytes = 0;
  // With the default 256 MB limit, frames may hold 64 MB. With a 100 MB limit, they may hold 25
  // MB.
  c.frameByteLimit = std::min(kMaxFrameBytes, memoryLimit_ / 4);
  c.charge(static_cast<int64_t>(program_->globalCount) * static_cast<int64_t>(sizeof(Value)));
  c.globalSlots.assign(static_cast<size_t>(program_->globalCount), Value());
  c.globals = c.globalSlots.data();
  for (const auto& g : program_->globalInits) initValue(g.second, c.globals[g.first], &c);
  for (const auto& ci : program_->constInits) assignValue(ci.type, c.globals[ci.slot], ci.value, &c);
  for (const auto& [slot, global] : program_->libraryGlobals) c.globals[slot] = global->create(c);
  for (const auto& b : program_->copyBindings) {
    // A variable never given a value arrives as an invalid QVariant, which becomes zero, empty
    // text or an empty list.
    QVariant q = values_.count(b.name.toLower()) ? values_[b.name.toLower()] : QVariant();
    // A class-typed binding gets a fresh string list owned by the run, filled from the host's
    // string list.
    if (b.type->kind == TypeKind::Class) {
      auto list = std::make_unique<StringListObject>();
      list->cls = b.type->classInfo;
      list->items = q.toStringList();
      c.globals[b.slot].obj = c.adopt(std::move(list));
    } else {
      c.globals[b.slot] = fromVariant(q, b.type);
    }
  }
}

bool ScriptEngine::run() {
  if (running_) {
    runError_ = {"A script is already running", 0, 0, 0, 0};
    return false;
  }
  if (!program_) {
    runError_ = {"No compiled script", 0, 0, 0, 0};
    return false;
  }
  running_ = true;
  stop_.store(false);
  if (!context_) {
    context_ = std::make_unique<RunContext>();
    // The stack is sized only when the context is first made. Later runs reuse it.
    context_->stack.resize(kValueStackSize);
  }
  RunContext& c = *context_;
  bool ok = true;
  try {
    startRun(c);
    runStmt(program_->main, c);
    runError_ = {};
  } catch (const ScriptError& e) {
    // Halt with exit code 0 counts as success, with no error. Any other halt or error makes the
    // run fail.
    ok = e.halted && e.exitCode == 0;
    runError_ = {};
    // Catchable errors and errors with an exception object get their class prefix, as in
    // "Exception: boom". A stop request keeps only its message.
    if (!ok) runError_.text = e.catchable || e.object ? e.className + ": " + e.message : e.message;
    if (!ok) {
      runError_.proc = e.proc;
      runError_.pos = e.pos;
      runError_.line = e.line;
      runError_.column = e.column;
    }
  } catch (const std::bad_alloc&) {
    ok = false;
    runError_ = {"Out of memory", 0, 0, 0, 0};
  } catch (const std::exception& e) {
    // A host routine failed in a way it did not report as a script error.
    ok = false;
    runError_ = {QString("Host error: ") + e.what(), 0, 0, 0, 0};
  }
  // Nothing of a run survives it.
  c.handling.clear();
  c.globalSlots.clear();
  c.globals = nullptr;
  // Only slots holding text or an aggregate are reset, which releases their storage. Ordinal slots
  // are left as they are.
  for (Value& v : c.stack)
    if (v.agg || !v.s.isNull()) v = Value();
  // Objects go after the globals and stack slots that may point to them.
  c.objects.clear();
  running_ = false;
  return ok;
}

}  // namespace zorva::scripting
