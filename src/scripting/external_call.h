#pragma once
// Calls of functions in shared libraries (`external 'name@library convention'`) through libffi.

#include "scripting/nodes.h"

namespace zorva::scripting {

struct ExternalCallExpr : ValueCallExpr<ExternalCallExpr> {
  Routine* routine = nullptr;
  std::vector<Expr*> args;
  Value call(RunContext& c);
};

}  // namespace zorva::scripting
