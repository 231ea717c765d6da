#pragma once
// Classes a script declares (`type TFoo = class(TBase) ... end;`): what the compiler knows
// of them and the nodes that create their objects, read their fields and call their methods.

#include "scripting/class_nodes.h"

#include <QHash>

namespace zorva::scripting {

// A method a script class declares. Its routine takes the object as its first parameter
// (`Self`, slot 1); class methods take none.
struct ScriptMethod {
  enum class Kind { Method, Constructor, Destructor, ClassMethod };
  Kind kind = Kind::Method;
  QString name;  // lower case
  Routine* routine = nullptr;
  int vslot = -1;  // virtual methods: the entry of the class's table
  bool isAbstract = false;
};

struct ScriptProperty {
  QString name;  // lower case
  QString spelling;
  Type* type = nullptr;
  std::vector<ParamInfo> index;  // an array property's index parameters
  int readField = -1;
  const ScriptMethod* reader = nullptr;
  int writeField = -1;
  const ScriptMethod* writer = nullptr;
  bool isDefault = false;
};

struct ScriptClassInfo {
  ClassInfo* info = nullptr;
  ScriptClassInfo* parent = nullptr;  // the script class it derives from, if any
  ClassInfo* importBase = nullptr;    // the nearest engine class among its ancestors
  bool complete = false;              // false while only declared forward
  int line = 0;                       // where it is first declared
  int column = 0;
  std::vector<Field> fields;          // all of them, the ancestors' first
  size_t ownFieldsFrom = 0;           // where this class's own fields start
  std::vector<std::unique_ptr<ScriptMethod>> methods;
  std::vector<ScriptProperty> properties;
  std::vector<Routine*> vtable;  // the routine each virtual method runs for this class
  Routine* destroy = nullptr;    // the destructor `Free` runs (the most derived Destroy)

  int findField(const QString& lowerName) const;
  const ScriptMethod* findMethod(const QString& lowerName) const;  // this class or its script ancestors
  const ScriptProperty* findProperty(const QString& lowerName) const;
  const ScriptProperty* defaultProperty() const;
};

inline ScriptClassInfo* scriptClass(const ClassInfo* cls) { return cls ? cls->script.get() : nullptr; }

// Creates an object of a script class: the engine ancestor's object (its constructor `ctor`,
// with `args`, or the one that needs no arguments), with the class's fields at their
// initial values, charged to the run.
ScriptObject* newScriptInstance(RunContext& c, ClassInfo* cls, const Member* ctor, Value* args);

// `Obj.Field` of a script class's object, or a field named inside a method.
struct ObjectFieldExpr : Expr {
  Expr* object = nullptr;
  int index = 0;
  Value& slot(RunContext& c) {
    ScriptObject* o = c.checkObject(object->v(c).obj);
    // A hard cast may have put an object with fewer fields here.
    if (static_cast<size_t>(index) >= o->fields.size()) throwRuntime("EInvalidCast", "Invalid type cast");
    return o->fields[static_cast<size_t>(index)];
  }
  int64_t i(RunContext& c) override { return slot(c).i; }
  double f(RunContext& c) override {
    const Value& v = slot(c);
    return type->kind == TypeKind::Float ? v.f : toFloat(type, v.i);
  }
  QString s(RunContext& c) override { return type->kind == TypeKind::String ? slot(c).s : Expr::s(c); }
  Value v(RunContext& c) override { return slot(c); }
  Value* ref(RunContext& c) override { return &slot(c); }
  bool assignable() const override { return true; }
};

// A call of a script class's method on an object: the routine the object's class runs for a
// virtual method, else the one named. A destructor called by name frees the object after it.
struct ScriptMethodCallExpr : ValueCallExpr<ScriptMethodCallExpr> {
  Expr* object = nullptr;
  Routine* routine = nullptr;
  int vslot = -1;
  bool destroys = false;
  std::vector<Expr*> args;
  Value call(RunContext& c);
};

// `TFoo.Create(...)`: a new object, then the script constructor (if the class has one) run on it.
struct ScriptConstructExpr : Expr {
  ClassInfo* cls = nullptr;
  Routine* routine = nullptr;           // the script constructor, or null
  const Member* importCtor = nullptr;   // without one: the engine class's constructor
  std::vector<Expr*> args;
  Value v(RunContext& c) override;
  bool isCall() const override { return true; }
};

// `inherited Create(...)` inside a script constructor, reaching an engine class's
// constructor that takes arguments: the engine part of the object takes them.
struct InheritedEngineCtorExpr : Expr {
  Expr* self = nullptr;
  const Member* ctor = nullptr;
  std::vector<Expr*> args;
  Value v(RunContext& c) override;
  bool isCall() const override { return true; }
};

// An inherited call that has nothing to do (TObject's Create and Destroy).
struct NoOpCallExpr : Expr {
  Value v(RunContext&) override { return Value(); }
  bool isCall() const override { return true; }
};

// A property of a script class: reads through `reader`; the compiler turns an assignment
// to it into the writer's field store or method call.
struct ScriptPropertyExpr : Expr {
  Expr* object = nullptr;
  const ScriptProperty* property = nullptr;
  std::vector<Expr*> index;
  Expr* reader = nullptr;  // null for a write-only property
  int64_t i(RunContext& c) override { return reader->i(c); }
  double f(RunContext& c) override { return reader->f(c); }
  QString s(RunContext& c) override { return reader->s(c); }
  Value v(RunContext& c) override { return reader->v(c); }
};

// A record value made a variable for a method call on it (`Mid(a, b).ToText`): the value
// is copied into a slot of the running routine (or a global one) each time it is reached.
struct TempRecordExpr : Expr {
  Expr* source = nullptr;
  int slot = 0;
  bool global = false;
  Value* ref(RunContext& c) override {
    Value v = source->v(c);
    Value& target = (global ? c.globals : c.fp)[slot];
    assignValue(type, target, v, &c);
    return &target;
  }
  Value v(RunContext& c) override { return *ref(c); }
  bool assignable() const override { return true; }
};

}  // namespace zorva::scripting
