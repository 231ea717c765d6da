#pragma once
// The elements of an `array of const` as TVarRec records: `A[k].VType`, `A[k].VInteger`,
// `for V in A` with `V: TVarRec`. The items keep their values; a record is made as one is read.

#include "scripting/nodes.h"

namespace zorva::scripting {

class ClassBuilder;

// TVarRec and the vt* constants.
void registerVarRec(ClassBuilder& b);
// The TVarRec type, once the built-in classes are made.
Type* varRecType();
// An item of an array of const as a TVarRec.
Value varRecOf(RunContext& c, const Value& item);

// `A[k]` of an array of const; reading past its items raises ERangeError.
struct ConstArrayItem : Expr {
  Expr* base = nullptr;
  Expr* index = nullptr;
  Value v(RunContext& c) override;
};

}  // namespace zorva::scripting
