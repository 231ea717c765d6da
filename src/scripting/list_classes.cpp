/*
 * Gives scripts TList and TObjectList, both built on one PointerListObject whose items vector
 * holds raw object pointers. The methods and properties edit that vector directly and check
 * indices, raising EListError on a bad one. Before the vector expands, grow charges the run's
 * memory budget. Every path that drops items (Delete, Remove, Clear, shrinking Count, replacing an
 * item, release) hands them to dispose, which frees them only when the list owns its objects.
 * Extract and Pack drop items without freeing them, and Sort, Exchange and Move only reorder.
 */
#include "scripting/list_classes.h"

#include "scripting/class_builder.h"
#include "scripting/procedural.h"
#include "scripting/run_context.h"

#include <algorithm>

namespace zorva::scripting {

namespace {

// The ceiling on a list's item count, 128 << 20 = 134217728 items; growing or setting Capacity
// past it fails.
constexpr int64_t kMaxItems = 128 << 20;

PointerListObject* plist(ScriptObject* o) { return objectAs<PointerListObject>(o); }

[[noreturn]] void indexError(int64_t index) {
  throwRuntime("EListError", QString("List index (%1) out of bounds").arg(index));
}
void checkIndex(const PointerListObject* l, int64_t index) {
  if (index < 0 || index >= static_cast<int64_t>(l->items.size())) indexError(index);
}
// Charges room for `count` more items.
void grow(RunContext& c, PointerListObject* l, int64_t count) {
  const int64_t after = static_cast<int64_t>(l->items.size()) + count;
  if (after > kMaxItems) RunContext::outOfMemory();
  // Charges only when the new size passes the capacity, and then for at least double the capacity.
  // With size and capacity 10, adding one gives after = 11 and charges max(11, 20) slots, 160
  // bytes with 8-byte pointers.
  if (after > static_cast<int64_t>(l->items.capacity()))
    c.charge(std::max<int64_t>(after, static_cast<int64_t>(l->items.capacity()) * 2) *
             static_cast<int64_t>(sizeof(void*)));
}

ScriptObject* constructList(RunContext& c, ClassInfo* cls, Value*) {
  auto l = std::make_unique<PointerListObject>();
  l->cls = cls;
  l->runObjects = &c.objects;
  // Ownership is set by whether the class inherits from the class named tobjectlist, looked up by
  // name; constructObjectList then overrides it.
  l->ownsObjects = cls->inheritsFrom(BuiltinClasses::instance().byName.value("tobjectlist"));
  return c.adopt(std::move(l));
}
ScriptObject* constructObjectList(RunContext& c, ClassInfo* cls, Value* a) {
  auto* l = static_cast<PointerListObject*>(constructList(c, cls, nullptr));
  // AOwnsObjects replaces the default that constructList chose.
  l->ownsObjects = a[0].i != 0;
  return l;
}

Value mAdd(RunContext& c, ScriptObject* self, Value* a) {
  PointerListObject* l = plist(self);
  grow(c, l, 1);
  l->items.push_back(a[0].obj);
  // The new item's index is the count before the add.
  return Value::ofInt(static_cast<int64_t>(l->items.size()) - 1);
}
Value mInsert(RunContext& c, ScriptObject* self, Value* a) {
  PointerListObject* l = plist(self);
  // An index equal to Count is accepted and appends.
  if (a[0].i < 0 || a[0].i > static_cast<int64_t>(l->items.size())) indexError(a[0].i);
  grow(c, l, 1);
  l->items.insert(l->items.begin() + a[0].i, a[1].obj);
  return Value();
}
Value mDelete(RunContext&, ScriptObject* self, Value* a) {
  PointerListObject* l = plist(self);
  checkIndex(l, a[0].i);
  // The item is read before the erase and disposed after it, so the list no longer holds it when
  // it is freed.
  ScriptObject* item = l->items[static_cast<size_t>(a[0].i)];
  l->items.erase(l->items.begin() + a[0].i);
  l->dispose({item});
  return Value();
}
int64_t indexOf(const PointerListObject* l, ScriptObject* item) {
  auto it = std::find(l->items.begin(), l->items.end(), item);
  return it == l->items.end() ? -1 : it - l->items.begin();
}
Value mIndexOf(RunContext&, ScriptObject* self, Value* a) { return Value::ofInt(indexOf(plist(self), a[0].obj)); }
// Only the first occurrence is removed. Returns its index or -1, and frees the object only when it
// was found and the list owns it.
Value mRemove(RunContext&, ScriptObject* self, Value* a) {
  PointerListObject* l = plist(self);
  const int64_t k = indexOf(l, a[0].obj);
  if (k >= 0) {
    l->items.erase(l->items.begin() + k);
    l->dispose({a[0].obj});
  }
  return Value::ofInt(k);
}
// Takes the first occurrence out without freeing it and returns it, or nil when it is absent.
Value mExtract(RunContext&, ScriptObject* self, Value* a) {
  PointerListObject* l = plist(self);
  const int64_t k = indexOf(l, a[0].obj);
  if (k < 0) return Value();
  l->items.erase(l->items.begin() + k);
  return Value::ofObject(a[0].obj);
}
Value mClear(RunContext&, ScriptObject* self, Value*) {
  PointerListObject* l = plist(self);
  std::vector<ScriptObject*> old;
  // Swapping the items out first leaves the list empty before any owned object is freed.
  old.swap(l->items);
  l->dispose(std::move(old));
  return Value();
}
Value mExchange(RunContext&, ScriptObject* self, Value* a) {
  PointerListObject* l = plist(self);
  checkIndex(l, a[0].i);
  checkIndex(l, a[1].i);
  std::swap(l->items[static_cast<size_t>(a[0].i)], l->items[static_cast<size_t>(a[1].i)]);
  return Value();
}
// Sorts by the script's compare function (negative: Item1 first), keeping equal items in
// their order. The list changes only when the sort is done, so a compare function that
// raises leaves it as it was; merging never reads past its runs, whatever the function says.
Value mSort(RunContext& c, ScriptObject* self, Value* a) {
  PointerListObject* l = plist(self);
  const Value compare = a[0];
  // A nil compare function raises an access violation before anything is copied or charged.
  if (!isAssigned(compare)) throwRuntime("EAccessViolation", "Access violation");
  const auto before = [&](ScriptObject* x, ScriptObject* y) {
    return callProcedural(c, compare, {Value::ofObject(x), Value::ofObject(y)}).i < 0;
  };
  // Sorting works on a charged copy, and the result is written back in one move at the end.
  std::vector<ScriptObject*> items = l->items;
  c.charge(static_cast<int64_t>(items.size() * sizeof(void*)));
  std::vector<ScriptObject*> merged(items.size());
  // Bottom-up merge sort: runs of width 1, 2, 4 and so on are merged pairwise into merged, then
  // the buffers swap. For 5 items, widths 1, 2 and 4 give three passes. A trailing run with no
  // partner (mid equals hi) is copied as it is. std::merge takes from the left run on ties, which
  // keeps equal items in order.
  for (size_t width = 1; width < items.size(); width *= 2) {
    for (size_t lo = 0; lo < items.size(); lo += 2 * width) {
      const size_t mid = std::min(lo + width, items.size());
      const size_t hi = std::min(lo + 2 * width, items.size());
      std::merge(items.begin() + lo, items.begin() + mid, items.begin() + mid, items.begin() + hi, merged.begin() + lo,
                 before);
    }
    items.swap(merged);
  }
  l->items = std::move(items);
  return Value();
}
Value mMove(RunContext&, ScriptObject* self, Value* a) {
  PointerListObject* l = plist(self);
  checkIndex(l, a[0].i);
  checkIndex(l, a[1].i);
  ScriptObject* item = l->items[static_cast<size_t>(a[0].i)];
  l->items.erase(l->items.begin() + a[0].i);
  // Both indices were checked against the old count, so after the erase NewIndex may equal the
  // shorter size, and insert then appends. Moving 0 to 2 in [A, B, C] gives [B, C, A].
  l->items.insert(l->items.begin() + a[1].i, item);
  return Value();
}
Value mPack(RunContext&, ScriptObject* self, Value*) {
  auto& items = plist(self)->items;
  // Drops nil entries only and frees nothing.
  items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
  return Value();
}
Value mFirst(RunContext&, ScriptObject* self, Value*) {
  const auto& items = plist(self)->items;
  return Value::ofObject(items.empty() ? nullptr : items.front());
}
Value mLast(RunContext&, ScriptObject* self, Value*) {
  const auto& items = plist(self)->items;
  return Value::ofObject(items.empty() ? nullptr : items.back());
}

Value gCount(RunContext&, ScriptObject* self, const Value*) {
  return Value::ofInt(static_cast<int64_t>(plist(self)->items.size()));
}
void sCount(RunContext& c, ScriptObject* self, const Value*, const Value& v) {
  PointerListObject* l = plist(self);
  // A negative count raises EListError with the list-index message.
  if (v.i < 0) indexError(v.i);
  const int64_t now = static_cast<int64_t>(l->items.size());
  if (v.i > now) grow(c, l, v.i - now);
  std::vector<ScriptObject*> gone;
  // Items past the new count are collected before the resize and disposed after it. Growing fills
  // the new slots with nil.
  if (v.i < now) gone.assign(l->items.begin() + v.i, l->items.end());
  l->items.resize(static_cast<size_t>(v.i), nullptr);
  l->dispose(std::move(gone));
}
Value gCapacity(RunContext&, ScriptObject* self, const Value*) {
  return Value::ofInt(static_cast<int64_t>(plist(self)->items.capacity()));
}
void sCapacity(RunContext& c, ScriptObject* self, const Value*, const Value& v) {
  PointerListObject* l = plist(self);
  // A capacity below Count or beyond kMaxItems raises. Only growth past the current capacity is
  // charged.
  if (v.i < static_cast<int64_t>(l->items.size()) || v.i > kMaxItems)
    throwRuntime("EListError", QString("List capacity (%1) exceeded.").arg(v.i));
  if (v.i > static_cast<int64_t>(l->items.capacity())) c.charge(v.i * static_cast<int64_t>(sizeof(void*)));
  l->items.reserve(static_cast<size_t>(v.i));
}
Value gItems(RunContext&, ScriptObject* self, const Value* i) {
  PointerListObject* l = plist(self);
  checkIndex(l, i->i);
  return Value::ofObject(l->items[static_cast<size_t>(i->i)]);
}
void sItems(RunContext&, ScriptObject* self, const Value* i, const Value& v) {
  PointerListObject* l = plist(self);
  checkIndex(l, i->i);
  ScriptObject*& slot = l->items[static_cast<size_t>(i->i)];
  ScriptObject* old = slot;
  slot = v.obj;
  // Storing the object already in the slot frees nothing.
  if (old != v.obj) l->dispose({old});
}
Value gOwnsObjects(RunContext&, ScriptObject* self, const Value*) { return Value::ofInt(plist(self)->ownsObjects); }
void sOwnsObjects(RunContext&, ScriptObject* self, const Value*, const Value& v) {
  plist(self)->ownsObjects = v.i != 0;
}

}  // namespace

void PointerListObject::dispose(std::vector<ScriptObject*> gone) {
  // A list that does not own its objects, or has no run object registry, frees nothing.
  if (!ownsObjects || !runObjects) return;
  // Sorting and de-duplicating lets each object be found by binary search and released once, even
  // when the list held it several times.
  std::sort(gone.begin(), gone.end());
  gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
  for (const auto& o : *runObjects) {
    // The freed flag skips objects already released. It is set after release so the same object is
    // not released twice.
    if (o->freed || !std::binary_search(gone.begin(), gone.end(), o.get())) continue;
    o->release();
    o->freed = true;
  }
}

void PointerListObject::release() {
  std::vector<ScriptObject*> old;
  // As in Clear, the items are swapped out first so the list is empty when dispose runs.
  old.swap(items);
  dispose(std::move(old));
}

void PointerListObject::measure(MemoryMeasure& m) const {
  // Counts the reserved slots, not only the used ones, plus heap overhead.
  m.total += static_cast<int64_t>(items.capacity() * sizeof(void*)) + kHeapOverhead;
}

void registerListClasses(ClassBuilder& b) {
  const BuiltinTypes& bt = BuiltinTypes::instance();
  ParamSpec index{"Index", bt.integer, false};
  ParamSpec item{"Item", bt.pointer, false};
  // TList items are untyped pointers; TObjectList below narrows them to TObject.
  ClassInfo* tlist = b.cls("TList", b.find("TObject"));
  b.constructor(tlist, "Create", constructList, {});
  b.method(tlist, "Add", mAdd, {item}, bt.integer);
  b.method(tlist, "Insert", mInsert, {index, item});
  b.method(tlist, "Delete", mDelete, {index});
  b.method(tlist, "Remove", mRemove, {item}, bt.integer);
  b.method(tlist, "Extract", mExtract, {item}, bt.pointer);
  b.method(tlist, "IndexOf", mIndexOf, {item}, bt.integer);
  b.method(tlist, "Clear", mClear, {});
  b.method(tlist, "Exchange", mExchange, {{"Index1", bt.integer, false}, {"Index2", bt.integer, false}});
  b.method(tlist, "Move", mMove, {{"CurIndex", bt.integer, false}, {"NewIndex", bt.integer, false}});
  b.method(tlist, "Pack", mPack, {});
  // Sort(Compare), Compare being function(Item1, Item2: Pointer): Integer.
  b.method(
      tlist, "Sort", mSort,
      {{"Compare", proceduralType({{"Item1", bt.pointer, false}, {"Item2", bt.pointer, false}}, bt.integer), false}});
  b.method(tlist, "First", mFirst, {}, bt.pointer);
  b.method(tlist, "Last", mLast, {}, bt.pointer);
  b.property(tlist, "Count", bt.integer, gCount, sCount);
  b.property(tlist, "Capacity", bt.integer, gCapacity, sCapacity);
  b.property(tlist, "Items", bt.pointer, gItems, sItems, {index}, true);

  // The same list with TObject items; Delete, Remove, Clear and replacing an item free the
  // objects it owns (by default it owns them).
  ClassInfo* tobjectlist = b.cls("TObjectList", tlist);
  Type* tobject = b.find("TObject")->type;
  ParamSpec object{"AObject", tobject, false};
  // Two Create overloads: with no argument, ownership comes from constructList; with AOwnsObjects,
  // it comes from the argument.
  b.constructor(tobjectlist, "Create", constructList, {});
  b.constructor(tobjectlist, "Create", constructObjectList, {{"AOwnsObjects", bt.boolean, false}});
  // These registrations change only parameter and result types to TObject. Delete, Clear,
  // Exchange, Move, Pack, Sort, Count and Capacity come from TList.
  b.method(tobjectlist, "Add", mAdd, {object}, bt.integer);
  b.method(tobjectlist, "Insert", mInsert, {index, object});
  b.method(tobjectlist, "Remove", mRemove, {object}, bt.integer);
  b.method(tobjectlist, "Extract", mExtract, {object}, tobject);
  b.method(tobjectlist, "IndexOf", mIndexOf, {object}, bt.integer);
  b.method(tobjectlist, "First", mFirst, {}, tobject);
  b.method(tobjectlist, "Last", mLast, {}, tobject);
  b.property(tobjectlist, "Items", tobject, gItems, sItems, {index}, true);
  b.property(tobjectlist, "OwnsObjects", bt.boolean, gOwnsObjects, sOwnsObjects);
}

}  // namespace zorva::scripting
