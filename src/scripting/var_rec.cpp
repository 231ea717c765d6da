/*
 * Makes the items of an `array of const` readable as Free Pascal TVarRec records. registerVarRec
 * declares the record type, with seventeen fields, and the nineteen vt* constants, and stores the
 * type in gVarRec for varRecType. varRecOf builds a fresh record from one item: it picks a VType
 * from the item's kind and fills every field that kind can be read through. ConstArrayItem::v
 * evaluates the array and the index, checks the range, and converts only the chosen item on each
 * read.
 */
#include "scripting/var_rec.h"

#include "scripting/class_builder.h"
#include "scripting/run_context.h"

namespace zorva::scripting {

namespace {

// Free Pascal's VType values.
enum VType : int64_t {
  vtInteger = 0, vtBoolean = 1, vtChar = 2, vtExtended = 3, vtString = 4, vtPointer = 5, vtPChar = 6, vtObject = 7,
  vtClass = 8, vtWideChar = 9, vtPWideChar = 10, vtAnsiString = 11, vtCurrency = 12, vtVariant = 13,
  vtInterface = 14, vtWideString = 15, vtInt64 = 16, vtQWord = 17, vtUnicodeString = 18
};

// The fields, in declaration order. The pointer fields of Free Pascal's record hold the value
// itself here (`VExtended^` reads it, as `^` after a field is accepted and changes nothing).
enum VarRecField {
  fVType, fVInteger, fVBoolean, fVChar, fVWideChar, fVExtended, fVCurrency, fVInt64, fVQWord, fVObject, fVPointer,
  fVString, fVAnsiString, fVUnicodeString, fVWideString, fVPChar, fVPWideChar, kFieldCount
};

// Stays null until registerVarRec runs, so varRecType returns null before the built-in classes are
// made.
Type* gVarRec = nullptr;

}  // namespace

Type* varRecType() { return gVarRec; }

void registerVarRec(ClassBuilder& b) {
  const BuiltinTypes& bt = BuiltinTypes::instance();
  Type* rec = b.type(TypeKind::Record, "TVarRec");
  gVarRec = rec;
  Type* object = b.classes().tobject->type;
  // The order must match VarRecField, because varRecOf indexes the aggregate by those enumerators
  // and sizes it with kFieldCount (17).
  rec->fields = {{"vtype", bt.integer},       {"vinteger", bt.integer},    {"vboolean", bt.boolean},
                 {"vchar", bt.chr},           {"vwidechar", bt.chr},       {"vextended", bt.flt},
                 {"vcurrency", bt.flt},       {"vint64", bt.int64},        {"vqword", bt.uint64},
                 {"vobject", object},         {"vpointer", bt.pointer},    {"vstring", bt.string},
                 {"vansistring", bt.string},  {"vunicodestring", bt.string}, {"vwidestring", bt.string},
                 {"vpchar", bt.string},       {"vpwidechar", bt.string}};
  // Counts up from 0 in the same order as the VType enum, so each constant a script reads equals
  // the value varRecOf stores in VType.
  int64_t k = 0;
  for (const char* name : {"vtInteger", "vtBoolean", "vtChar", "vtExtended", "vtString", "vtPointer", "vtPChar",
                           "vtObject", "vtClass", "vtWideChar", "vtPWideChar", "vtAnsiString", "vtCurrency",
                           "vtVariant", "vtInterface", "vtWideString", "vtInt64", "vtQWord", "vtUnicodeString"})
    b.constant(name, bt.integer, k++);
}

Value varRecOf(RunContext& c, const Value& item) {
  Value r;
  r.agg = newAggregate(&c, kFieldCount);
  auto& f = r.agg->items;
  // Kinds the switch does not name keep vtPointer and only fill VPointer.
  int64_t type = vtPointer;
  switch (item.vkind) {
    case TypeKind::Integer:
      // Free Pascal picks by the expression's type; here the value tells: past 32 bits, 64.
      if (item.vunsigned) {
        type = vtQWord;
      } else if (item.i >= INT32_MIN && item.i <= INT32_MAX) {
        type = vtInteger;
      } else {
        type = vtInt64;
      }
      // VInteger holds only the low 32 bits, so 4294967297 reads back as 1 there, but in full
      // through VInt64 and VQWord.
      f[fVInteger].i = static_cast<int32_t>(item.i);
      f[fVInt64].i = item.i;
      f[fVQWord].i = item.i;
      break;
    case TypeKind::Boolean:
      type = vtBoolean;
      f[fVBoolean].i = item.i;
      f[fVInteger].i = item.i;
      break;
    case TypeKind::Char:
      type = vtChar;
      f[fVChar].i = item.i;
      f[fVWideChar].i = item.i;
      break;
    case TypeKind::Float:
      type = vtExtended;
      f[fVExtended].f = item.f;
      f[fVCurrency].f = item.f;
      break;
    case TypeKind::String:
      type = vtAnsiString;
      for (VarRecField s : {fVString, fVAnsiString, fVUnicodeString, fVWideString, fVPChar, fVPWideChar}) f[s].s = item.s;
      break;
    case TypeKind::Class:
      // A nil object is tagged vtPointer rather than vtObject.
      type = item.obj ? vtObject : vtPointer;
      f[fVObject].obj = item.obj;
      f[fVPointer].obj = item.obj;
      break;
    default:
      f[fVPointer].i = item.i;
      break;
  }
  f[fVType].i = type;
  return r;
}

Value ConstArrayItem::v(RunContext& c) {
  const Value all = base->v(c);
  const int64_t k = index->i(c);
  // A missing aggregate or any index outside 0..size-1 is rejected; with three items, k = 3 raises
  // ERangeError.
  if (!all.agg || k < 0 || k >= static_cast<int64_t>(all.agg->items.size()))
    throwRuntime("ERangeError", "Range check error");
  return varRecOf(c, all.agg->items[static_cast<size_t>(k)]);
}

}  // namespace zorva::scripting
