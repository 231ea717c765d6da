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
    // Two operands in 0..2^31-1 divide as 32-bit numbers, which the processor does faster.
    if (((x | y) >> 31) == 0) return static_cast<uint32_t>(x) / static_cast<uint32_t>(y);
    if (isUnsigned64(type)) return static_cast<int64_t>(static_cast<uint64_t>(x) / static_cast<uint64_t>(y));
    if (y == -1) return static_cast<int64_t>(0 - static_cast<uint64_t>(x));
    return x / y;
  }
  if constexpr (op == Op::Mod) {
    if (y == 0) divisionByZero();
    if (((x | y) >> 31) == 0) return static_cast<uint32_t>(x) % static_cast<uint32_t>(y);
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

// Integer operations with a variable on the left (`s + i * 3`), and between two variables
// of one frame (`j + i`, `i * i`). The left variable is read before the right side runs,
// as in IntBinary.
template <Op op, bool global>
struct IntVarExpr : Expr {
  int slot = 0;
  Expr* b = nullptr;
  int64_t i(RunContext& c) override {
    const int64_t x = (global ? c.globals : c.fp)[slot].i;
    return applyIntOp<op>(x, b->i(c), type);
  }
};

template <Op op, bool global>
struct IntVarVar : Expr {
  int slotA = 0;
  int slotB = 0;
  int64_t i(RunContext& c) override {
    const Value* frame = global ? c.globals : c.fp;
    return applyIntOp<op>(frame[slotA].i, frame[slotB].i, type);
  }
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

// An element of an array. Arrays of ordinals and floating point numbers keep their
// elements in compact cells (see Aggregate); ref() hands out such an element through a
// copy in `scratch`, which afterWrite() stores back.
struct ArrayIndex : Expr {
  Expr* base = nullptr;
  Expr* index = nullptr;
  int64_t low = 0;
  // The array is a plain local or global variable in this slot (else -1): reached without
  // a call, and nothing to tell after a write.
  int baseSlot = -1;
  bool baseGlobal = false;
  int indexSlot = -1;  // likewise for the index
  bool indexGlobal = false;
  Value scratch;
  std::shared_ptr<Aggregate> pending;  // the array `scratch` belongs to until afterWrite()
  size_t pendingAt = 0;

  size_t position(const Value& arr, int64_t k) const {
    const int64_t n = arr.agg ? static_cast<int64_t>(arr.agg->size()) : 0;
    const int64_t at = k - low;
    if (at < 0 || at >= n) rangeError(QString::number(k));
    return static_cast<size_t>(at);
  }
  // The element's 8 bytes (an ordinal or a float), however the array stores it.
  static int64_t bitsAt(const Aggregate& a, size_t at) { return a.compact ? a.cells[at].i : a.items[at].i; }
  Value fetch(RunContext& c) {
    if (base->assignable()) {
      const int64_t k = index->i(c);
      const Value& arr = *base->ref(c);
      return arr.agg->element(position(arr, k));
    }
    const Value arr = base->v(c);
    return arr.agg->element(position(arr, index->i(c)));
  }
  // The index is evaluated before the array's address is taken: evaluating it may run
  // script code that resizes the array.
  Value* array(RunContext& c) { return baseSlot >= 0 ? &(baseGlobal ? c.globals : c.fp)[baseSlot] : base->ref(c); }
  int64_t indexValue(RunContext& c) {
    return indexSlot >= 0 ? (indexGlobal ? c.globals : c.fp)[indexSlot].i : index->i(c);
  }
  int64_t ordinal(RunContext& c) {
    if (baseSlot >= 0 || base->assignable()) {
      const int64_t k = indexValue(c);
      const Value& arr = *array(c);
      return bitsAt(*arr.agg, position(arr, k));
    }
    const Value arr = base->v(c);
    return bitsAt(*arr.agg, position(arr, index->i(c)));
  }
  int64_t i(RunContext& c) override { return ordinal(c); }
  double f(RunContext& c) override {
    const int64_t bits = ordinal(c);
    if (type->kind != TypeKind::Float) return static_cast<double>(bits);
    Cell cell;
    cell.i = bits;
    return cell.f;
  }
  QString s(RunContext& c) override {
    if (type->kind != TypeKind::String) return Expr::s(c);
    return fetch(c).s;
  }
  Value v(RunContext& c) override { return fetch(c); }
  Value* ref(RunContext& c) override {
    const int64_t k = index->i(c);
    Value* arr = base->ref(c);
    const size_t at = position(*arr, k);
    if (!arr->agg->compact) return &arr->agg->items[at];
    pending = arr->agg;
    pendingAt = at;
    scratch.i = arr->agg->cells[at].i;
    return &scratch;
  }
  // A reference that outlives other script code (a `var` argument) needs a real address:
  // a compact array stores whole values from then on.
  Value* refHold(RunContext& c, std::shared_ptr<Aggregate>& hold) override {
    const int64_t k = index->i(c);
    Value* arr = base->ref(c);
    const size_t at = position(*arr, k);
    arr->agg->expand(&c);
    hold = arr->agg;
    return &arr->agg->items[at];
  }
  // Stores an ordinal's or a float's 8 bytes into the element (`a[i] := x`).
  void store(RunContext& c, int64_t bits) {
    const int64_t k = indexValue(c);
    Value* arr = array(c);
    const size_t at = position(*arr, k);
    if (arr->agg->compact)
      arr->agg->cells[at].i = bits;
    else
      arr->agg->items[at].i = bits;
    if (baseSlot < 0) base->afterWrite(c);
  }
  bool assignable() const override { return base->assignable(); }
  void afterWrite(RunContext& c) override {
    if (pending) {
      if (pending->compact)
        pending->cells[pendingAt].i = scratch.i;
      else
        pending->items[pendingAt].i = scratch.i;
      pending.reset();
    }
    base->afterWrite(c);
  }
};

// `a[i] := x` for an array of ordinals or floating point numbers: the value goes
// straight into the element, without a reference to it.
struct AssignElement : Stmt {
  ArrayIndex* target = nullptr;
  Expr* e = nullptr;
  Flow exec(RunContext& c) override {
    if (target->type->kind == TypeKind::Float) {
      Cell cell;
      cell.f = e->f(c);
      target->store(c, cell.i);
    } else {
      target->store(c, wrapInteger(target->type, e->i(c)));
    }
    return Flow::Normal;
  }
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
