/*
 * Implements the script classes TCollection and TCollectionItem. A collection holds pointers to
 * its items, and their order in that vector is their Index. Each item points back to the
 * collection it is in, or to none. Collections and items are adopted into the run context.
 * Removing an item from a collection only unlinks it, while Delete and Clear also mark it freed.
 * IDs come from a counter in each collection that only ever increases.
 */
#include "scripting/collection_classes.h"

#include "scripting/class_builder.h"
#include "scripting/run_context.h"

#include <algorithm>

namespace zorva::scripting {

namespace {

struct CollectionObject;

struct CollectionItemObject : ScriptObject {
  CollectionObject* collection = nullptr;
  int64_t id = 0;
  // An empty name makes DisplayName report the class name instead.
  QString displayName;  // empty: the class name
  void release() override;
  void measure(MemoryMeasure& m) const override { m.text(displayName); }
};

struct CollectionObject : ScriptObject {
  std::vector<CollectionItemObject*> items;
  int64_t nextId = 0;
  void release() override {
    // Each item's release removes it from items, so the loop ends once every item has been
    // unlinked and marked freed.
    while (!items.empty()) {
      CollectionItemObject* last = items.back();
      last->release();  // leaves the list
      last->freed = true;
    }
  }
  void measure(MemoryMeasure& m) const override {
    // Only the pointer array is counted here; each item is measured as an object of its own.
    m.total += static_cast<int64_t>(items.capacity() * sizeof(void*)) + kHeapOverhead;
  }
  int64_t indexOf(const CollectionItemObject* item) const {
    // An item that is not in the list gives items.size().
    return std::find(items.begin(), items.end(), item) - items.begin();
  }
  void remove(CollectionItemObject* item) {
    items.erase(std::remove(items.begin(), items.end(), item), items.end());
    item->collection = nullptr;
  }
  void insert(RunContext& c, CollectionItemObject* item, int64_t index) {
    // Each insertion charges the run for two pointers.
    c.charge(static_cast<int64_t>(sizeof(void*)) * 2);
    item->collection = this;
    // IDs are never reused: after adding three items (IDs 0, 1, 2) and deleting the middle one,
    // the next item added gets ID 3.
    item->id = nextId++;
    items.insert(items.begin() + index, item);
  }
};

void CollectionItemObject::release() {
  if (collection) collection->remove(this);
}

CollectionObject* coll(ScriptObject* o) { return objectAs<CollectionObject>(o); }
CollectionItemObject* item(ScriptObject* o) { return objectAs<CollectionItemObject>(o); }

void checkIndex(const CollectionObject* c, int64_t index) {
  if (index < 0 || index >= static_cast<int64_t>(c->items.size()))
    throwRuntime("EListError", QString("List index (%1) out of bounds").arg(index));
}

CollectionItemObject* newItem(RunContext& c, CollectionObject* into, int64_t index) {
  auto it = std::make_unique<CollectionItemObject>();
  // The item starts as a TCollectionItem; constructItem then sets the class actually being
  // constructed.
  it->cls = BuiltinClasses::instance().byName.value("tcollectionitem");
  CollectionItemObject* made = c.adopt(std::move(it));
  if (into) into->insert(c, made, index);
  return made;
}

ScriptObject* constructCollection(RunContext& c, ClassInfo* cls, Value*) {
  auto o = std::make_unique<CollectionObject>();
  o->cls = cls;
  return c.adopt(std::move(o));
}
ScriptObject* constructItem(RunContext& c, ClassInfo* cls, Value* a) {
  // A nil ACollection makes an item that belongs to no collection.
  CollectionObject* into = a[0].obj ? coll(c.checkObject(a[0].obj)) : nullptr;
  CollectionItemObject* made = newItem(c, into, into ? static_cast<int64_t>(into->items.size()) : 0);
  made->cls = cls;
  return made;
}

Value mAdd(RunContext& c, ScriptObject* self, Value*) {
  CollectionObject* o = coll(self);
  return Value::ofObject(newItem(c, o, static_cast<int64_t>(o->items.size())));
}
Value mInsert(RunContext& c, ScriptObject* self, Value* a) {
  CollectionObject* o = coll(self);
  // Unlike checkIndex, this accepts an index equal to Count, which appends the item at the end.
  if (a[0].i < 0 || a[0].i > static_cast<int64_t>(o->items.size()))
    throwRuntime("EListError", QString("List index (%1) out of bounds").arg(a[0].i));
  return Value::ofObject(newItem(c, o, a[0].i));
}
Value mDelete(RunContext&, ScriptObject* self, Value* a) {
  CollectionObject* o = coll(self);
  checkIndex(o, a[0].i);
  CollectionItemObject* it = o->items[static_cast<size_t>(a[0].i)];
  // release unlinks the item from the collection first, and then the item is marked freed.
  it->release();
  it->freed = true;
  return Value();
}
Value mClear(RunContext&, ScriptObject* self, Value*) {
  coll(self)->release();
  return Value();
}
Value mFindItemID(RunContext&, ScriptObject* self, Value* a) {
  for (CollectionItemObject* it : coll(self)->items)
    if (it->id == a[0].i) return Value::ofObject(it);
  return Value();
}
Value mNoop(RunContext&, ScriptObject*, Value*) { return Value(); }
Value gCount(RunContext&, ScriptObject* self, const Value*) {
  return Value::ofInt(static_cast<int64_t>(coll(self)->items.size()));
}
Value gItems(RunContext&, ScriptObject* self, const Value* i) {
  CollectionObject* o = coll(self);
  checkIndex(o, i->i);
  return Value::ofObject(o->items[static_cast<size_t>(i->i)]);
}

Value gCollection(RunContext&, ScriptObject* self, const Value*) { return Value::ofObject(item(self)->collection); }
void sCollection(RunContext& c, ScriptObject* self, const Value*, const Value& v) {
  CollectionItemObject* it = item(self);
  CollectionObject* to = v.obj ? coll(c.checkObject(v.obj)) : nullptr;
  // Assigning the same collection again does nothing, so the item keeps both its Index and its ID.
  if (to == it->collection) return;
  if (it->collection) it->collection->remove(it);
  // A move into another collection appends the item at the end and gives it a new ID from that
  // collection's counter.
  if (to) to->insert(c, it, static_cast<int64_t>(to->items.size()));
}
Value gIndex(RunContext&, ScriptObject* self, const Value*) {
  CollectionItemObject* it = item(self);
  // An item that belongs to no collection reports -1.
  return Value::ofInt(it->collection ? it->collection->indexOf(it) : -1);
}
void sIndex(RunContext&, ScriptObject* self, const Value*, const Value& v) {
  CollectionItemObject* it = item(self);
  // Setting Index on an item with no collection is silently ignored.
  if (!it->collection) return;
  auto& items = it->collection->items;
  // The new index is checked against the current count before the item is erased. With [A,B,C],
  // setting A.Index := 2 erases A to give [B,C], then inserts it at 2 to give [B,C,A].
  checkIndex(it->collection, v.i);
  items.erase(items.begin() + it->collection->indexOf(it));
  items.insert(items.begin() + v.i, it);
}
Value gID(RunContext&, ScriptObject* self, const Value*) { return Value::ofInt(item(self)->id); }
Value gDisplayName(RunContext&, ScriptObject* self, const Value*) {
  CollectionItemObject* it = item(self);
  return Value::ofString(it->displayName.isEmpty() ? it->cls->name : it->displayName);
}
void sDisplayName(RunContext&, ScriptObject* self, const Value*, const Value& v) { item(self)->displayName = v.s; }

}  // namespace

void registerCollectionClasses(ClassBuilder& b) {
  const BuiltinTypes& bt = BuiltinTypes::instance();
  ClassInfo* tpersistent = b.find("TPersistent");
  ClassInfo* titem = b.cls("TCollectionItem", tpersistent);
  ClassInfo* tcoll = b.cls("TCollection", tpersistent);
  b.constructor(titem, "Create", constructItem, {{"ACollection", tcoll->type, false}});
  b.property(titem, "Collection", tcoll->type, gCollection, sCollection);
  b.property(titem, "Index", bt.integer, gIndex, sIndex);
  b.property(titem, "ID", bt.integer, gID, nullptr);
  b.property(titem, "DisplayName", bt.string, gDisplayName, sDisplayName);

  // The item class must be TCollectionItem, the only one there is for scripts.
  b.constructor(tcoll, "Create", constructCollection, {{"ItemClass", titem->type, false}});
  b.method(tcoll, "Add", mAdd, {}, titem->type);
  b.method(tcoll, "Insert", mInsert, {{"Index", bt.integer, false}}, titem->type);
  b.method(tcoll, "Delete", mDelete, {{"Index", bt.integer, false}});
  b.method(tcoll, "Clear", mClear, {});
  b.method(tcoll, "FindItemID", mFindItemID, {{"ID", bt.integer, false}}, titem->type);
  b.method(tcoll, "BeginUpdate", mNoop, {});
  b.method(tcoll, "EndUpdate", mNoop, {});
  b.property(tcoll, "Count", bt.integer, gCount, nullptr);
  // Items is the default property, so coll[i] reads coll.Items[i]; any index outside 0..Count-1
  // raises EListError.
  b.property(tcoll, "Items", titem->type, gItems, nullptr, {{"Index", bt.integer, false}}, true);
}

}  // namespace zorva::scripting
