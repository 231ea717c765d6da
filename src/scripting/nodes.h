#pragma once
// The compiled form of a script: a tree of typed nodes whose variables are resolved to
// slots. Each expression node evaluates through the method that fits its type (`i` for
// ordinals, `f` for floating point, `s` for strings, `v` for everything else), so
// integer and string code runs without boxing.

#include "scripting/run_context.h"

#include <functional>
#include <memory>
#include <vector>

namespace zorva::scripting {

struct LibraryGlobal;

[[noreturn]] void internalError(const char* what);
// A one-character text, charged to the run.
QString charText(RunContext& c, int64_t ch);
// Charges the text of a result the routine has just built (texts it shares with storage
// are counted already), for routines whose result size is not known beforehand.
inline Value chargeResult(RunContext& c, Value r) {
  if (r.s.capacity() && r.s.isDetached()) c.chargeText(r.s.capacity());
  return r;
}

// An integer as floating point; UInt64 values past the signed range stay positive.
inline double toFloat(const Type* t, int64_t v) {
  if (t && t->bits == 64 && t->isUnsigned) return static_cast<double>(static_cast<uint64_t>(v));
  return static_cast<double>(v);
}

struct Expr {
  Type* type = nullptr;
  int line = 0;
  int column = 0;
  virtual ~Expr() = default;
  virtual int64_t i(RunContext&) { internalError("ordinal value expected"); }
  virtual double f(RunContext& c) { return toFloat(type, i(c)); }
  virtual QString s(RunContext& c);
  virtual Value v(RunContext& c);
  // Evaluates for side effects only (procedure calls).
  virtual void run(RunContext& c) { v(c); }
  // The storage of an assignable expression, or null.
  virtual Value* ref(RunContext&) { return nullptr; }
  // Like ref(), and also hands out the aggregate that holds the storage (an array or a
  // record), for callers that keep the address while other script code runs.
  virtual Value* refHold(RunContext& c, std::shared_ptr<Aggregate>& hold) {
    (void)hold;
    return ref(c);
  }
  virtual bool assignable() const { return false; }
  // Lets host-bound variables see what was written through ref().
  virtual void afterWrite(RunContext&) {}
  virtual bool isConstant() const { return false; }
  // Calls may stand alone as statements.
  virtual bool isCall() const { return false; }
};

struct Stmt {
  int proc = 0;
  int pos = 0;
  int line = 0;
  int column = 0;
  virtual ~Stmt() = default;
  virtual Flow exec(RunContext& c) = 0;
};

// Runs a statement and stamps a run-time error with the innermost statement's position.
// The temporaries the statement made are gone when it ends.
inline Flow runStmt(Stmt* st, RunContext& c) {
  const int64_t temporaries = c.memory.transient;
  try {
    const Flow f = st->exec(c);
    c.memory.transient = temporaries;
    return f;
  } catch (ScriptError& e) {
    if (!e.positioned) {
      e.positioned = true;
      e.proc = st->proc;
      e.pos = st->pos;
      e.line = st->line;
      e.column = st->column;
    }
    throw;
  }
}

// ---- constants and variables ----------------------------------------------------------

struct ConstExpr : Expr {
  Value value;
  int64_t i(RunContext&) override { return value.i; }
  double f(RunContext& c) override { return type->kind == TypeKind::Float ? value.f : toFloat(type, i(c)); }
  QString s(RunContext& c) override { return type->kind == TypeKind::String ? value.s : Expr::s(c); }
  Value v(RunContext&) override { return value; }
  bool isConstant() const override { return true; }
};

struct LocalVar : Expr {
  int slot = 0;
  int64_t i(RunContext& c) override { return c.fp[slot].i; }
  double f(RunContext& c) override {
    return type->kind == TypeKind::Float ? c.fp[slot].f : toFloat(type, c.fp[slot].i);
  }
  QString s(RunContext& c) override { return type->kind == TypeKind::String ? c.fp[slot].s : Expr::s(c); }
  Value v(RunContext& c) override { return c.fp[slot]; }
  Value* ref(RunContext& c) override { return &c.fp[slot]; }
  bool assignable() const override { return true; }
};

struct GlobalVar : Expr {
  int slot = 0;
  int64_t i(RunContext& c) override { return c.globals[slot].i; }
  double f(RunContext& c) override {
    return type->kind == TypeKind::Float ? c.globals[slot].f : toFloat(type, c.globals[slot].i);
  }
  QString s(RunContext& c) override { return type->kind == TypeKind::String ? c.globals[slot].s : Expr::s(c); }
  Value v(RunContext& c) override { return c.globals[slot]; }
  Value* ref(RunContext& c) override { return &c.globals[slot]; }
  bool assignable() const override { return true; }
};

// A `var` parameter (or a `with` subject): the slot holds the address of the variable.
struct RefVar : Expr {
  int slot = 0;
  bool global = false;
  Value* target(RunContext& c) const { return (global ? c.globals : c.fp)[slot].ref; }
  int64_t i(RunContext& c) override { return target(c)->i; }
  double f(RunContext& c) override {
    return type->kind == TypeKind::Float ? target(c)->f : toFloat(type, target(c)->i);
  }
  QString s(RunContext& c) override { return type->kind == TypeKind::String ? target(c)->s : Expr::s(c); }
  Value v(RunContext& c) override { return *target(c); }
  Value* ref(RunContext& c) override { return target(c); }
  bool assignable() const override { return true; }
};

// A variable of an enclosing routine, read from a nested one: `links` are the slots that
// hold the static links to follow from the running frame out to the frame that owns it.
struct OuterVar : Expr {
  int slot = 0;
  bool byRef = false;  // a `var` parameter of the enclosing routine
  std::vector<int> links;
  Value* target(RunContext& c) const {
    Value* frame = c.fp;
    for (int link : links) frame = frame[link].ref;
    return byRef ? frame[slot].ref : &frame[slot];
  }
  int64_t i(RunContext& c) override { return target(c)->i; }
  double f(RunContext& c) override {
    return type->kind == TypeKind::Float ? target(c)->f : toFloat(type, target(c)->i);
  }
  QString s(RunContext& c) override { return type->kind == TypeKind::String ? target(c)->s : Expr::s(c); }
  Value v(RunContext& c) override { return *target(c); }
  Value* ref(RunContext& c) override { return target(c); }
  bool assignable() const override { return true; }
};

// A host variable bound live to the host's storage through a getter and a setter.
struct LiveVar : Expr {
  std::function<Value()> getter;
  std::function<void(const Value&)> setter;
  Value scratch;
  int64_t i(RunContext&) override { return getter().i; }
  double f(RunContext&) override { return getter().f; }
  QString s(RunContext&) override { return getter().s; }
  Value v(RunContext&) override { return getter(); }
  Value* ref(RunContext&) override {
    scratch = getter();
    return &scratch;
  }
  void afterWrite(RunContext&) override { setter(scratch); }
  bool assignable() const override { return true; }
};

// Conversions the compiler inserts where a value of one type is used as another.
struct IntToFloat : Expr {
  Expr* a = nullptr;
  double f(RunContext& c) override {
    const int64_t v = a->i(c);
    if (a->type->bits == 64 && a->type->isUnsigned) return static_cast<double>(static_cast<uint64_t>(v));
    return static_cast<double>(v);
  }
  Value v(RunContext& c) override { return Value::ofFloat(f(c)); }
};

struct CharToString : Expr {
  Expr* a = nullptr;
  QString s(RunContext& c) override { return charText(c, a->i(c)); }
  Value v(RunContext& c) override { return Value::ofString(s(c)); }
};

// ---- statements -------------------------------------------------------------------------

struct Block : Stmt {
  std::vector<Stmt*> body;
  Flow exec(RunContext& c) override {
    if (body.size() == 1) return runStmt(body[0], c);
    for (Stmt* st : body) {
      Flow f = runStmt(st, c);
      if (f != Flow::Normal) return f;
    }
    return Flow::Normal;
  }
};

// The empty statement, as in `while busy do ;` or `with r do ;`: every place that holds a
// statement holds a node, so nothing downstream meets a null.
struct EmptyStmt : Stmt {
  Flow exec(RunContext&) override { return Flow::Normal; }
};

struct ExprStmt : Stmt {
  Expr* e = nullptr;
  Flow exec(RunContext& c) override {
    e->run(c);
    return Flow::Normal;
  }
};

struct AssignLocalInt : Stmt {
  int slot = 0;
  IntWrap wrap;  // of the variable's type
  Expr* e = nullptr;
  Flow exec(RunContext& c) override {
    c.fp[slot].i = wrap(e->i(c));
    return Flow::Normal;
  }
};

struct AssignGlobalInt : Stmt {
  int slot = 0;
  IntWrap wrap;  // of the variable's type
  Expr* e = nullptr;
  Flow exec(RunContext& c) override {
    c.globals[slot].i = wrap(e->i(c));
    return Flow::Normal;
  }
};

struct AssignOrdinal : Stmt {
  Expr* target = nullptr;
  Expr* e = nullptr;
  Flow exec(RunContext& c) override {
    int64_t v = wrapInteger(target->type, e->i(c));
    target->ref(c)->i = v;
    target->afterWrite(c);
    return Flow::Normal;
  }
};

struct AssignFloat : Stmt {
  Expr* target = nullptr;
  Expr* e = nullptr;
  Flow exec(RunContext& c) override {
    double v = e->f(c);
    target->ref(c)->f = v;
    target->afterWrite(c);
    return Flow::Normal;
  }
};

struct AssignString : Stmt {
  Expr* target = nullptr;
  Expr* e = nullptr;
  Flow exec(RunContext& c) override {
    QString v = e->s(c);
    target->ref(c)->s = std::move(v);
    target->afterWrite(c);
    return Flow::Normal;
  }
};

// Makes room for `extra` more characters at the end of `s`, charging the run for a new
// buffer when one is needed. With `grow` (a variable appended to again and again) a text of
// its own grows by at least half, which keeps repeated appends linear; otherwise, and for
// shared text, the buffer is the size needed.
inline void reserveText(RunContext& c, QString& s, qsizetype extra, bool grow) {
  const qsizetype needed = s.size() + extra;
  qsizetype capacity = needed;
  if (s.isDetached()) {
    if (needed <= s.capacity()) return;
    if (grow) capacity = std::max(needed, s.size() + s.size() / 2);
  }
  c.chargeText(capacity);
  s.reserve(capacity);
}

// `s := s + x`: appends in place instead of building a new string.
struct AppendString : Stmt {
  Expr* target = nullptr;
  std::vector<Expr*> parts;
  Flow exec(RunContext& c) override {
    QString v;
    if (parts.size() == 1) {
      v = parts[0]->s(c);
    } else {
      for (Expr* p : parts) v.append(p->s(c));
    }
    QString& s = target->ref(c)->s;
    reserveText(c, s, v.size(), true);
    s.append(v);
    target->afterWrite(c);
    return Flow::Normal;
  }
};

struct AssignValue : Stmt {
  Expr* target = nullptr;
  Expr* e = nullptr;
  Flow exec(RunContext& c) override {
    Value v = e->v(c);
    assignValue(target->type, *target->ref(c), v, &c);
    target->afterWrite(c);
    return Flow::Normal;
  }
};

struct IfStmt : Stmt {
  Expr* cond = nullptr;
  Stmt* thenS = nullptr;
  Stmt* elseS = nullptr;
  Flow exec(RunContext& c) override {
    if (cond->i(c)) return thenS ? runStmt(thenS, c) : Flow::Normal;
    return elseS ? runStmt(elseS, c) : Flow::Normal;
  }
};

struct WhileStmt : Stmt {
  Expr* cond = nullptr;
  Stmt* body = nullptr;
  Flow exec(RunContext& c) override {
    const int64_t temporaries = c.memory.transient;
    while (cond->i(c)) {
      if (body) {
        Flow f = runStmt(body, c);
        if (f == Flow::Break) break;
        if (f == Flow::Exit) return f;
      }
      c.memory.transient = temporaries;
      c.tick();
    }
    return Flow::Normal;
  }
};

struct RepeatStmt : Stmt {
  Block* body = nullptr;
  Expr* cond = nullptr;
  Flow exec(RunContext& c) override {
    const int64_t temporaries = c.memory.transient;
    for (;;) {
      Flow f = runStmt(body, c);
      if (f == Flow::Break) break;
      if (f == Flow::Exit) return f;
      if (cond->i(c)) break;
      c.memory.transient = temporaries;
      c.tick();
    }
    return Flow::Normal;
  }
};

struct ForStmt : Stmt {
  Expr* var = nullptr;
  Expr* from = nullptr;
  Expr* to = nullptr;
  bool down = false;
  Stmt* body = nullptr;
  Flow exec(RunContext& c) override;
};

struct ForInStmt : Stmt {
  enum class Over { Array, ConstItems, Text, Set, Lines };
  Expr* var = nullptr;
  Expr* collection = nullptr;
  Type* element = nullptr;
  Over over = Over::Array;
  Stmt* body = nullptr;
  Flow exec(RunContext& c) override;
};

struct CaseStmt : Stmt {
  struct Branch {
    std::vector<std::pair<int64_t, int64_t>> ranges;
    QStringList texts;
    Stmt* body = nullptr;
  };
  Expr* selector = nullptr;
  bool byText = false;
  std::vector<Branch> branches;
  Stmt* elseS = nullptr;
  Flow exec(RunContext& c) override;
};

struct TryExceptStmt : Stmt {
  struct Handler {
    ClassInfo* cls = nullptr;  // null: the bare `except` part
    Expr* var = nullptr;       // `on E: ...`
    Stmt* body = nullptr;
  };
  Stmt* body = nullptr;
  std::vector<Handler> handlers;
  bool hasOn = false;
  Stmt* elseS = nullptr;
  Flow exec(RunContext& c) override;
};

struct TryFinallyStmt : Stmt {
  Stmt* body = nullptr;
  Stmt* finallyS = nullptr;
  Flow exec(RunContext& c) override;
};

struct RaiseStmt : Stmt {
  Expr* object = nullptr;  // null: re-raise the exception being handled
  Flow exec(RunContext& c) override;
};

struct FlowStmt : Stmt {
  Flow flow = Flow::Normal;
  Flow exec(RunContext&) override { return flow; }
};

struct WithStmt : Stmt {
  Expr* subject = nullptr;
  int slot = 0;
  bool global = false;
  bool byRef = false;  // records are reached through their address, objects by value
  Stmt* body = nullptr;
  Flow exec(RunContext& c) override;
};

struct StrIndexAssign : Stmt {
  Expr* target = nullptr;
  Expr* index = nullptr;
  Expr* e = nullptr;
  Flow exec(RunContext& c) override;
};

// ---- routines -------------------------------------------------------------------------

struct ParamInfo {
  QString name;
  Type* type = nullptr;
  bool byRef = false;
  bool isConst = false;
};

using HostFn = std::function<Value(RunContext&, std::vector<Value>&)>;

struct ExternalInfo {
  QString function;
  QString library;
  QString convention;
  void* address = nullptr;
  bool resolved = false;
};

struct Routine {
  enum class Kind { Script, Host, External };
  Kind kind = Kind::Script;
  QString name;
  int number = 0;  // script routines count from 1; the main body is 0
  // Nesting: routines of the script are at depth 1; a routine declared inside another is one
  // deeper, and its frame holds the enclosing routine's frame (the static link) in linkSlot.
  Routine* parent = nullptr;
  int depth = 1;
  int linkSlot = -1;
  Type* procType = nullptr;  // the procedural type of `@Routine`, made when first needed
  Type* result = nullptr;
  std::vector<ParamInfo> params;
  int frameSize = 1;                          // slot 0 holds Result
  int64_t frameBytes = 0;                     // the frame's slots and what its locals hold from the start
  std::vector<std::pair<int, Type*>> locals;  // slots to initialise on entry (with Result)
  struct LocalInit {
    int slot = 0;
    Type* type = nullptr;
    Value value;
  };
  std::vector<LocalInit> localInits;  // initialised local variables (`var n: Integer = 5;`)
  Stmt* body = nullptr;
  // Every parameter is an ordinal or a float passed by value, every local (and the result)
  // an ordinal or a float without an initial value: a call fills the frame directly.
  bool plain = false;
  struct PlainParam {
    IntWrap wrap;
    bool isFloat = false;
  };
  std::vector<PlainParam> plainParams;  // for plain routines, what each argument becomes
  bool defined = false;
  // A method of a script class: its class (whose members its body sees) and whether it is a
  // class method (no Self).
  ClassInfo* ownerClass = nullptr;
  bool classMethod = false;
  Type* ownerRecord = nullptr;  // a method of this record type
  int line = 0;
  int column = 0;
  HostFn host;
  std::shared_ptr<ExternalInfo> external;
};

// Calls a script routine: a frame at c.sp, arguments evaluated into it, the body run. The
// result is left in *c.sp. `link` is the static link of a nested routine (else null).
void invokeScript(RunContext& c, Routine* r, Value* link, const std::vector<Expr*>& args);
// The same for a routine marked `plain`.
void invokePlain(RunContext& c, Routine* r, Value* link, const std::vector<Expr*>& args);
// Calls a method of a script class on `self` (its slot 1); `args` are the other arguments.
void invokeMethod(RunContext& c, Routine* r, ScriptObject* self, const std::vector<Expr*>& args);

struct CallExpr : Expr {
  bool isCall() const override { return true; }
  Routine* routine = nullptr;
  std::vector<Expr*> args;
  // A nested routine's static link: the caller's frame, followed out through these slots.
  std::vector<int> linkPath;
  void call(RunContext& c);
  int64_t i(RunContext& c) override {
    call(c);
    return c.sp->i;
  }
  double f(RunContext& c) override {
    call(c);
    return type->kind == TypeKind::Float ? c.sp->f : toFloat(type, c.sp->i);
  }
  QString s(RunContext& c) override {
    call(c);
    if (type->kind == TypeKind::Char) return charText(c, c.sp->i);
    return std::move(c.sp->s);
  }
  Value v(RunContext& c) override {
    call(c);
    return std::move(*c.sp);
  }
  void run(RunContext& c) override { call(c); }
};

// An expression whose value is what one call returns (`Derived::call`), read as
// whichever type the expression has.
template <typename Derived>
struct ValueCallExpr : Expr {
  bool isCall() const override { return true; }
  int64_t i(RunContext& c) override { return self().call(c).i; }
  double f(RunContext& c) override {
    Value r = self().call(c);
    return type->kind == TypeKind::Float ? r.f : toFloat(type, r.i);
  }
  QString s(RunContext& c) override {
    Value r = self().call(c);
    if (type->kind == TypeKind::Char) return charText(c, r.i);
    return std::move(r.s);
  }
  Value v(RunContext& c) override { return self().call(c); }
  void run(RunContext& c) override { self().call(c); }

