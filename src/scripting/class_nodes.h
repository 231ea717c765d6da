#pragma once
// Expression nodes for objects: construction, method calls, properties, casts.

#include "scripting/nodes.h"

namespace zorva::scripting {

struct ConstructExpr : Expr {
  ClassInfo* cls = nullptr;
  const Member* member = nullptr;
  std::vector<Expr*> args;
  Value v(RunContext& c) override;
  bool isCall() const override { return true; }
};

struct MethodCallExpr : ValueCallExpr<MethodCallExpr> {
  Expr* object = nullptr;
  const Member* member = nullptr;
  std::vector<Expr*> args;
  bool untyped = false;  // some argument is an untyped buffer (TStream.Read)
  Value call(RunContext& c);
  Value callWithBuffers(RunContext& c, ScriptObject* o);
};

struct PropertyExpr : Expr {
  Expr* object = nullptr;
  const Member* member = nullptr;
  Expr* index = nullptr;
  Expr* index2 = nullptr;  // a second index; the accessors then get both, in order
  Value get(RunContext& c);
  int64_t i(RunContext& c) override { return get(c).i; }
  double f(RunContext& c) override {
    Value r = get(c);
    return type->kind == TypeKind::Float ? r.f : static_cast<double>(r.i);
  }
  QString s(RunContext& c) override {
    if (type->kind == TypeKind::Char) return Expr::s(c);
    return get(c).s;
  }
  Value v(RunContext& c) override { return get(c); }
};

struct PropertySet : Stmt {
  PropertyExpr* property = nullptr;
  Expr* value = nullptr;
  Flow exec(RunContext& c) override;
};

// A cast between ordinal types, or between classes: the value passes unchanged, except that
// a cast to an integer or Boolean type keeps the bits its storage holds (Boolean(256) is
// False, as its byte is 0).
struct RetypeExpr : Expr {
  Expr* a = nullptr;
  int64_t i(RunContext& c) override {
    const int64_t v = a->i(c);
    if (type->kind == TypeKind::Boolean && type->bits < 64)
      return static_cast<int64_t>(static_cast<uint64_t>(v) & ((uint64_t{1} << type->bits) - 1));
    return wrapInteger(type, v);
  }
  Value v(RunContext& c) override {
    if (type->isOrdinal()) return Value::ofInt(i(c));
    return a->v(c);
  }
};

// A static array as the value of an open array parameter: a copy of its elements (the
// routine may change its copy, as with any value parameter).
struct StaticToOpenArray : Expr {
  Expr* a = nullptr;
  Value v(RunContext& c) override {
    Value src = a->v(c);
    Value r;
    assignValue(a->type, r, src, &c);
    return r;
  }
};

// `TClass(p)` of a pointer: nil, or an object of this run (else EInvalidCast), so an integer
// made into a pointer never reaches an object's methods.
struct PointerToObjectExpr : Expr {
  Expr* a = nullptr;
  Value v(RunContext& c) override;
};

// A type name used as an argument (High(Integer), Low(TColor)).
struct TypeRefExpr : Expr {};

// `[a, b..c]` before the compiler knows whether it is a set or an array of const.
struct BracketExpr : Expr {
  std::vector<std::pair<Expr*, Expr*>> items;
};

// `obj is TClass`: false for nil.
struct IsExpr : Expr {
  Expr* a = nullptr;
  ClassInfo* cls = nullptr;
  int64_t i(RunContext& c) override {
    ScriptObject* o = a->v(c).obj;
    return o && !o->freed && o->cls->inheritsFrom(cls);
  }
};

// `obj as TClass`: nil stays nil; an object of another class raises EInvalidCast.
struct AsExpr : Expr {
  Expr* a = nullptr;
  ClassInfo* cls = nullptr;
  Value v(RunContext& c) override {
    ScriptObject* o = a->v(c).obj;
    if (o && !c.checkObject(o)->cls->inheritsFrom(cls)) throwRuntime("EInvalidCast", "Invalid type cast");
    return Value::ofObject(o);
  }
};

}  // namespace zorva::scripting
