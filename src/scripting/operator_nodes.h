#pragma once
// Expression nodes for operators, indexing and field access.

#include "scripting/nodes.h"

#include <cmath>

namespace zorva::scripting {

// ULt..UGe compare as unsigned 64-bit numbers (an operand of type UInt64).
enum class Op { Add, Sub, Mul, Div, IntDiv, Mod, And, Or, Xor, Shl, Shr, Eq, Ne, Lt, Le, Gt, Ge, ULt, ULe, UGt, UGe };

inline bool isUnsigned64(const Type* t) { return t->bits == 64 && t->isUnsigned; }

[[noreturn]] void divisionByZero();
[[noreturn]] void floatDivisionByZero();
[[noreturn]] void rangeError(const QString& what);

// Integer operations, wrapping like two's-complement machine arithmetic.
template <Op op>
inline int64_t applyIntOp(int64_t x, int64_t y, const Type* type) {
  if constexpr (op == Op::Add) return static_cast<int64_t>(static_cast<uint64_t>(x) + static_cast<uint64_t>(y));
  if constexpr (op == Op::Sub) return static_cast<int64_t>(static_cast<uint64_t>(x) - static_cast<uint64_t>(y));
  if constexpr (op == Op::Mul) return static_cast<int64_t>(static_cast<uint64_t>(x) * static_cast<uint64_t>(y));
  if constexpr (op == Op::IntDiv) {
    if (y == 0) divisionByZero();
    if (isUnsigned64(type)) return static_cast<int64_t>(static_cast<uint64_t>(x) / static_cast<uint64_t>(y));
    if (y == -1) return static_cast<int64_t>(0 - static_cast<uint64_t>(x));
    return x / y;
  }
  if constexpr (op == Op::Mod) {
    if (y == 0) divisionByZero();
    if (isUnsigned64(type)) return static_cast<int64_t>(static_cast<uint64_t>(x) % static_cast<uint64_t>(y));
    if (y == -1) return 0;
    return x % y;
  }
  if constexpr (op == Op::And) return x & y;
  if constexpr (op == Op::Or) return x | y;
  if constexpr (op == Op::Xor) return x ^ y;
  if constexpr (op == Op::Shl) {
    if (type->bits <= 32) return static_cast<int32_t>(static_cast<uint32_t>(x) << (y & 31));
    return static_cast<int64_t>(static_cast<uint64_t>(x) << (y & 63));
  }
  if constexpr (op == Op::Shr) {
    if (type->bits <= 32) return static_cast<int64_t>(static_cast<uint32_t>(x) >> (y & 31));
    return static_cast<int64_t>(static_cast<uint64_t>(x) >> (y & 63));
  }
  if constexpr (op == Op::Eq) return x == y;
  if constexpr (op == Op::Ne) return x != y;
  if constexpr (op == Op::Lt) return x < y;
  if constexpr (op == Op::Le) return x <= y;
  if constexpr (op == Op::Gt) return x > y;
  if constexpr (op == Op::Ge) return x >= y;
  if constexpr (op == Op::ULt) return static_cast<uint64_t>(x) < static_cast<uint64_t>(y);
  if constexpr (op == Op::ULe) return static_cast<uint64_t>(x) <= static_cast<uint64_t>(y);
  if constexpr (op == Op::UGt) return static_cast<uint64_t>(x) > static_cast<uint64_t>(y);
  if constexpr (op == Op::UGe) return static_cast<uint64_t>(x) >= static_cast<uint64_t>(y);
  return 0;
}

template <Op op>
struct IntBinary : Expr {
  Expr* a = nullptr;
  Expr* b = nullptr;
  int64_t i(RunContext& c) override {
    const int64_t x = a->i(c);
    return applyIntOp<op>(x, b->i(c), type);
  }
};

// Integer operations with a constant right operand, and with a variable on the left:
// the forms loops and recursion use most (`i mod 7`, `n - 1`, `n < 2`).
template <Op op>
struct IntBinaryConst : Expr {
  Expr* a = nullptr;
  int64_t k = 0;
  int64_t i(RunContext& c) override { return applyIntOp<op>(a->i(c), k, type); }
};

template <Op op, bool global>
struct IntVarConst : Expr {
  int slot = 0;
  int64_t k = 0;
  int64_t i(RunContext& c) override { return applyIntOp<op>((global ? c.globals : c.fp)[slot].i, k, type); }
};

template <Op op>
struct FloatBinary : Expr {
  Expr* a = nullptr;
  Expr* b = nullptr;
  double f(RunContext& c) override {
    double x = a->f(c);
    double y = b->f(c);
    if constexpr (op == Op::Add) return x + y;
    if constexpr (op == Op::Sub) return x - y;
    if constexpr (op == Op::Mul) return x * y;
    if constexpr (op == Op::Div) {
      if (y == 0.0) floatDivisionByZero();
      return x / y;
    }
    return 0;
  }
  Value v(RunContext& c) override { return Value::ofFloat(f(c)); }
};

template <Op op>
struct FloatCompare : Expr {
  Expr* a = nullptr;
  Expr* b = nullptr;
  int64_t i(RunContext& c) override {
    double x = a->f(c);
    double y = b->f(c);
    if constexpr (op == Op::Eq) return x == y;
    if constexpr (op == Op::Ne) return x != y;
    if constexpr (op == Op::Lt) return x < y;
    if constexpr (op == Op::Le) return x <= y;
    if constexpr (op == Op::Gt) return x > y;
    return x >= y;
  }
};

template <Op op>
struct StringCompare : Expr {
  Expr* a = nullptr;
  Expr* b = nullptr;
  int64_t i(RunContext& c) override {
    int r = QString::compare(a->s(c), b->s(c), Qt::CaseSensitive);
    if constexpr (op == Op::Eq) return r == 0;
    if constexpr (op == Op::Ne) return r != 0;
    if constexpr (op == Op::Lt) return r < 0;
    if constexpr (op == Op::Le) return r <= 0;
    if constexpr (op == Op::Gt) return r > 0;
    return r >= 0;
  }
};

struct ObjectCompare : Expr {
  Expr* a = nullptr;
  Expr* b = nullptr;
  bool equal = true;
  int64_t i(RunContext& c) override { return (a->v(c).obj == b->v(c).obj) == equal; }
};

struct BoolAnd : Expr {
  Expr* a = nullptr;
  Expr* b = nullptr;
  int64_t i(RunContext& c) override { return a->i(c) && b->i(c); }
};
struct BoolOr : Expr {
  Expr* a = nullptr;
  Expr* b = nullptr;
  int64_t i(RunContext& c) override { return a->i(c) || b->i(c); }
};
struct BoolXor : Expr {
  Expr* a = nullptr;
  Expr* b = nullptr;
  int64_t i(RunContext& c) override { return (a->i(c) != 0) != (b->i(c) != 0); }
};
struct BoolNot : Expr {
  Expr* a = nullptr;
  int64_t i(RunContext& c) override { return !a->i(c); }
};
struct IntNot : Expr {
  Expr* a = nullptr;
  int64_t i(RunContext& c) override { return wrapInteger(type, ~a->i(c)); }
};
struct IntNeg : Expr {
  Expr* a = nullptr;
  int64_t i(RunContext& c) override { return static_cast<int64_t>(0 - static_cast<uint64_t>(a->i(c))); }
};
struct FloatNeg : Expr {
  Expr* a = nullptr;
  double f(RunContext& c) override { return -a->f(c); }
  Value v(RunContext& c) override { return Value::ofFloat(f(c)); }
};

struct Concat : Expr {
  std::vector<Expr*> parts;
  QString s(RunContext& c) override {
    QString r = parts[0]->s(c);
    for (size_t k = 1; k < parts.size(); ++k) {
      QString next = parts[k]->s(c);
      reserveText(c, r, next.size(), false);
      r.append(next);
    }
    return r;
  }
  Value v(RunContext& c) override { return Value::ofString(s(c)); }
};

// `x in [...]` against a set known when compiling.
struct InConstSet : Expr {
  Expr* a = nullptr;
  std::bitset<256> bits;
  int64_t i(RunContext& c) override {
    int64_t x = a->i(c);
    return x >= 0 && x < 256 && bits.test(static_cast<size_t>(x));
  }
};

struct InSet : Expr {
  Expr* a = nullptr;
  Expr* set = nullptr;
  int64_t i(RunContext& c) override {
    int64_t x = a->i(c);
    Value sv = set->v(c);
    return x >= 0 && x < 256 && sv.agg && sv.agg->bits.test(static_cast<size_t>(x));
  }
};

struct SetBuild : Expr {
  std::vector<std::pair<Expr*, Expr*>> ranges;  // second is null for a single element
  Value v(RunContext& c) override;
};

struct SetBinary : Expr {
  Op op = Op::Add;
  Expr* a = nullptr;
  Expr* b = nullptr;
  Value v(RunContext& c) override;
  int64_t i(RunContext& c) override;  // comparisons
};

struct FieldAccess : Expr {
  Expr* base = nullptr;
  int index = 0;
  const Value& get(RunContext& c, Value& tmp) {
    if (base->assignable()) return base->ref(c)->agg->items[static_cast<size_t>(index)];
    tmp = base->v(c);
    return tmp.agg->items[static_cast<size_t>(index)];
  }
  int64_t i(RunContext& c) override {
    Value t;
    return get(c, t).i;
  }
  double f(RunContext& c) override {
    Value t;
    const Value& v = get(c, t);
    return type->kind == TypeKind::Float ? v.f : static_cast<double>(v.i);
  }
  QString s(RunContext& c) override {
    if (type->kind != TypeKind::String) return Expr::s(c);
    Value t;
    return get(c, t).s;
  }
  Value v(RunContext& c) override {
    Value t;
    return get(c, t);
  }
  Value* ref(RunContext& c) override { return &base->ref(c)->agg->items[static_cast<size_t>(index)]; }
  Value* refHold(RunContext& c, std::shared_ptr<Aggregate>& hold) override {
    Value* record = base->ref(c);
    hold = record->agg;
    return &record->agg->items[static_cast<size_t>(index)];
  }
  bool assignable() const override { return base->assignable(); }
  void afterWrite(RunContext& c) override { base->afterWrite(c); }
};

struct ArrayIndex : Expr {
  Expr* base = nullptr;
  Expr* index = nullptr;
  int64_t low = 0;
  Value* element(Value& arr, int64_t k) {
    int64_t n = arr.agg ? static_cast<int64_t>(arr.agg->items.size()) : 0;
    int64_t at = k - low;
    if (at < 0 || at >= n) rangeError(QString::number(k));
    return &arr.agg->items[static_cast<size_t>(at)];
  }
  Value fetch(RunContext& c) {
    if (base->assignable()) {
      const int64_t k = index->i(c);
      return *element(*base->ref(c), k);
    }
    Value arr = base->v(c);
    return *element(arr, index->i(c));
  }
  // The index is evaluated before the array's address is taken: evaluating it may run
  // script code that resizes the array.
  int64_t i(RunContext& c) override {
    if (base->assignable()) {
      const int64_t k = index->i(c);
      return element(*base->ref(c), k)->i;
    }
    return fetch(c).i;
  }
  double f(RunContext& c) override {
    Value v = fetch(c);
    return type->kind == TypeKind::Float ? v.f : static_cast<double>(v.i);
  }
  QString s(RunContext& c) override {
    if (type->kind != TypeKind::String) return Expr::s(c);
    return fetch(c).s;
  }
  Value v(RunContext& c) override { return fetch(c); }
  Value* ref(RunContext& c) override {
    const int64_t k = index->i(c);
    return element(*base->ref(c), k);
  }
  Value* refHold(RunContext& c, std::shared_ptr<Aggregate>& hold) override {
    const int64_t k = index->i(c);
    Value* arr = base->ref(c);
    Value* at = element(*arr, k);
    hold = arr->agg;
    return at;
  }
  bool assignable() const override { return base->assignable(); }
  void afterWrite(RunContext& c) override { base->afterWrite(c); }
};

struct StringIndex : Expr {
  Expr* base = nullptr;
  Expr* index = nullptr;
  int64_t i(RunContext& c) override;
};

// Inc(s[i]) and Dec(s[i], n): steps one character of a string variable.
struct StringCharStep : Expr {
  Expr* base = nullptr;
  Expr* index = nullptr;
  Expr* by = nullptr;
  bool down = false;
  int64_t i(RunContext& c) override;
  void run(RunContext& c) override { i(c); }
  Value v(RunContext& c) override {
    i(c);
    return Value();
  }
  bool isCall() const override { return true; }
};

// A text cut to the length of the `string[N]` it is stored in.
struct ShortStringCut : Expr {
  Expr* a = nullptr;
  int64_t length = 255;
  QString s(RunContext& c) override {
    QString v = a->s(c);
    if (v.size() > length) v.truncate(length);
    return v;
  }
  Value v(RunContext& c) override { return Value::ofString(s(c)); }
};

struct ArrayOfConstBuild : Expr {
  std::vector<Expr*> items;
  Value v(RunContext& c) override;
};

}  // namespace zorva::scripting