 private:
  Derived& self() { return static_cast<Derived&>(*this); }
};

// A call through a procedural value (`P(x)`, `Handler(Sender)`).
struct ProcCallExpr : ValueCallExpr<ProcCallExpr> {
  Expr* callee = nullptr;
  std::vector<Expr*> args;
  Value call(RunContext& c);
};

// `@Routine`, or a routine's name where a procedural value is expected.
struct RoutineRef : ConstExpr {};

struct HostCallExpr : ValueCallExpr<HostCallExpr> {
  Routine* routine = nullptr;
  std::vector<Expr*> args;
  bool varArgs = false;  // some parameters are `var`/`out`: what the host leaves in them is stored back
  Value call(RunContext& c);
};

// A standard routine implemented in C++ that takes its arguments by value.
using BuiltinFn = Value (*)(RunContext& c, Value* args);
constexpr size_t kMaxBuiltinArgs = 6;

struct BuiltinExpr : ValueCallExpr<BuiltinExpr> {
  BuiltinFn fn = nullptr;
  std::vector<Expr*> args;
  Value call(RunContext& c) {
    Value a[kMaxBuiltinArgs];
    for (size_t k = 0; k < args.size(); ++k) a[k] = args[k]->v(c);
    return chargeResult(c, fn(c, a));
  }
};

// `X:Width` or `X:Width:Decimals` as Str's first argument; Str takes it apart when compiled.
struct WidthSpecExpr : Expr {
  Expr* value = nullptr;
  Expr* width = nullptr;
  Expr* decimals = nullptr;  // null when not given
  Value v(RunContext& c) override { return value->v(c); }
};

// A standard routine that works on its first argument in place (Inc, Delete, SetLength...).
using RefBuiltinFn = Value (*)(RunContext& c, Expr* target, Value* storage, Value* args);

struct RefBuiltinExpr : Expr {
  bool isCall() const override { return true; }
  RefBuiltinFn fn = nullptr;
  Expr* target = nullptr;
  std::vector<Expr*> args;
  Value call(RunContext& c) {
    Value a[kMaxBuiltinArgs];
    for (size_t k = 0; k < args.size(); ++k) a[k] = args[k]->v(c);
    Value r = fn(c, target, target->ref(c), a);
    target->afterWrite(c);
    return r;
  }
  int64_t i(RunContext& c) override { return call(c).i; }
  Value v(RunContext& c) override { return call(c); }
  void run(RunContext& c) override { call(c); }
};

struct Program {
  std::vector<std::unique_ptr<Expr>> exprs;
  std::vector<std::unique_ptr<Stmt>> stmts;
  std::vector<std::unique_ptr<Type>> types;
  std::vector<std::unique_ptr<Routine>> routines;
  std::vector<std::unique_ptr<ClassInfo>> classes;  // the classes the script declares
  Stmt* main = nullptr;
  int globalCount = 0;
  std::vector<std::pair<int, Type*>> globalInits;
  // Host variables bound by copy: their slots, filled before each run.
  struct CopyBinding {
    QString name;
    int slot = 0;
    Type* type = nullptr;
  };
  std::vector<CopyBinding> copyBindings;
  // Global variables of the class libraries: their slots, made at the start of each run.
  std::vector<std::pair<int, const LibraryGlobal*>> libraryGlobals;
  // Initial values of typed constants and initialised global variables.
  struct ConstInit {
    int slot = 0;
    Type* type = nullptr;
    Value value;
  };
  std::vector<ConstInit> constInits;

  template <class T>
  T* expr(int line, int column, Type* type) {
    auto node = std::make_unique<T>();
    node->line = line;
    node->column = column;
    node->type = type;
    T* raw = node.get();
    exprs.push_back(std::move(node));
    return raw;
  }
  template <class T>
  T* stmt() {
    auto node = std::make_unique<T>();
    T* raw = node.get();
    stmts.push_back(std::move(node));
    return raw;
  }
};

}  // namespace zorva::scripting
