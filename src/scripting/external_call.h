#pragma once
// Calls of functions in shared libraries (`external 'name@library convention'`) through libffi.

#include "scripting/nodes.h"

namespace zorva::scripting {

struct ExternalCallExpr : Expr {
  Routine* routine = nullptr;
  std::vector<Expr*> args;
  Value call(RunContext& c);
  int64_t i(RunContext& c) override { return call(c).i; }
  double f(RunContext& c) override {
    Value r = call(c);
    return type->kind == TypeKind::Float ? r.f : static_cast<double>(r.i);
  }
  QString s(RunContext& c) override {
    if (type->kind == TypeKind::Char) return Expr::s(c);
    return call(c).s;
  }
  Value v(RunContext& c) override { return call(c); }
  void run(RunContext& c) override { call(c); }
  bool isCall() const override { return true; }
};

}  // namespace zorva::scripting
