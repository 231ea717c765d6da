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
  Value call(RunContext& c);
};

struct PropertyExpr : Expr {
  Expr* object = nullptr;
  const Member* member = nullptr;
  Expr* index = nullptr;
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

// A cast between ordinal types, or between classes: the value passes unchanged.
struct RetypeExpr : Expr {
  Expr* a = nullptr;
  int64_t i(RunContext& c) override { return wrapInteger(type, a->i(c)); }
  Value v(RunContext& c) override {
    if (type->isOrdinal()) return Value::ofInt(i(c));
    return a->v(c);
  }
};

// A type name used as an argument (High(Integer), Low(TColor)).
struct TypeRefExpr : Expr {};

// `[a, b..c]` before the compiler knows whether it is a set or an array of const.
struct BracketExpr : Expr {
  std::vector<std::pair<Expr*, Expr*>> items;
};

}  // namespace zorva::scripting
