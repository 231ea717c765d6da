// How the statement and call nodes run.
#include "scripting/class_nodes.h"
#include "scripting/operator_nodes.h"
#include "scripting/procedural.h"
#include "scripting/string_list.h"
#include "scripting/var_rec.h"

namespace zorva::scripting {

// Runs the interpreter's statements and calls against a RunContext: loops, case,
// try/except/finally, raise, with, string indexing, set and array-of-const building, and calls of
// script, plain, host, procedural and engine routines. A script call opens a frame at c.sp, fills
// the argument slots with the caller's frame still current, sets up locals, points fp at the frame
// and runs the body. A FrameGuard then restores fp, sp and the frame byte count, which leaves the
// result in the slot the restored sp points at. Records, static arrays and sets live in
// Aggregates, which assignValue copies deeply; arrays of element types that compactElement accepts
// keep raw cells until expand turns them into full Values. Allocations and text are charged to the
// run, tick and slowCheck stop a run that is out of time, and run-time errors are thrown as
// ScriptError, with timeouts and stack overflow marked uncatchable.
void internalError(const char* what) { throwRuntime("EInternalError", QString("Internal error: %1").arg(what)); }
void divisionByZero() { throwRuntime("EDivByZero", "Division by zero"); }
void floatDivisionByZero() { throwRuntime("EZeroDivide", "Division by zero"); }
void rangeError(const QString& what) { throwRuntime("ERangeError", QString("Index out of range (%1)").arg(what)); }

// Charges one character of text, then truncates the code to 16 bits, so 65 gives "A" and 65601
// gives the same "A".
QString charText(RunContext& c, int64_t ch) {
  c.chargeText(1);
  return QString(QChar(static_cast<char16_t>(ch)));
}

// The base text read: only a Char node turns its integer code into a one-character string. Every
// other type is an internal error, so nodes that produce text must override this.
QString Expr::s(RunContext& c) {
  if (type->kind == TypeKind::Char) return charText(c, i(c));
  internalError("text value expected");
}

// Boxes the node's result by its static kind, reading it through the matching typed accessor.
// Records, arrays, objects and other kinds must come from an override of v.
Value Expr::v(RunContext& c) {
  switch (type->kind) {
    case TypeKind::Integer:
    case TypeKind::Boolean:
    case TypeKind::Char:
    case TypeKind::Enum: return Value::ofInt(i(c));
    case TypeKind::Float: return Value::ofFloat(f(c));
    case TypeKind::String: return Value::ofString(s(c));
    default: internalError("value expected");
  }
}

// The charge is made before allocating, and a null run skips it; the items are default Values,
// which callers such as initValue fill in.
std::shared_ptr<Aggregate> newAggregate(RunContext* run, size_t items) {
  if (run) run->charge(aggregateBytes(static_cast<int64_t>(items)));
  auto a = std::make_shared<Aggregate>();
  a->items.resize(items);
  return a;
}

// Arrays of element types that compactElement accepts keep only zeroed raw cells, so three
// elements cost three Cells rather than three initialised Values. Other element types get one full
// Value per element, each set up by initValue.
std::shared_ptr<Aggregate> newArray(RunContext* run, const Type* element, size_t n) {
  if (!compactElement(element)) {
    auto a = newAggregate(run, n);
    for (Value& item : a->items) initValue(element, item, run);
    return a;
  }
  if (run) run->charge(compactArrayBytes(static_cast<int64_t>(n)));
  auto a = std::make_shared<Aggregate>();
  a->compact = true;
  a->cells.resize(n, Cell{0});
  return a;
}

// A compact cell holds only integer bits, so the Value returned has just i set; for a full array
// the stored Value is returned.
Value Aggregate::element(size_t k) const {
  if (!compact) return items[k];
  Value v;
  v.i = cells[k].i;
  return v;
}

// Turns a compact array into full Values, copying each cell's integer bits and charging the size
// of the full form. Does nothing if the array is already full, so repeated calls are harmless.
void Aggregate::expand(RunContext* run) {
  if (!compact) return;
  if (run) run->charge(aggregateBytes(static_cast<int64_t>(cells.size())));
  std::vector<Value> values(cells.size());
  for (size_t k = 0; k < cells.size(); ++k) values[k].i = cells[k].i;
  items = std::move(values);
  cells = std::vector<Cell>();
  compact = false;
}

// i is zeroed first for every kind. Records get one initialised item per field, recursively, and a
// static array gets high - low + 1 elements (low 1, high 5 gives 5). A set gets an empty
// aggregate, while dynamic arrays, variants and const arrays are left without an aggregate.
void initValue(const Type* t, Value& v, RunContext* run) {
  v.i = 0;
  switch (t->kind) {
    case TypeKind::String: v.s.clear(); break;
    case TypeKind::Record: {
      v.agg = newAggregate(run, t->fields.size());
      for (size_t k = 0; k < t->fields.size(); ++k) initValue(t->fields[k].type, v.agg->items[k], run);
      break;
    }
    case TypeKind::StaticArray: {
      v.agg = newArray(run, t->element, static_cast<size_t>(t->high - t->low + 1));
      break;
    }
    case TypeKind::Set: v.agg = newAggregate(run, 0); break;
    case TypeKind::DynArray:
    case TypeKind::Variant:
    case TypeKind::ConstArray:
      v.agg.reset();
      v.s.clear();
      break;
    default: break;
  }
}

// Records and static arrays are always copied into a new aggregate, so later writes to dst never
// show in src. Sets copy their bits, and integers are wrapped to the width of t. Every other kind
// copies i, s, agg and vkind, so an aggregate is shared there.
void assignValue(const Type* t, Value& dst, const Value& src, RunContext* run) {
  switch (t->kind) {
    case TypeKind::Record:
    case TypeKind::StaticArray: {
      // Assigning a value to itself skips the copy and its memory charge.
      if (&dst == &src) return;
      // A compact source keeps its compact form: the cells are copied as they are.
      if (src.agg && src.agg->compact) {
        if (run) run->charge(compactArrayBytes(static_cast<int64_t>(src.agg->cells.size())));
        auto copy = std::make_shared<Aggregate>();
        copy->compact = true;
        copy->cells = src.agg->cells;
        dst.agg = std::move(copy);
        break;
      }
      auto copy = newAggregate(run, src.agg ? src.agg->items.size() : 0);
      if (src.agg) {
        for (size_t k = 0; k < src.agg->items.size(); ++k) {
          // Each item of a record takes its own field's type, while every item of an array takes
          // the single element type.
          const Type* et = t->kind == TypeKind::Record ? t->fields[k].type : t->element;
          assignValue(et, copy->items[k], src.agg->items[k], run);
        }
      }
      dst.agg = std::move(copy);
      break;
    }
    case TypeKind::Set: {
      auto copy = newAggregate(run, 0);
      if (src.agg) copy->bits = src.agg->bits;
      dst.agg = std::move(copy);
      break;
    }
    case TypeKind::String: dst.s = src.s; break;
    case TypeKind::Integer: dst.i = wrapInteger(t, src.i); break;
    default:
      dst.i = src.i;
      dst.s = src.s;
      dst.agg = src.agg;
      dst.vkind = src.vkind;
  }
}

// Called once the tick budget runs out. It refills the budget first, so the next check comes
// kCheckInterval ticks later. The timeout is uncatchable, so try/except and try/finally rethrow it
// without running handlers or finally parts.
void RunContext::slowCheck() {
  budget = kCheckInterval;
  if ((stopFlag && stopFlag->load(std::memory_order_relaxed)) ||
      (hasDeadline && std::chrono::steady_clock::now() >= deadline)) {
    ScriptError e;
    e.className = "EScriptTimeout";
    e.message = "Script stopped: time limit exceeded";
    e.catchable = false;
    throw e;
  }
}

// Uncatchable for the same reason as the timeout: no script handler or finally part runs for it.
void RunContext::stackOverflow() {
  ScriptError e;
  e.className = "EStackOverflow";
  e.message = "Stack overflow";
  e.catchable = false;
  throw e;
}

void RunContext::tooManyObjects() { throwRuntime("EOutOfMemory", "Out of memory: too many objects"); }

// Both a nil object and a freed one raise EAccessViolation. The object is returned so calls can be
// chained.
ScriptObject* RunContext::checkObject(ScriptObject* o) {
  if (!o) throwRuntime("EAccessViolation", "Access violation: nil object");
  if (o->freed) throwRuntime("EAccessViolation", "Access violation: object was freed");
  return o;
}

// Both bounds are evaluated once, before the first pass. The loop stops by comparing k with last
// after the body rather than in the loop condition, so k never steps past last and cannot overflow
// at the ends of int64. For example, 1 to 3 runs k = 1, 2, 3 and leaves 3 in the counter.
Flow ForStmt::exec(RunContext& c) {
  const int64_t first = from->i(c);
  const int64_t last = to->i(c);
  // An empty range, such as 5 to 1 without down, returns before the counter variable is even
  // touched.
  if (down ? first < last : first > last) return Flow::Normal;
  Value* counter = var->ref(c);
  for (int64_t k = first;; down ? --k : ++k) {
    // The counter is set from k on every pass, so a body that writes to the counter changes
    // neither the count nor the next value.
    counter->i = k;
    if (body) {
      Flow f = runStmt(body, c);
      if (f == Flow::Break) break;
      // Exit goes straight to the caller; any other flow from the body moves on to the next value.
      if (f == Flow::Exit) return f;
    }
    if (k == last) break;
    // The tick comes only between passes; the last pass returns without one.
    c.tick();
  }
  return Flow::Normal;
}

Flow ForInStmt::exec(RunContext& c) {
  const Value all = collection->v(c);  // the collection as it was when the loop began
  Flow result = Flow::Normal;
  // One pass of the loop: stores the item in the loop variable, tells the variable it was written,
  // runs the body and ticks. It records Exit for the caller and returns false to stop the loop on
  // Break or Exit.
  auto step = [&](auto assign) -> bool {
    assign(*var->ref(c));
    var->afterWrite(c);
    const Flow f = runStmt(body, c);
    c.tick();
    if (f == Flow::Exit) result = f;
    return f != Flow::Break && f != Flow::Exit;
  };
  switch (over) {
    case Over::Array:
      // By index, element by element: the body may make the array store whole values
      // (by passing an element as a `var` argument).
      if (!all.agg) break;
      // all holds the aggregate, which keeps it alive even if the body replaces the variable. The
      // size is read again on every pass, and element() reads compact and full storage alike.
      for (size_t k = 0; k < all.agg->size(); ++k) {
        const Value item = all.agg->element(k);
        if (!step([&](Value& v) { assignValue(element, v, item, &c); })) break;
      }
      break;
    case Over::ConstItems:  // an array of const: each item as a TVarRec
      if (!all.agg) break;
      for (size_t k = 0; k < all.agg->items.size(); ++k) {
        // Each item is passed as the record that varRecOf builds from it.
        const Value item = varRecOf(c, all.agg->items[k]);
        if (!step([&](Value& v) { assignValue(element, v, item, &c); })) break;
      }
      break;
    case Over::Text:
      // Walks the text as it was when the loop began, giving each UTF-16 unit's code.
      for (QChar ch : all.s)
        if (!step([&](Value& v) { v.i = ch.unicode(); })) break;
      break;
    case Over::Set:
      if (!all.agg) break;
      // Members are visited in ascending order, from 0 to 255.
      for (int k = 0; k < 256; ++k)
        if (all.agg->bits.test(static_cast<size_t>(k)) && !step([&](Value& v) { v.i = k; })) break;
      break;
    case Over::Lines: {
      // checkObject raises on a nil or freed object. An object that is not a string list gives no
      // passes. The lines are copied, so the body may change the list without affecting the loop.
      auto* list = dynamic_cast<StringListObject*>(c.checkObject(all.obj));
      const QStringList lines = list ? list->items : QStringList();
      for (const QString& line : lines)
        if (!step([&](Value& v) { v.s = line; })) break;
      break;
    }
  }
  return result;
}

// Branches are tried in order and the first match wins. Integer ranges include both ends, so (3,
// 5) matches 3, 4 and 5. A matching branch with no body returns Normal without running else, and
// else runs only when nothing matches.
Flow CaseStmt::exec(RunContext& c) {
  if (byText) {
    const QString v = selector->s(c);
    for (const Branch& b : branches)
      if (b.texts.contains(v)) return b.body ? runStmt(b.body, c) : Flow::Normal;
  } else {
    const int64_t v = selector->i(c);
    for (const Branch& b : branches)
      for (const auto& r : b.ranges)
        if (v >= r.first && v <= r.second) return b.body ? runStmt(b.body, c) : Flow::Normal;
  }
  return elseS ? runStmt(elseS, c) : Flow::Normal;
}

namespace {

// Gives a caught error its exception object, creating one for run-time errors.
ScriptObject* exceptionObject(RunContext& c, ScriptError& e) {
  // The object is stored in the error, so a later re-raise hands the handler the same object. The
  // class is looked up by the lower-case class name, falling back to the base exception class, and
  // the run adopts the new object.
  if (e.object) return e.object;
  const BuiltinClasses& bc = BuiltinClasses::instance();
  ClassInfo* cls = bc.byName.value(e.className.toLower(), bc.exception);
  auto o = std::make_unique<ExceptionObject>();
  o->cls = cls;
  o->message = e.message;
  e.object = c.adopt(std::move(o));
  return e.object;
}

// Keeps the error being handled on c.handling for the handler's whole run, so a bare raise inside
// it can rethrow that error. The destructor pops it on every way out, including a throw.
struct HandlingGuard {
  RunContext& c;
  HandlingGuard(RunContext& ctx, const ScriptError& e) : c(ctx) { c.handling.push_back(e); }
  ~HandlingGuard() { c.handling.pop_back(); }
};

}  // namespace

// fp and sp are reset to their values at entry before any handler runs, so handler statements
// reach this routine's locals through the right frame.
Flow TryExceptStmt::exec(RunContext& c) {
  Value* savedFp = c.fp;
  Value* savedSp = c.sp;
  try {
    return runStmt(body, c);
  } catch (ScriptError& e) {
    // Uncatchable errors, such as timeouts and stack overflow, pass straight through.
    if (!e.catchable) throw;
    c.fp = savedFp;
    c.sp = savedSp;
    ScriptObject* obj = exceptionObject(c, e);
    for (const Handler& h : handlers) {
      // Handlers are tried in order. The first one with no class, or with a class that the
      // object's class inherits from, runs; a handler for a base class therefore also catches
      // derived ones.
      if (h.cls && !obj->cls->inheritsFrom(h.cls)) continue;
      HandlingGuard guard(c, e);
      if (h.var) h.var->ref(c)->obj = obj;
      return h.body ? runStmt(h.body, c) : Flow::Normal;
    }
    // else runs only when no handler matched the error.
    if (elseS) {
      HandlingGuard guard(c, e);
      return runStmt(elseS, c);
    }
    // The same ScriptError is rethrown, so outer handlers see the object already made for it.
    throw;
  }
}

// The finally part runs after normal completion, and also after a catchable error, which it then
// rethrows. An uncatchable error skips the finally part.
Flow TryFinallyStmt::exec(RunContext& c) {
  Value* savedFp = c.fp;
  Value* savedSp = c.sp;
  Flow f;
  try {
    f = runStmt(body, c);
  } catch (ScriptError& e) {
    if (!e.catchable) throw;
    c.fp = savedFp;
    c.sp = savedSp;
    // If the finally part throws, its error replaces the one being handled.
    runStmt(finallyS, c);
    throw;
  }
  Flow g = runStmt(finallyS, c);
  // A flow other than Normal from the finally part wins: a body Break followed by a Normal finally
  // part gives Break, while an Exit in the finally part gives Exit.
  return g != Flow::Normal ? g : f;
}

Flow RaiseStmt::exec(RunContext& c) {
  if (!object) {
    if (c.handling.empty()) throwRuntime("Exception", "Re-raise outside of an exception handler");
    throw c.handling.back();  // keeps where it was first raised
  }
  // The class name comes from the object's class; only an ExceptionObject carries a message into
  // the error.
  ScriptObject* o = c.checkObject(object->v(c).obj);
  ScriptError e;
  e.object = o;
  e.className = o->cls->name;
  if (auto* x = dynamic_cast<ExceptionObject*>(o)) e.message = x->message;
  throw e;
}

Flow WithStmt::exec(RunContext& c) {
  // The subject goes into a frame slot or a global slot that the body reads: a pointer to the
  // variable when byRef is set, else the object value.
  Value& slotValue = (global ? c.globals : c.fp)[slot];
  std::shared_ptr<Aggregate> hold;  // keeps an array element alive while the body runs
  if (byRef)
    slotValue.ref = subject->refHold(c, hold);
  else
    slotValue.obj = subject->v(c).obj;
  return runStmt(body, c);
}

// The index, then the character, then the target are evaluated, in that order. Indexes start at 1,
// so for "abc" an index of 3 writes s[2], while 0 or 4 raise ERangeError.
Flow StrIndexAssign::exec(RunContext& c) {
  const int64_t k = index->i(c);
  const char16_t ch = static_cast<char16_t>(e->i(c));
  Value* v = target->ref(c);
  if (k < 1 || k > v->s.size()) rangeError(QString::number(k));
  // Copy-on-write text duplicates the whole string on this write, so the full length is charged.
  if (!v->s.isDetached()) c.chargeText(v->s.size());  // writing copies shared text
  v->s[k - 1] = QChar(ch);
  target->afterWrite(c);
  return Flow::Normal;
}

// Steps one character of a string variable in place by step, up or down. The sum is truncated to
// 16 bits, so 0xFFFF stepped up by 1 becomes 0. The value returned is always 0.
int64_t StringCharStep::i(RunContext& c) {
  const int64_t k = index->i(c);
  const int64_t step = by->i(c);
  Value* v = base->ref(c);
  if (k < 1 || k > v->s.size()) rangeError(QString::number(k));
  if (!v->s.isDetached()) c.chargeText(v->s.size());  // writing copies shared text
  v->s[k - 1] = QChar(static_cast<char16_t>(v->s[k - 1].unicode() + (down ? -step : step)));
  base->afterWrite(c);
  return 0;
}

// An assignable base is read in place without copying the string; any other base is evaluated into
// a temporary string. Indexes start at 1 in both cases.
int64_t StringIndex::i(RunContext& c) {
  const int64_t k = index->i(c);
  if (base->assignable()) {
    const QString& s = base->ref(c)->s;
    if (k < 1 || k > s.size()) rangeError(QString::number(k));
    return s[k - 1].unicode();
  }
  const QString s = base->s(c);
  if (k < 1 || k > s.size()) rangeError(QString::number(k));
  return s[k - 1].unicode();
}

namespace {
// Restores the caller's fp, sp and frame byte count on every way out of a call, including a throw.
struct FrameGuard {
  RunContext& c;
  Value* fp;
  Value* sp;
  int64_t frameBytes;
  explicit FrameGuard(RunContext& ctx) : c(ctx), fp(ctx.fp), sp(ctx.sp), frameBytes(ctx.frameBytes) {}
  ~FrameGuard() {
    c.fp = fp;
    c.sp = sp;
    c.frameBytes = frameBytes;
  }
};
}  // namespace

// Opens a frame for `r` at c.sp, lets `fill` put the arguments into it (evaluated with the
// caller's frame still current), runs the body and leaves the result in *c.sp.
template <class Fill>
void runScriptRoutine(RunContext& c, Routine* r, Value* link, Fill fill) {
  // The tick counts the call against the time budget; checkNativeStack guards the host's own
  // stack.
  c.tick();
  c.checkNativeStack();
  Value* base = c.sp;
  // The stack guard counts frames by their slots and by what their locals hold, so deep
  // recursion with large local arrays ends long before the memory budget.
  if (c.stackEnd - base < r->frameSize + 1 || c.frameBytes + r->frameBytes > c.frameByteLimit) c.stackOverflow();
  FrameGuard guard(c);
  c.frameBytes += r->frameBytes;
  // sp moves past the new frame before the arguments are evaluated, so calls made inside argument
  // expressions open their frames above it.
  c.sp = base + r->frameSize;
  // fp still points at the caller's frame here, so argument expressions read the caller's
  // variables.
  fill(base);
  for (const auto& local : r->locals) initValue(local.second, base[local.first], &c);
  // Locals are first set to their types' initial values, then the ones with declared initial
  // values are assigned those.
  for (const auto& init : r->localInits) assignValue(init.type, base[init.slot], init.value, &c);
  // The link slot points at the enclosing routine's frame, through which a nested routine reaches
  // its outer variables.
  if (r->linkSlot >= 0) base[r->linkSlot].ref = link;
  c.fp = base;
  runStmt(r->body, c);
  // The body's statements have let go of their temporaries; the result is now one of the
  // caller's.
  if (const qsizetype n = base[0].s.capacity()) c.memory.transient += textBytes(n);
  // The guard restores fp and sp; the result stays in base[0] == c.sp for the caller.
}

// A call of a plain routine: arguments straight into their slots, locals set to zero.
void invokePlain(RunContext& c, Routine* r, Value* link, const std::vector<Expr*>& args) {
  // The same stack checks as runScriptRoutine apply. Each argument goes straight into slot k + 1,
  // as a float or as an integer wrapped by its parameter's wrap. Locals only get i = 0, without
  // initValue's per-type setup.
  c.tick();
  c.checkNativeStack();
  Value* base = c.sp;
  if (c.stackEnd - base < r->frameSize + 1 || c.frameBytes + r->frameBytes > c.frameByteLimit) c.stackOverflow();
  FrameGuard guard(c);
  c.frameBytes += r->frameBytes;
  c.sp = base + r->frameSize;
  const Routine::PlainParam* param = r->plainParams.data();
  for (size_t k = 0; k < args.size(); ++k) {
    if (param[k].isFloat)
      base[k + 1].f = args[k]->f(c);
    else
      base[k + 1].i = param[k].wrap(args[k]->i(c));
  }
  for (const auto& local : r->locals) base[local.first].i = 0;
  if (r->linkSlot >= 0) base[r->linkSlot].ref = link;
  c.fp = base;
  runStmt(r->body, c);
}

namespace {
// Evaluates `args` into the frame at `base` for the parameters of `r` from `first` on.
inline void fillArgs(RunContext& c, Routine* r, Value* base, const std::vector<Expr*>& args, size_t first,
                     std::vector<std::shared_ptr<Aggregate>>& holds) {
  // Slot 0 holds the result, so argument k goes to slot k + first + 1. For a method, first is 1,
  // and its first argument lands in slot 2, after Self. A var parameter gets a pointer to the
  // variable, and any aggregate holding that variable is kept in holds.
  for (size_t k = 0; k < args.size(); ++k) {
    const ParamInfo& p = r->params[k + first];
    Value& slot = base[k + first + 1];
    if (p.byRef) {
      std::shared_ptr<Aggregate> hold;
      slot.ref = args[k]->refHold(c, hold);
      if (hold) holds.push_back(std::move(hold));
      continue;
    }
    switch (p.type->kind) {
      case TypeKind::Integer:
      case TypeKind::Boolean:
      case TypeKind::Char:
      // Ordinal values are wrapped to the parameter type's width.
      case TypeKind::Enum: slot.i = wrapInteger(p.type, args[k]->i(c)); break;
      case TypeKind::Float: slot.f = args[k]->f(c); break;
      case TypeKind::String: slot.s = args[k]->s(c); break;
      case TypeKind::Class:
      case TypeKind::Pointer:
      case TypeKind::Nil: slot.obj = args[k]->v(c).obj; break;
      // Records, arrays and other kinds are deep-copied, so the callee's writes never reach the
      // caller's value.
      default: assignValue(p.type, slot, args[k]->v(c), &c);
    }
  }
}
}  // namespace

// Plain routines take the fast path. After the call, afterWrite runs on each var argument's
// expression, so it can react to what the routine stored there.
void invokeScript(RunContext& c, Routine* r, Value* link, const std::vector<Expr*>& args) {
  if (r->plain) {
    invokePlain(c, r, link, args);
    return;
  }
  // Arrays and records that hold `var` arguments stay alive for the call, even if the
  // routine resizes or replaces them.
  std::vector<std::shared_ptr<Aggregate>> holds;
  // holds lives until this function returns, which keeps the aggregates alive for the whole call.
  runScriptRoutine(c, r, link, [&](Value* base) { fillArgs(c, r, base, args, 0, holds); });
  for (size_t k = 0; k < args.size(); ++k)
    if (r->params[k].byRef) args[k]->afterWrite(c);
}

// Self goes into slot 1 and the arguments follow, so argument k matches parameter k + 1. A method
// gets no link.
void invokeMethod(RunContext& c, Routine* r, ScriptObject* self, const std::vector<Expr*>& args) {
  std::vector<std::shared_ptr<Aggregate>> holds;
  runScriptRoutine(c, r, nullptr, [&](Value* base) {
    base[1].obj = self;
    fillArgs(c, r, base, args, 1, holds);
  });
  for (size_t k = 0; k < args.size(); ++k)
    if (r->params[k + 1].byRef) args[k]->afterWrite(c);
}

// The link starts at the current frame and follows each slot of linkPath through its ref, one
// enclosing frame per step. The result is left at *c.sp for the caller.
void CallExpr::call(RunContext& c) {
  Value* link = nullptr;
  if (routine->linkSlot >= 0) {
    link = c.fp;
    for (int slot : linkPath) link = link[slot].ref;
  }
  if (routine->plain)
    invokePlain(c, routine, link, args);
  else
    invokeScript(c, routine, link, args);
}

namespace {

// Each argument is tagged with its parameter's declared kind, so the host routine can tell how to
// read it. The result is charged to the run.
Value callHost(RunContext& c, Routine* r, std::vector<Value>& a) {
  for (size_t k = 0; k < a.size(); ++k) a[k].vkind = r->params[k].type->kind;
  return chargeResult(c, r->host(c, a));
}

// Calling a nil procedural value raises EAccessViolation.
Routine* calledRoutine(const Value& v) {
  if (!v.proc) throwRuntime("EAccessViolation", "Access violation: nil procedure called");
  return v.proc;
}

}  // namespace

// A host routine gets the evaluated argument values. A script routine runs with no link, and its
// result is moved out of *c.sp.
Value ProcCallExpr::call(RunContext& c) {
  Routine* r = calledRoutine(callee->v(c));
  if (r->kind == Routine::Kind::Host) {
    std::vector<Value> a(args.size());
    for (size_t k = 0; k < args.size(); ++k) a[k] = args[k]->v(c);
    return callHost(c, r, a);
  }
  invokeScript(c, r, nullptr, args);
  return std::move(*c.sp);
}

// The argument count must match the parameter count exactly. Var parameters point into args, so
// the routine's writes land in the caller's vector. Only host routines and non-nested script
// routines are accepted.
Value callProceduralInOut(RunContext& c, const Value& routine, std::vector<Value>& args) {
  Routine* r = calledRoutine(routine);
  if (args.size() != r->params.size())
    throwRuntime("Exception", QString("Wrong number of arguments for '%1'").arg(r->name));
  if (r->kind == Routine::Kind::Host) return callHost(c, r, args);
  if (r->kind != Routine::Kind::Script || r->linkSlot >= 0) internalError("procedural value of an unsupported routine");
  runScriptRoutine(c, r, nullptr, [&](Value* base) {
    for (size_t k = 0; k < args.size(); ++k) {
      const ParamInfo& p = r->params[k];
      if (p.byRef)
        base[k + 1].ref = &args[k];
      else
        assignValue(p.type, base[k + 1], args[k], &c);
    }
  });
  return std::move(*c.sp);
}

// args is taken by value, so writes to var parameters are discarded when this returns.
Value callProcedural(RunContext& c, const Value& routine, std::vector<Value> args) {
  return callProceduralInOut(c, routine, args);
}

Value HostCallExpr::call(RunContext& c) {
  std::vector<Value> a(args.size());
  for (size_t k = 0; k < args.size(); ++k) a[k] = args[k]->v(c);
  if (!varArgs) return callHost(c, routine, a);
  Value r = callHost(c, routine, a);
  // The variables are reached again after the call: a host routine that shows a dialog may
  // have run event handlers that moved them.
  for (size_t k = 0; k < args.size(); ++k) {
    const ParamInfo& p = routine->params[k];
    if (!p.byRef) continue;
    // Each var argument's variable is written with whatever the host left in its argument value,
    // converted by assignValue to the parameter's type.
    assignValue(p.type, *args[k]->ref(c), a[k], &c);
    args[k]->afterWrite(c);
  }
  return r;
}

// Each entry is one value or a range lo..hi, and set members must lie in 0..255. An out-of-range
// bound raises an error unless the range is empty: [300] raises for 300 and [-1..5] raises for -1,
// but [-5..-10] is accepted and adds nothing.
Value SetBuild::v(RunContext& c) {
  Value r;
  r.agg = newAggregate(&c, 0);
  for (auto& range : ranges) {
    int64_t lo = range.first->i(c);
    int64_t hi = range.second ? range.second->i(c) : lo;
    if (lo < 0 || hi > 255) {
      if (range.second == nullptr || lo <= hi) rangeError(QString::number(lo < 0 ? lo : hi));
    }
    // The loop clamps to 0..255, so an empty range adds nothing.
    for (int64_t k = std::max<int64_t>(lo, 0); k <= std::min<int64_t>(hi, 255); ++k)
      r.agg->bits.set(static_cast<size_t>(k));
  }
  return r;
}

Value SetBinary::v(RunContext& c) {
  // Comparisons give a Boolean and are worked out by i; the other operators build a new set.
  if (op == Op::Eq || op == Op::Ne || op == Op::Le || op == Op::Ge) return Value::ofInt(i(c));
  Value x = a->v(c);
  Value y = b->v(c);
  // An operand without an aggregate counts as the empty set.
  std::bitset<256> bx = x.agg ? x.agg->bits : std::bitset<256>();
  std::bitset<256> by = y.agg ? y.agg->bits : std::bitset<256>();
  Value r;
  r.agg = newAggregate(&c, 0);
  switch (op) {
    case Op::Add: r.agg->bits = bx | by; break;
    case Op::Sub: r.agg->bits = bx & ~by; break;
    // Every operator other than Add and Sub gives the intersection.
    default: r.agg->bits = bx & by;
  }
  return r;
}

int64_t SetBinary::i(RunContext& c) {
  Value x = a->v(c);
  Value y = b->v(c);
  std::bitset<256> bx = x.agg ? x.agg->bits : std::bitset<256>();
  std::bitset<256> by = y.agg ? y.agg->bits : std::bitset<256>();
  switch (op) {
    case Op::Eq: return bx == by;
    case Op::Ne: return bx != by;
    // Le holds when x has no member outside y: {1} <= {1, 2} is true. The default case, Ge, is the
    // reverse test.
    case Op::Le: return (bx & ~by).none();
    default: return (by & ~bx).none();
  }
}

// Each item is tagged with its expression's static kind, with enums tagged as Integer. 64-bit
// unsigned values are flagged, so readers can tell them from signed ones.
Value ArrayOfConstBuild::v(RunContext& c) {
  Value r;
  c.charge(aggregateBytes(static_cast<int64_t>(items.size())));
  r.agg = std::make_shared<Aggregate>();
  r.agg->items.reserve(items.size());
  for (Expr* e : items) {
    Value item = e->v(c);
    item.vkind = e->type->kind;
    if (item.vkind == TypeKind::Enum) item.vkind = TypeKind::Integer;
    item.vunsigned = e->type->bits == 64 && e->type->isUnsigned;
    r.agg->items.push_back(std::move(item));
  }
  return r;
}

Value ConstructExpr::v(RunContext& c) {
  Value a[kMaxBuiltinArgs];
  for (size_t k = 0; k < args.size(); ++k) a[k] = args[k]->v(c);
  return Value::ofObject(member->constructor(c, cls, a));
}

Value PointerToObjectExpr::v(RunContext& c) {
  // nil converts to an empty Value. Any other pointer must still be among the run's objects, or
  // EInvalidCast is raised.
  ScriptObject* p = a->v(c).obj;
  if (!p) return Value();
  // Newer objects are the likelier ones.
  for (auto it = c.objects.rbegin(); it != c.objects.rend(); ++it)
    if (it->get() == p) return Value::ofObject(p);
  throwRuntime("EInvalidCast", "Invalid type cast");
}

Value MethodCallExpr::call(RunContext& c) {
  ScriptObject* o = object->v(c).obj;
  // A nil object is allowed only for members that accept it, and gives an empty result without
  // calling the member.
  if (!o && member->acceptsNil) return Value();  // Free accepts nil
  c.checkObject(o);
  if (untyped) return callWithBuffers(c, o);
  Value a[kMaxBuiltinArgs];
  for (size_t k = 0; k < args.size(); ++k) a[k] = args[k]->v(c);
  return chargeResult(c, member->method(c, o, a));
}

// Each untyped parameter gets a pointer to an UntypedArg that describes the argument's storage,
// carried in the integer of its Value. An argument like s[k] becomes its base string plus the
// character index. holds keeps the aggregates that hold the variables alive during the call, and
// afterwards afterWrite runs on each storage expression.
Value MethodCallExpr::callWithBuffers(RunContext& c, ScriptObject* o) {
  Value a[kMaxBuiltinArgs];
  UntypedArg buffers[kMaxBuiltinArgs];
  std::shared_ptr<Aggregate> holds[kMaxBuiltinArgs];
  for (size_t k = 0; k < args.size(); ++k) {
    if (!member->params[k].untyped) {
      a[k] = args[k]->v(c);
      continue;
    }
    Expr* storage = args[k];
    if (auto* si = dynamic_cast<StringIndex*>(storage)) {
      storage = si->base;
      buffers[k].charIndex = si->index->i(c);
    }
    buffers[k].storage = storage->refHold(c, holds[k]);
    buffers[k].type = storage->type;
    a[k].i = static_cast<int64_t>(reinterpret_cast<intptr_t>(&buffers[k]));
  }
  Value r = member->method(c, o, a);
  for (size_t k = 0; k < args.size(); ++k)
    if (member->params[k].untyped) {
      auto* si = dynamic_cast<StringIndex*>(args[k]);
      (si ? si->base : args[k])->afterWrite(c);
    }
  return chargeResult(c, std::move(r));
}

Value PropertyExpr::get(RunContext& c) {
  // The object is evaluated and checked first, then up to two index values, which are passed to
  // the getter.
  ScriptObject* o = c.checkObject(object->v(c).obj);
  if (index) {
    Value idx[2];
    idx[0] = index->v(c);
    if (index2) idx[1] = index2->v(c);
    return chargeResult(c, member->getter(c, o, idx));
  }
  return chargeResult(c, member->getter(c, o, nullptr));
}

Flow PropertySet::exec(RunContext& c) {
  // The object is evaluated first, then the value, then any indexes, and the setter gets all of
  // them.
  ScriptObject* o = c.checkObject(property->object->v(c).obj);
  Value v = value->v(c);
  if (property->index) {
    Value idx[2];
    idx[0] = property->index->v(c);
    if (property->index2) idx[1] = property->index2->v(c);
    property->member->setter(c, o, idx, v);
  } else {
    property->member->setter(c, o, nullptr, v);
  }
  return Flow::Normal;
}

}  // namespace zorva::scripting
