/*
 * Registers the core script classes (TObject, TStrings and TStringList, and the Exception tree)
 * with their native members, defines the ClassInfo lookups and the built-in scalar types, then
 * calls the other class registrars. A script call reaches a native function with the object as
 * self; list() and exc() check the C++ type behind it and raise EInvalidCast otherwise. Most
 * operations that add text to a list charge the RunContext for the new items, before the change or
 * just after it. BuiltinTypes and BuiltinClasses are each built once, on first use, as
 * function-local statics; BuiltinClasses runs registerBuiltinClasses and then runClassLibraries.
 */
#include "scripting/bits_class.h"
#include "scripting/class_builder.h"
#include "scripting/class_library.h"
#include "scripting/collection_classes.h"
#include "scripting/component_classes.h"
#include "scripting/graphics_classes.h"
#include "scripting/graphics_types.h"
#include "scripting/library_routines.h"
#include "scripting/list_classes.h"
#include "scripting/parser_class.h"
#include "scripting/run_context.h"
#include "scripting/stream_classes.h"
#include "scripting/string_list.h"
#include "scripting/text_functions.h"
#include "scripting/var_rec.h"

#include <QFile>

#include <mutex>

namespace zorva::scripting {

namespace {

// dynamic_cast also accepts subclasses of StringListObject, such as a control's synced list.
StringListObject* list(ScriptObject* o) {
  auto* l = dynamic_cast<StringListObject*>(o);
  if (!l) throwRuntime("EInvalidCast", "Invalid class typecast");
  return l;
}
ExceptionObject* exc(ScriptObject* o) {
  auto* e = dynamic_cast<ExceptionObject*>(o);
  if (!e) throwRuntime("EInvalidCast", "Invalid class typecast");
  return e;
}

ScriptObject* construct(RunContext& c, ClassInfo* cls, Value* args) {
  const BuiltinClasses& bc = BuiltinClasses::instance();
  std::unique_ptr<ScriptObject> o;
  // Which C++ object is made depends on the script class's ancestry: TStrings descendants get a
  // list, Exception descendants get an exception that takes args[0] as its message when args are
  // given, and all others a plain object.
  if (cls->inheritsFrom(bc.byName.value("tstrings"))) {
    o = std::make_unique<StringListObject>();
  } else if (cls->inheritsFrom(bc.exception)) {
    auto e = std::make_unique<ExceptionObject>();
    if (args) e->message = args[0].s;
    o = std::move(e);
  } else {
    o = std::make_unique<ScriptObject>();
  }
  o->cls = cls;
  return c.adopt(std::move(o));
}

// Null args means an exception made through the inherited TObject.Create gets an empty message.
ScriptObject* constructPlain(RunContext& c, ClassInfo* cls, Value*) { return construct(c, cls, nullptr); }
ScriptObject* constructMessage(RunContext& c, ClassInfo* cls, Value* args) { return construct(c, cls, args); }
ScriptObject* constructFormat(RunContext& c, ClassInfo* cls, Value* args) {
  std::vector<Value> items;
  // A null aggregate is taken as an empty argument list; the formatted text then becomes the
  // message.
  if (args[1].agg) items = args[1].agg->items;
  Value msg = Value::ofString(formatText(args[0].s, items, &c));
  return construct(c, cls, &msg);
}

Value mFree(RunContext& c, ScriptObject* self, Value*) {
  // Free is registered with acceptsNil below, so calling it on nil does nothing.
  if (self) destroyScriptObject(c, self);
  return Value();
}
Value mClassName(RunContext&, ScriptObject* self, Value*) { return Value::ofString(self->cls->name); }

// A list's items share their texts with the values added, which were charged when they
// were made; adding charges the item itself. Texts a list makes are charged as made.
Value mAdd(RunContext& c, ScriptObject* self, Value* a) {
  c.charge(StringListObject::growthBytes(1, 0));
  return Value::ofInt(list(self)->add(a[0].s));
}
Value mInsert(RunContext& c, ScriptObject* self, Value* a) {
  c.charge(StringListObject::growthBytes(1, 0));
  list(self)->insert(static_cast<int>(a[0].i), a[1].s);
  return Value();
}
Value mDelete(RunContext&, ScriptObject* self, Value* a) {
  list(self)->remove(static_cast<int>(a[0].i));
  return Value();
}
Value mClear(RunContext&, ScriptObject* self, Value*) {
  list(self)->items.clear();
  return Value();
}
Value mIndexOf(RunContext&, ScriptObject* self, Value* a) { return Value::ofInt(list(self)->indexOf(a[0].s)); }
Value mIndexOfName(RunContext&, ScriptObject* self, Value* a) { return Value::ofInt(list(self)->indexOfName(a[0].s)); }
Value mSort(RunContext&, ScriptObject* self, Value*) {
  list(self)->sort();
  return Value();
}
Value mExchange(RunContext&, ScriptObject* self, Value* a) {
  StringListObject* l = list(self);
  // Both indices are checked before the swap, so a bad one raises with the list unchanged.
  int i = static_cast<int>(a[0].i), j = static_cast<int>(a[1].i);
  l->checkIndex(i, static_cast<int>(l->items.size()));
  l->checkIndex(j, static_cast<int>(l->items.size()));
  l->items.swapItemsAt(i, j);
  return Value();
}
// Charges the items `l` gained since it held `before` of them.
void chargeItems(RunContext& c, const StringListObject* l, qsizetype before) {
  int64_t chars = 0;
  // Only the items from `before` on are counted: with before 2 and five items whose new texts have
  // lengths 3, 4 and 0, the charge is growthBytes(3, 7).
  for (qsizetype k = before; k < l->items.size(); ++k) chars += l->items[k].size();
  c.charge(StringListObject::growthBytes(l->items.size() - before, chars));
}
void setItemsText(RunContext& c, StringListObject* l, const QString& text, const QChar* delimiter) {
  if (delimiter)
    l->setDelimitedText(text, *delimiter);
  else
    l->setText(text);
  // Both setters replace every item, so all of them are new and counting starts at 0.
  chargeItems(c, l, 0);
}

Value mLoadFromFile(RunContext& c, ScriptObject* self, Value* a) {
  QFile f(a[0].s);
  if (!f.open(QIODevice::ReadOnly)) throwRuntime("EFOpenError", "Unable to open file \"" + a[0].s + "\"");
  QByteArray bytes;
  if (!f.isSequential()) {
    // The file's bytes and their text are held at once while it loads.
    c.ensureRoom(f.size() + textBytes(f.size()));
    bytes = f.readAll();
  } else {
    // A device or a pipe tells no size (and may never end): it is read a piece at a time,
    // each charged, with room for the buffer to grow.
    constexpr qint64 kPiece = 64 << 10;
    for (;;) {
      // Each piece is charged before it is read, including the final empty read that ends the
      // loop.
      c.charge(2 * kPiece);
      const QByteArray piece = f.read(kPiece);
      if (piece.isEmpty()) break;
      bytes += piece;
    }
    c.ensureRoom(textBytes(bytes.size()));
  }
  // The bytes are decoded in the local 8-bit encoding, the same one SaveToFile writes.
  setItemsText(c, list(self), QString::fromLocal8Bit(bytes), nullptr);
  return Value();
}
Value mSaveToFile(RunContext&, ScriptObject* self, Value* a) {
  QFile f(a[0].s);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throwRuntime("EFCreateError", "Unable to create file \"" + a[0].s + "\"");
  f.write(list(self)->text().toLocal8Bit());
  return Value();
}
Value mAddStrings(RunContext& c, ScriptObject* self, Value* a) {
  StringListObject* src = list(c.checkObject(a[0].obj));
  // The items are copied first, so L.AddStrings(L) adds each item once: three items become six.
  const QStringList copy = src->items;
  c.charge(StringListObject::growthBytes(copy.size(), 0));
  for (const QString& s : copy) list(self)->add(s);
  return Value();
}

Value gCount(RunContext&, ScriptObject* self, const Value*) { return Value::ofInt(list(self)->items.size()); }
Value gStrings(RunContext&, ScriptObject* self, const Value* i) {
  StringListObject* l = list(self);
  l->checkIndex(static_cast<int>(i->i), static_cast<int>(l->items.size()));
  return Value::ofString(l->items[static_cast<int>(i->i)]);
}
void sStrings(RunContext&, ScriptObject* self, const Value* i, const Value& v) {
  StringListObject* l = list(self);
  l->checkIndex(static_cast<int>(i->i), static_cast<int>(l->items.size()));
  // A sorted list refuses assignment by index, which would break its order.
  if (l->sorted) throwRuntime("EStringListError", "Operation not allowed on sorted list");
  l->items[static_cast<int>(i->i)] = v.s;
}
// The list's texts joined take at most this many characters (quoted items double).
void ensureJoinFits(RunContext& c, const StringListObject* l, int64_t perChar) {
  int64_t chars = 0;
  // Each item also counts 3 characters for what joins it to the next; with perChar 2, items "ab"
  // and "c" count 2*2+3 + 2*1+3 = 12.
  for (const QString& s : l->items) chars += perChar * s.size() + 3;
  c.ensureRoom(textBytes(chars));
}
Value gText(RunContext& c, ScriptObject* self, const Value*) {
  ensureJoinFits(c, list(self), 1);
  return Value::ofString(list(self)->text());
}
void sText(RunContext& c, ScriptObject* self, const Value*, const Value& v) {
  setItemsText(c, list(self), v.s, nullptr);
}
Value gCommaText(RunContext& c, ScriptObject* self, const Value*) {
  ensureJoinFits(c, list(self), 2);
  return Value::ofString(list(self)->delimitedText(u','));
}
void sCommaText(RunContext& c, ScriptObject* self, const Value*, const Value& v) {
  const QChar comma = u',';
  setItemsText(c, list(self), v.s, &comma);
}
Value gDelimitedText(RunContext& c, ScriptObject* self, const Value*) {
  ensureJoinFits(c, list(self), 2);
  return Value::ofString(list(self)->delimitedText(list(self)->delimiter));
}
void sDelimitedText(RunContext& c, ScriptObject* self, const Value*, const Value& v) {
  setItemsText(c, list(self), v.s, &list(self)->delimiter);
}
Value gDelimiter(RunContext&, ScriptObject* self, const Value*) {
  return Value::ofInt(list(self)->delimiter.unicode());
}
void sDelimiter(RunContext&, ScriptObject* self, const Value*, const Value& v) {
  list(self)->delimiter = QChar(static_cast<char16_t>(v.i));
}
Value gSorted(RunContext&, ScriptObject* self, const Value*) { return Value::ofInt(list(self)->sorted); }
void sSorted(RunContext&, ScriptObject* self, const Value*, const Value& v) {
  StringListObject* l = list(self);
  // Turning Sorted on sorts the list once; turning it off keeps the current order.
  if (v.i && !l->sorted) l->sort();
  l->sorted = v.i != 0;
}
Value gCaseSensitive(RunContext&, ScriptObject* self, const Value*) { return Value::ofInt(list(self)->caseSensitive); }
void sCaseSensitive(RunContext&, ScriptObject* self, const Value*, const Value& v) {
  StringListObject* l = list(self);
  l->caseSensitive = v.i != 0;
  // Case sensitivity changes the order, so a sorted list is sorted again.
  if (l->sorted) l->sort();
}
Value gValues(RunContext&, ScriptObject* self, const Value* name) {
  return Value::ofString(list(self)->value(name->s));
}
void sValues(RunContext& c, ScriptObject* self, const Value* name, const Value& v) {
  // A whole new "name=value" item is charged whether or not the name already exists: name "a" with
  // value "bc" charges growthBytes(1, 4).
  c.charge(StringListObject::growthBytes(1, name->s.size() + 1 + v.s.size()));
  list(self)->setValue(name->s, v.s);
}
Value gNames(RunContext&, ScriptObject* self, const Value* i) {
  return Value::ofString(list(self)->nameAt(static_cast<int>(i->i)));
}
Value gMessage(RunContext&, ScriptObject* self, const Value*) { return Value::ofString(exc(self)->message); }
void sMessage(RunContext&, ScriptObject* self, const Value*, const Value& v) { exc(self)->message = v.s; }

}  // namespace

// The class's own members are searched before its parents', case-insensitively, and the first
// match wins, so a member hides a parent's member of the same name.
const Member* ClassInfo::find(const QString& memberName) const {
  for (const ClassInfo* c = this; c; c = c->parent)
    for (const Member& m : c->members)
      if (m.name.compare(memberName, Qt::CaseInsensitive) == 0) return &m;
  return nullptr;
}

// Constructors match by name and exact parameter count, so constructors that share a name are told
// apart only by how many arguments they take.
const Member* ClassInfo::findConstructor(const QString& constructorName, size_t argCount) const {
  for (const ClassInfo* c = this; c; c = c->parent)
    for (const Member& m : c->members)
      if (m.kind == Member::Kind::Constructor && m.params.size() == argCount &&
          m.name.compare(constructorName, Qt::CaseInsensitive) == 0)
        return &m;
  return nullptr;
}

// The first default property found, walking from the class up through its parents, is returned.
const Member* ClassInfo::defaultProperty() const {
  for (const ClassInfo* c = this; c; c = c->parent)
    for (const Member& m : c->members)
      if (m.isDefault) return &m;
  return nullptr;
}

bool ClassInfo::inheritsFrom(const ClassInfo* other) const {
  for (const ClassInfo* c = this; c; c = c->parent)
    if (c == other) return true;
  return false;
}

// Unlike the member lookups, field names are compared case-sensitively; a missing name gives -1.
int Type::fieldIndex(const QString& fieldName) const {
  for (size_t k = 0; k < fields.size(); ++k)
    if (fields[k].name == fieldName) return static_cast<int>(k);
  return -1;
}

void throwRuntime(const QString& className, const QString& message) {
  ScriptError e;
  e.className = className;
  e.message = message;
  throw e;
}

const BuiltinTypes& BuiltinTypes::instance() {
  // A function-local static is built once, even with several threads; Types are held by unique_ptr
  // in owned, so the pointers stored in the fields stay valid.
  static const BuiltinTypes types = [] {
    BuiltinTypes t;
    auto make = [&t](TypeKind k, const char* name, int bits = 32, bool isUnsigned = false) {
      t.owned.push_back(std::make_unique<Type>());
      Type* type = t.owned.back().get();
      type->kind = k;
      type->name = name;
      type->bits = bits;
      type->isUnsigned = isUnsigned;
      return type;
    };
    t.integer = make(TypeKind::Integer, "Integer");
    t.cardinal = make(TypeKind::Integer, "Cardinal", 32, true);
    t.int64 = make(TypeKind::Integer, "Int64", 64);
    t.uint64 = make(TypeKind::Integer, "UInt64", 64, true);
    t.byte = make(TypeKind::Integer, "Byte", 8, true);
    t.word = make(TypeKind::Integer, "Word", 16, true);
    t.shortint = make(TypeKind::Integer, "ShortInt", 8);
    t.smallint = make(TypeKind::Integer, "SmallInt", 16);
    t.boolean = make(TypeKind::Boolean, "Boolean", 8);
    // high is the largest value of the type: 1 for Boolean, 0xFFFF for Char.
    t.boolean->high = 1;
    t.chr = make(TypeKind::Char, "Char");
    t.chr->high = 0xFFFF;
    t.string = make(TypeKind::String, "String");
    t.flt = make(TypeKind::Float, "Double");
    t.pointer = make(TypeKind::Pointer, "Pointer");
    t.nil = make(TypeKind::Nil, "Nil");
    t.voidType = make(TypeKind::Void, "untyped");
    t.constArray = make(TypeKind::ConstArray, "array of const");
    t.variant = make(TypeKind::Variant, "Variant");
    return t;
  }();
  return types;
}

const BuiltinClasses& BuiltinClasses::instance() {
  static const BuiltinClasses classes = [] {
    BuiltinClasses c;
    registerBuiltinClasses(c);
    runClassLibraries(c);
    return c;
  }();
  return classes;
}

void registerBuiltinClasses(BuiltinClasses& bc) {
  const BuiltinTypes& bt = BuiltinTypes::instance();
  ClassBuilder b(bc);
  ParamSpec s{"S", bt.string, false};
  ParamSpec i{"Index", bt.integer, false};

  ClassInfo* tobject = b.cls("TObject", nullptr);
  b.constructor(tobject, "Create", constructPlain, {});
  b.method(tobject, "Free", mFree, {});
  // members.back() is the Free method just added by the line before.
  tobject->members.back().acceptsNil = true;
  b.method(tobject, "ClassName", mClassName, {}, bt.string);
  ClassInfo* tpersistent = b.cls("TPersistent", tobject);
  ClassInfo* tstrings = b.cls("TStrings", tpersistent);
  b.method(tstrings, "Add", mAdd, {s}, bt.integer);
  // Append reuses mAdd but is registered with no result type, so the new index is dropped.
  b.method(tstrings, "Append", mAdd, {s});
  b.method(tstrings, "Insert", mInsert, {i, s});
  b.method(tstrings, "Delete", mDelete, {i});
  b.method(tstrings, "Clear", mClear, {});
  b.method(tstrings, "IndexOf", mIndexOf, {s}, bt.integer);
  b.method(tstrings, "IndexOfName", mIndexOfName, {s}, bt.integer);
  b.method(tstrings, "Exchange", mExchange, {i, i});
  b.method(tstrings, "LoadFromFile", mLoadFromFile, {s});
  b.method(tstrings, "SaveToFile", mSaveToFile, {s});
  b.method(tstrings, "AddStrings", mAddStrings, {{"Strings", tstrings->type, false}});
  b.property(tstrings, "Count", bt.integer, gCount, nullptr);
  // The final true makes Strings the default property, so L[i] reads and writes an item.
  b.property(tstrings, "Strings", bt.string, gStrings, sStrings, {i}, true);
  b.property(tstrings, "Text", bt.string, gText, sText);
  b.property(tstrings, "CommaText", bt.string, gCommaText, sCommaText);
  b.property(tstrings, "DelimitedText", bt.string, gDelimitedText, sDelimitedText);
  b.property(tstrings, "Delimiter", bt.chr, gDelimiter, sDelimiter);
  b.property(tstrings, "Values", bt.string, gValues, sValues, {s});
  b.property(tstrings, "Names", bt.string, gNames, nullptr, {i});
  ClassInfo* tstringlist = b.cls("TStringList", tstrings);
  b.method(tstringlist, "Sort", mSort, {});
  b.property(tstringlist, "Sorted", bt.boolean, gSorted, sSorted);
  b.property(tstringlist, "CaseSensitive", bt.boolean, gCaseSensitive, sCaseSensitive);

  ClassInfo* exception = b.cls("Exception", tobject);
  b.constructor(exception, "Create", constructMessage, {{"Msg", bt.string, false}});
  b.constructor(exception, "CreateFmt", constructFormat, {{"Msg", bt.string, false}, {"Args", bt.constArray, false}});
  b.property(exception, "Message", bt.string, gMessage, sMessage);
  // These classes derive from Exception directly, while the EIntError and EMathError groups below
  // add one level between.
  for (const char* name : {"EConvertError", "EStringListError", "EAccessViolation", "EInvalidCast", "EFOpenError",
                           "EFCreateError", "EOutOfMemory", "EExternalError", "EAssertionFailed", "EAbstractError"})
    b.cls(name, exception);
  ClassInfo* eint = b.cls("EIntError", exception);
  b.cls("EDivByZero", eint);
  b.cls("ERangeError", eint);
  b.cls("EIntOverflow", eint);
  ClassInfo* emath = b.cls("EMathError", exception);
  b.cls("EInvalidOp", emath);
  b.cls("EZeroDivide", emath);
  b.cls("EOverflow", emath);

  // These fields are filled in before the other registrars below are called.
  bc.tobject = tobject;
  bc.tstringlist = tstringlist;
  bc.exception = exception;

  registerComponentClasses(b);
  registerGraphicsTypes(b);
  registerGraphicsClasses(b);
  registerListClasses(b);
  registerStreamClasses(b);
  registerBitsClass(b);
  registerCollectionClasses(b);
  registerParserClass(b);
  registerDateRoutines(b);
  registerFileSearch(b);
  registerVarRec(b);
}

}  // namespace zorva::scripting
