// The memory budget of a run: measuring what its storage holds, and stopping it when an
// allocation does not fit.
#include "scripting/run_context.h"

namespace zorva::scripting {

namespace {
// What a measurement counts for each object itself; its contents count on top.
constexpr int64_t kObjectBytes = 64 + 2 * kHeapOverhead;
}  // namespace

void MemoryMeasure::text(const QString& s) {
  const qsizetype capacity = s.capacity();
  if (capacity == 0) return;  // empty, or text the program holds (literals)
  if (!s.isDetached() && !seen.insert(s.constData()).second) return;
  total += textBytes(capacity);
}

void MemoryMeasure::value(const Value& v) {
  text(v.s);
  if (v.agg) aggregate(v.agg.get());
}

// Walks nested aggregates with a list of its own rather than by recursion: a script can
// chain records and arrays deeper than the native stack would allow.
void MemoryMeasure::aggregate(const Aggregate* root) {
  std::vector<const Aggregate*> pending{root};
  while (!pending.empty()) {
    const Aggregate* a = pending.back();
    pending.pop_back();
    if (!seen.insert(a).second) continue;
    if (a->compact) {
      total += compactArrayBytes(static_cast<int64_t>(a->cells.capacity()));
      continue;
    }
    total += aggregateBytes(static_cast<int64_t>(a->items.capacity()));
    for (const Value& item : a->items) {
      text(item.s);
      if (item.agg) pending.push_back(item.agg.get());
    }
  }
}

void ExceptionObject::measure(MemoryMeasure& m) const { m.text(message); }

int64_t initialBytes(const Type* t) {
  switch (t->kind) {
    case TypeKind::Set: return aggregateBytes(0);
    case TypeKind::Record: {
      int64_t total = aggregateBytes(static_cast<int64_t>(t->fields.size()));
      for (const Field& f : t->fields) total = std::min(kHugeBytes, total + initialBytes(f.type));
      return total;
    }
    case TypeKind::StaticArray: {
      const int64_t n = t->high - t->low + 1;
      if (compactElement(t->element)) return compactArrayBytes(n);
      const int64_t each = initialBytes(t->element);
      int64_t total = aggregateBytes(n);
      if (each > 0) total = each > (kHugeBytes - total) / n ? kHugeBytes : total + each * n;
      return total;
    }
    default: return 0;
  }
}

void RunContext::outOfMemory() {
  ScriptError e;
  e.className = "EOutOfMemory";
  e.message = "Out of memory";
  e.catchable = false;
  throw e;
}

int64_t RunContext::measureStorage() const {
  MemoryMeasure m;
  m.total += static_cast<int64_t>(globalSlots.capacity() * sizeof(Value));
  for (const Value& v : globalSlots) m.value(v);
  // The whole value stack: slots above the running frames keep what the last call left
  // there until a new call overwrites them.
  for (const Value& v : stack) m.value(v);
  for (const auto& o : objects) {
    m.total += kObjectBytes;
    if (!o->fields.empty()) {
      m.total += static_cast<int64_t>(o->fields.capacity() * sizeof(Value)) + kHeapOverhead;
      for (const Value& v : o->fields) m.value(v);
    }
    o->measure(m);
  }
  return m.total;
}

void RunContext::chargeSlow(int64_t bytes) {
  // A measurement walks all the storage, so it is taken only after a good part of the
  // budget has been charged since the last one, or for one large allocation. A run that
  // keeps allocating closer to its limit than that is out of memory.
  const int64_t interval = measureInterval();
  if (memory.charged - bytes < interval && bytes < interval) outOfMemory();
  memory.measured = measureStorage() + memory.transient;
  memory.charged = 0;
  if (memory.measured > memory.limit) outOfMemory();
}

}  // namespace zorva::scripting
