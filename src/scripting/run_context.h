#pragma once
// The state of one script run: variable stack, objects, time limit, memory budget and
// exception handling.

#include "scripting/script_object.h"

#include <QStringList>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

namespace zorva::scripting {

struct Program;

// What a run may allocate. Every allocation the run makes is charged before it is made;
// nothing is credited back when it is freed. When the charges would take the run past its
// limit, the run's storage is measured (everything reachable from the globals, the value
// stack and the objects, plus the temporaries of the statements still running) and the
// charges start again from that figure; only if that is over the limit is the run out of
// memory.
struct MemoryUse {
  int64_t limit = 0;
  int64_t measured = 0;   // at the last measurement
  int64_t charged = 0;    // since the last measurement
  int64_t transient = 0;  // charged by the statements running now, for their temporaries
};

// Heap bytes a measurement or a charge counts for one block: what the C library adds to
// each allocation, and the header Qt puts in front of a text.
constexpr int64_t kHeapOverhead = 16;
constexpr int64_t kTextHeader = 16 + kHeapOverhead;
constexpr int64_t kHugeBytes = INT64_MAX / 4;  // stands for any size past every limit

inline int64_t textBytes(int64_t chars) {
  if (chars <= 0) return 0;
  if (chars > kHugeBytes / 2) return kHugeBytes;
  return chars * 2 + kTextHeader;
}
inline int64_t aggregateBytes(int64_t items) {
  if (items > kHugeBytes / static_cast<int64_t>(sizeof(Value))) return kHugeBytes;
  return static_cast<int64_t>(sizeof(Aggregate)) + 2 * kHeapOverhead +
         std::max<int64_t>(items, 0) * static_cast<int64_t>(sizeof(Value));
}

inline int64_t compactArrayBytes(int64_t cells) {
  if (cells > kHugeBytes / static_cast<int64_t>(sizeof(Cell))) return kHugeBytes;
  return static_cast<int64_t>(sizeof(Aggregate)) + 2 * kHeapOverhead +
         std::max<int64_t>(cells, 0) * static_cast<int64_t>(sizeof(Cell));
}

// What a variable of this type holds as soon as it is initialised (records, static arrays
// and sets are allocated with it).
int64_t initialBytes(const Type* t);

// Adds up what a run's storage holds. Texts and aggregates shared by several values count
// once.
struct MemoryMeasure {
  int64_t total = 0;
  std::unordered_set<const void*> seen;
  void text(const QString& s);
  void value(const Value& v);
  void aggregate(const Aggregate* a);
};

struct RunContext {
  static constexpr int kCheckInterval = 20000;

  const Program* program = nullptr;
  Value* fp = nullptr;       // the frame of the running routine
  Value* globals = nullptr;  // the script's global variables
  Value* sp = nullptr;       // first free stack slot
  Value* stackEnd = nullptr;
  std::vector<Value> stack;
  std::vector<Value> globalSlots;
  std::vector<std::unique_ptr<ScriptObject>> objects;
  std::vector<ScriptError> handling;  // exceptions being handled, for a bare `raise`

  int budget = kCheckInterval;
  bool hasDeadline = false;
  std::chrono::steady_clock::time_point deadline;
  const std::atomic<bool>* stopFlag = nullptr;
  const char* cStackLimit = nullptr;  // the interpreter's native stack may not grow past this
  int64_t frameBytes = 0;             // held by the frames of the running routines
  int64_t frameByteLimit = 0;
  MemoryUse memory;
  QStringList searchFolders;  // the folders FindFirst may list, and those inside them

  // Charges an allocation about to be made; stops the run with "Out of memory" instead
  // when it does not fit.
  void charge(int64_t bytes) {
    memory.transient += bytes;
    memory.charged += bytes;
    if (memory.measured + memory.charged > memory.limit) chargeSlow(bytes);
  }
  void chargeText(int64_t chars) { charge(textBytes(chars)); }
  // Stops the run unless `bytes` more would fit now, without charging them: for routines
  // whose result is charged once it exists (chargeResult) but whose size is known before.
  void ensureRoom(int64_t bytes) {
    charge(bytes);
    memory.charged -= bytes;
    memory.transient -= bytes;
  }
  void chargeSlow(int64_t bytes);
  int64_t measureStorage() const;
  // Memory may be measured at most this often, in bytes charged between measurements.
  int64_t measureInterval() const { return memory.limit / 16; }
  [[noreturn]] static void outOfMemory();

  // Called on loop back-edges and calls; looks at the clock only now and then.
  void tick() {
    if (--budget <= 0) slowCheck();
  }
  void slowCheck();
  void checkNativeStack() {
    char probe = 0;
    if (&probe < cStackLimit) stackOverflow();
  }
  [[noreturn]] void stackOverflow();
  [[noreturn]] static void tooManyObjects();

  // Freed objects keep a small shell until the run ends, so a dangling reference is
  // reported instead of followed; a run may create at most this many objects.
  static constexpr size_t kMaxObjects = 1'000'000;

  template <class T>
  T* adopt(std::unique_ptr<T> object) {
    if (objects.size() >= kMaxObjects) tooManyObjects();
    charge(static_cast<int64_t>(sizeof(T)) + 2 * kHeapOverhead);
    T* raw = object.get();
    objects.push_back(std::move(object));
    return raw;
  }
  ScriptObject* checkObject(ScriptObject* o);
};

enum class Flow { Normal, Break, Continue, Exit };

}  // namespace zorva::scripting
