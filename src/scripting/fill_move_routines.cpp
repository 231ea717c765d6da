// FillChar and Move. Scripts have no raw memory, so both work on what a byte count means
// for the variable: FillChar sets every whole element (or field) the count covers, Move
// copies whole elements between arrays of one element type (or characters between
// strings). Sizes are those SizeOf reports.
#include "scripting/compiler.h"
#include "scripting/operator_nodes.h"
#include "scripting/procedural.h"

namespace zorva::scripting {

// Gives the size in bytes that SizeOf reports, worked out from the type recursively. A static
// array is its element count times its element size, and a record is the plain sum of its fields,
// with no padding. Example: an array[1..3] of a 16-bit integer is 3 * 2 = 6. Kinds not listed
// count as 8.
int64_t storageSize(const Type* t) {
  switch (t->kind) {
    case TypeKind::Integer:
    case TypeKind::Boolean: return t->bits / 8;
    case TypeKind::Char: return 2;
    // An enumeration with a highest value above 255 counts 4 bytes; otherwise it counts 1.
    case TypeKind::Enum: return t->high > 255 ? 4 : 1;
    case TypeKind::Set: return 32;
    case TypeKind::StaticArray: return (t->high - t->low + 1) * storageSize(t->element);
    case TypeKind::Record: {
      int64_t size = 0;
      for (const Field& f : t->fields) size += storageSize(f.type);
      return size;
    }
    default: return 8;
  }
}

namespace {

// Declared ahead because fillElements and fillValue call each other for nested arrays and records.
void fillValue(RunContext& c, const Type* t, Value& v, int64_t& left, int64_t fill);

// Fills the elements of an array from `first` on, while `left` bytes remain.
void fillElements(RunContext& c, const Type* element, Aggregate& a, size_t first, int64_t& left, int64_t fill) {
  // `left` is passed by reference, so one byte budget is used up across all elements and their
  // nested parts. The loop stops at the array's end or when the budget runs out.
  for (size_t k = first; k < a.size() && left > 0; ++k) {
    // A compact aggregate keeps raw integers in `cells`. Such an element is copied into a
    // temporary Value, filled, and written back.
    if (!a.compact) {
      fillValue(c, element, a.items[k], left, fill);
      continue;
    }
    Value v;
    v.i = a.cells[k].i;
    fillValue(c, element, v, left, fill);
    a.cells[k].i = v.i;
  }
}

// Sets the parts of `v` that lie within `left` bytes to the byte `fill`, as filling its
// memory would: an integer gets the byte in each of its bytes, a Char or Boolean the byte.
void fillValue(RunContext& c, const Type* t, Value& v, int64_t& left, int64_t fill) {
  const int64_t size = storageSize(t);
  if (left <= 0) return;
  switch (t->kind) {
    // An array or record takes no bytes itself; only its scalar parts use up `left`.
    case TypeKind::StaticArray:
      fillElements(c, t->element, *v.agg, 0, left, fill);
      return;
    case TypeKind::Record:
      for (size_t k = 0; k < t->fields.size(); ++k) fillValue(c, t->fields[k].type, v.agg->items[k], left, fill);
      return;
    default: break;
  }
  // A scalar that is only partly covered is left unchanged, and `left` drops to 0 so nothing after
  // it changes either. Example: 6 bytes over two 4-byte integers fill the first and leave the
  // second as it was.
  if (left < size) {
    left = 0;
    return;
  }
  left -= size;
  switch (t->kind) {
    case TypeKind::Integer: {
      uint64_t pattern = 0;
      // Repeats the byte once per byte of the type. Example: fill 0x12 over a 4-byte integer gives
      // 0x12121212, which wrapInteger then fits to the type.
      for (int64_t k = 0; k < size; ++k) pattern = (pattern << 8) | static_cast<uint64_t>(fill & 0xFF);
      v.i = wrapInteger(t, static_cast<int64_t>(pattern));
      return;
    }
    case TypeKind::Boolean:
    case TypeKind::Char:
    // These kinds take just the low byte of the fill, even though a Char counts 2 bytes of the
    // budget.
    case TypeKind::Enum: v.i = fill & 0xFF; return;
    case TypeKind::Set:
      // A fill of 0 gives an empty set; any other byte sets every bit.
      if (fill == 0)
        v.agg = newAggregate(&c, 0);
      else
        v.agg->bits.set();
      return;
    default:
      // The remaining kinds (texts, floats, objects and so on) can only be zeroed, which initValue
      // does by resetting them to their default.
      if (fill != 0) throwRuntime("ERangeError", "FillChar can set texts, numbers with a fraction and objects only to 0");
      initValue(t, v, &c);
  }
}

// FillChar on a whole variable, or on an array from one element on.
struct FillCharExpr : Expr {
  Expr* target = nullptr;
  ArrayIndex* element = nullptr;  // FillChar(a[k], ...): from that element on
  Expr* count = nullptr;
  Expr* fill = nullptr;
  bool isCall() const override { return true; }
  Value v(RunContext& c) override {
    int64_t left = count->i(c);
    const int64_t byte = fill->i(c);
    if (element) {
      // A zero-based position, counted from the array's low bound. Example: for array[5..9], a[7]
      // gives first = 2.
      const int64_t first = element->index->i(c) - element->low;
      Value* arr = element->base->ref(c);
      const int64_t n = arr->agg ? static_cast<int64_t>(arr->agg->size()) : 0;
      // The error reports the index as the script wrote it, not the zero-based position.
      if (first < 0 || first >= n) rangeError(QString::number(first + element->low));
      fillElements(c, element->type, *arr->agg, static_cast<size_t>(first), left, byte);
      // The elements changed inside the array's aggregate, so afterWrite is called on the array,
      // not on the element.
      element->base->afterWrite(c);
      return Value();
    }
    fillValue(c, target->type, *target->ref(c), left, byte);
    target->afterWrite(c);
    return Value();
  }
  void run(RunContext& c) override { v(c); }
};

// FillChar(s[k], n, c): n characters of a string from the k-th on.
struct StringFillExpr : Expr {
  Expr* base = nullptr;
  Expr* index = nullptr;
  Expr* count = nullptr;
  Expr* fill = nullptr;
  bool isCall() const override { return true; }
  Value v(RunContext& c) override {
    const int64_t first = index->i(c);
    const int64_t n = count->i(c);
    const char16_t ch = static_cast<char16_t>(fill->i(c) & 0xFF);
    QString& s = base->ref(c)->s;
    // A count of 0 or below returns before the range check, so even an out-of-range index is
    // accepted then.
    if (n <= 0) return Value();
    // Positions are 1-based. Example: a string of length 5 with first 4 and n 3 ends at 6, which
    // is past 5, and the error reports 6.
    if (first < 1 || first + n - 1 > s.size()) rangeError(QString::number(first + n - 1));
    // A shared string is copied on the first write below, so that copy is charged before it
    // happens.
    if (!s.isDetached()) c.chargeText(s.size());
    for (int64_t k = 0; k < n; ++k) s[first - 1 + k] = QChar(ch);
    base->afterWrite(c);
    return Value();
  }
  void run(RunContext& c) override { v(c); }
};

// One side of a Move: an array from one element on, or a string from one character on.
struct MoveSide {
  Expr* base = nullptr;
  Expr* index = nullptr;  // null: from the first element
  int64_t low = 0;
};

struct MoveExpr : Expr {
  MoveSide from;
  MoveSide to;
  Expr* count = nullptr;
  // The byte count is divided by this value, and leftover bytes are dropped. Example: 10 bytes
  // over 4-byte elements move 2 elements.
  int64_t unit = 1;  // bytes per element
  // Set for string to string; unit then stays 1, so one character moves per byte.
  bool text = false;
  bool isCall() const override { return true; }
  Value v(RunContext& c) override {
    const int64_t bytes = count->i(c);
    if (bytes <= 0) return Value();
    const int64_t n = bytes / unit;
    const int64_t src = from.index ? from.index->i(c) - from.low : 0;
    const int64_t dst = to.index ? to.index->i(c) - to.low : 0;
    if (text) {
      // The source is taken by value before the target is fetched, so a Move within one string
      // reads the characters as they were before any write.
      const QString source = from.base->ref(c)->s;
      QString& target = to.base->ref(c)->s;
      if (src < 0 || dst < 0 || src + n > source.size() || dst + n > target.size())
        rangeError(QString::number(src + n));
      // Detaching gives the target its own data, so the writes below cannot change the source
      // copy.
      target.detach();
      for (int64_t k = 0; k < n; ++k) target[dst + k] = source[src + k];
      to.base->afterWrite(c);
      return Value();
    }
    // Copied through a buffer, so overlapping parts of one array move as memmove moves them.
    Value* sourceArr = from.base->ref(c);
    const int64_t sourceSize = sourceArr->agg ? static_cast<int64_t>(sourceArr->agg->size()) : 0;
    if (src < 0 || src + n > sourceSize) rangeError(QString::number(src + n));
    const Type* elem = to.base->type->element;
    // A compact source is first copied into a plain buffer, so an overlapping Move within one
    // array reads the old values.
    if (sourceArr->agg->compact) {
      std::vector<int64_t> moved(static_cast<size_t>(n));
      for (int64_t k = 0; k < n; ++k) moved[static_cast<size_t>(k)] = sourceArr->agg->cells[static_cast<size_t>(src + k)].i;
      Value* targetArr = to.base->ref(c);
      const int64_t targetSize = targetArr->agg ? static_cast<int64_t>(targetArr->agg->size()) : 0;
      if (dst < 0 || dst + n > targetSize) rangeError(QString::number(dst + n));
      Aggregate& target = *targetArr->agg;
      for (int64_t k = 0; k < n; ++k) {
        const size_t at = static_cast<size_t>(dst + k);
        // Source and destination element types may differ while having the same kind and size, so
        // each value is fitted to the destination element type.
        const int64_t bits = wrapInteger(elem, moved[static_cast<size_t>(k)]);
        if (target.compact)
          target.cells[at].i = bits;
        else
          target.items[at].i = bits;
      }
      to.base->afterWrite(c);
      return Value();
    }
    // The Values to move are copied out before any write, which keeps overlapping moves correct.
    std::vector<Value> moved(sourceArr->agg->items.begin() + src, sourceArr->agg->items.begin() + src + n);
    Value* targetArr = to.base->ref(c);
    const int64_t targetSize = targetArr->agg ? static_cast<int64_t>(targetArr->agg->size()) : 0;
    if (dst < 0 || dst + n > targetSize) rangeError(QString::number(dst + n));
    targetArr->agg->expand(&c);
    // Each element is stored with assignValue, using the destination element type.
    for (int64_t k = 0; k < n; ++k) assignValue(elem, targetArr->agg->items[static_cast<size_t>(dst + k)], moved[k], &c);
    to.base->afterWrite(c);
    return Value();
  }
  void run(RunContext& c) override { v(c); }
};

}  // namespace

// Checks the argument count, then builds a StringFillExpr, a FillCharExpr or a MoveExpr from how
// the arguments are written.
Expr* Compiler::compileFillOrMove(const QString& name, std::vector<Expr*>& args, const Token& t) {
  const BuiltinTypes& bt = BuiltinTypes::instance();
  if (args.size() != 3) error(QString("Wrong number of arguments for '%1'").arg(t.spelling), t);
  if (name == "fillchar") {
    Expr* target = args[0];
    // FillChar(s[k], ...) is the only string form; a whole string is rejected further down.
    if (auto* si = dynamic_cast<StringIndex*>(target)) {
      if (!si->base->assignable()) error("Variable expected", t);
      if (!args[2]->type->isOrdinal()) error("FillChar fills with a byte, a Char or a Boolean", t);
      StringFillExpr* n = program_->expr<StringFillExpr>(t.line, t.column, bt.voidType);
      n->base = si->base;
      n->index = si->index;
      n->count = coerce(args[1], bt.int64, t);
      n->fill = args[2];
      return n;
    }
    if (!target->assignable()) error("Variable expected", t);
    FillCharExpr* n = program_->expr<FillCharExpr>(t.line, t.column, bt.voidType);
    n->target = target;
    // Non-null only when the first argument is an array element; the fill then starts at that
    // element instead of at the whole variable.
    n->element = dynamic_cast<ArrayIndex*>(target);
    n->count = coerce(args[1], bt.int64, t);
    if (!args[2]->type->isOrdinal()) error("FillChar fills with a byte, a Char or a Boolean", t);
    n->fill = args[2];
    const TypeKind k = target->type->kind;
    if (k == TypeKind::String || k == TypeKind::DynArray || k == TypeKind::Class || k == TypeKind::Procedural)
      error("FillChar works on arrays, records and simple variables; for a string use StringOfChar", t);
    return n;
  }
  // Move(source, dest, count)
  auto side = [&](Expr* e) {
    // Splits an argument into its base variable, its index and its low bound. A string index has a
    // low bound of 1. A whole variable has no index, so it starts at offset 0.
    MoveSide s;
    if (auto* ai = dynamic_cast<ArrayIndex*>(e)) {
      s.base = ai->base;
      s.index = ai->index;
      s.low = ai->low;
    } else if (auto* si = dynamic_cast<StringIndex*>(e)) {
      s.base = si->base;
      s.index = si->index;
      s.low = 1;
    } else {
      s.base = e;
      s.low = e->type->kind == TypeKind::StaticArray ? e->type->low : 0;
    }
    if (!s.base->assignable()) error("Variable expected", t);
    return s;
  };
  MoveExpr* m = program_->expr<MoveExpr>(t.line, t.column, bt.voidType);
  m->from = side(args[0]);
  m->to = side(args[1]);
  m->count = coerce(args[2], bt.int64, t);
  const Type* a = m->from.base->type;
  const Type* b = m->to.base->type;
  const bool arrays = (a->kind == TypeKind::StaticArray || a->kind == TypeKind::DynArray) &&
                      (b->kind == TypeKind::StaticArray || b->kind == TypeKind::DynArray);
  if (a->kind == TypeKind::String && b->kind == TypeKind::String) {
    m->text = true;  // characters, one per count
  } else if (arrays && (a->element == b->element ||
                        (a->element->kind == b->element->kind && storageSize(a->element) == storageSize(b->element) &&
                         a->element->isOrdinal()))) {
    // Kept at 1 or more, because a record with no fields has a size of 0 and would otherwise be a
    // divisor of 0 in MoveExpr.
    m->unit = std::max<int64_t>(1, storageSize(a->element));
  } else {
    error("Move copies between arrays of one element type or between strings", t);
  }
  return m;
}

}  // namespace zorva::scripting
