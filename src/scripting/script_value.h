#pragma once
// Run-time values of the Pascal Script engine and the types that describe them.

#include <QString>
#include <QStringList>

#include <bitset>
#include <cstdint>
#include <memory>
#include <vector>

namespace zorva::scripting {

struct ClassInfo;
struct ScriptObject;
struct Aggregate;
struct Routine;

enum class TypeKind {
  Integer,
  Boolean,
  Char,
  String,
  Float,
  Enum,
  Set,
  Record,
  StaticArray,
  DynArray,
  Class,
  Pointer,
  ConstArray,
  Variant,
  Nil,
  Void,
  Procedural  // a routine held in a variable: `procedure(Sender: TObject)`
};

struct Type;

// A record field, or a parameter of a procedural type.
struct Field {
  QString name;
  Type* type = nullptr;
  bool byRef = false;  // a `var`/`out` parameter
};

// One script type. Types live as long as the compiled program that made them.
struct Type {
  TypeKind kind = TypeKind::Void;
  QString name;
  // Integers: storage width in bits (8, 16, 32, 64) and signedness.
  int bits = 32;
  bool isUnsigned = false;
  // Ordinal bounds (enums, subranges, static array index), element type of arrays and sets.
  int64_t low = 0;
  int64_t high = 0;
  Type* element = nullptr;
  Type* indexType = nullptr;
  std::vector<Field> fields;       // records; the parameters of procedural types
  Type* result = nullptr;          // procedural types: the function's result, null for a procedure
  bool openArray = false;          // an `array of T` parameter: takes static arrays too
  QStringList enumNames;           // enumerations
  std::vector<int64_t> enumValues;  // enumerations: the value of each name
  ClassInfo* classInfo = nullptr;  // classes
  // A record's methods by lower-case name; each takes the record by reference as its first
  // parameter (`Self`).
  std::vector<std::pair<QString, Routine*>> methods;

  bool isOrdinal() const {
    return kind == TypeKind::Integer || kind == TypeKind::Boolean || kind == TypeKind::Char || kind == TypeKind::Enum;
  }
  bool isNumeric() const { return kind == TypeKind::Integer || kind == TypeKind::Float; }
  bool isStringLike() const { return kind == TypeKind::String || kind == TypeKind::Char; }
  bool isManaged() const {
    return kind == TypeKind::String || kind == TypeKind::Record || kind == TypeKind::StaticArray ||
           kind == TypeKind::DynArray || kind == TypeKind::Set || kind == TypeKind::Variant ||
           kind == TypeKind::ConstArray;
  }
  int fieldIndex(const QString& fieldName) const;
};

// A value in a variable slot. Ordinals (integers, booleans, chars, enumerations) use `i`,
// floating point values `f`, objects `obj`, variable parameters `ref`; strings keep their text
// in `s`; records, arrays and sets keep their contents in `agg`; a procedural value is the
// routine it refers to (`proc`, null for nil). A variant (an element of an
// `array of const`) carries its kind in `vkind`.
struct Value {
  union {
    int64_t i;
    double f;
    ScriptObject* obj;
    Value* ref;
    Routine* proc;
  };
  QString s;
  std::shared_ptr<Aggregate> agg;
  TypeKind vkind = TypeKind::Void;
  bool vunsigned = false;  // an `array of const` integer of type UInt64

  Value() : i(0) {}
  static Value ofInt(int64_t v) {
    Value r;
    r.i = v;
    return r;
  }
  static Value ofFloat(double v) {
    Value r;
    r.f = v;
    return r;
  }
  static Value ofString(QString v) {
    Value r;
    r.s = std::move(v);
    return r;
  }
  static Value ofObject(ScriptObject* o) {
    Value r;
    r.obj = o;
    return r;
  }
  static Value ofRoutine(Routine* p) {
    Value r;
    r.proc = p;
    return r;
  }
};

// One element of a compact array: arrays whose elements are ordinals or floating point
// numbers keep each element in 8 bytes instead of a whole Value.
union Cell {
  int64_t i;
  double f;
};

struct RunContext;

struct Aggregate {
  std::vector<Value> items;  // record fields or array elements
  std::vector<Cell> cells;   // the elements of a compact array
  bool compact = false;      // the elements are in `cells`, `items` is empty
  std::bitset<256> bits;     // sets

  size_t size() const { return compact ? cells.size() : items.size(); }
  // Element k as a value, whichever way the array stores it.
  Value element(size_t k) const;
  // Stores a compact array's elements as whole values from now on, for callers that need
  // the address of an element (a `var` argument). Charged to `run`.
  void expand(RunContext* run);
};

// Creates the initial value of a variable of `type` (zero, empty text, empty arrays,
// records and static arrays with all their members initialised). What it allocates is
// charged to `run`, when there is one (the compiler has none).
void initValue(const Type* type, Value& v, RunContext* run);
// Copies `src` into `dst` with the assignment semantics of `type`: records, static
// arrays and sets are copied deeply, dynamic arrays are shared.
void assignValue(const Type* type, Value& dst, const Value& src, RunContext* run);
// A new aggregate of `items` values, charged to `run` before it is made.
std::shared_ptr<Aggregate> newAggregate(RunContext* run, size_t items);
// Whether an array of `element` keeps its elements in compact cells.
inline bool compactElement(const Type* element) {
  return element && (element->isOrdinal() || element->kind == TypeKind::Float);
}
// A new array of `n` elements of `element` at their initial values, compact when the
// element type allows it; charged to `run` before it is made.
std::shared_ptr<Aggregate> newArray(RunContext* run, const Type* element, size_t n);
// How integers of one type are cut to their storage, worked out once: the bits kept (64:
// all of them) and whether they read as unsigned. Applying it does what wrapInteger does.
struct IntWrap {
  uint8_t bits = 64;
  bool isUnsigned = false;
  static IntWrap of(const Type* t) {
    IntWrap w;
    if (t->kind == TypeKind::Integer && t->bits < 64) {
      w.bits = static_cast<uint8_t>(t->bits);
      w.isUnsigned = t->isUnsigned;
    }
    return w;
  }
  int64_t operator()(int64_t v) const {
    if (bits == 64) return v;
    const unsigned shift = 64u - bits;
    const uint64_t up = static_cast<uint64_t>(v) << shift;
    return isUnsigned ? static_cast<int64_t>(up >> shift) : static_cast<int64_t>(up) >> shift;
  }
};

// Cuts an integer down to the range of its storage type (two's-complement wrap).
inline int64_t wrapInteger(const Type* t, int64_t v) {
  if (t->kind != TypeKind::Integer) return v;
  switch (t->bits) {
    case 8: return t->isUnsigned ? static_cast<int64_t>(static_cast<uint8_t>(v)) : static_cast<int8_t>(v);
    case 16: return t->isUnsigned ? static_cast<int64_t>(static_cast<uint16_t>(v)) : static_cast<int16_t>(v);
    case 32: return t->isUnsigned ? static_cast<int64_t>(static_cast<uint32_t>(v)) : static_cast<int32_t>(v);
    default: return v;
  }
}

}  // namespace zorva::scripting
