// TBits: a growable array of bits.
#include "scripting/bits_class.h"

#include "scripting/class_builder.h"
#include "scripting/run_context.h"

#include <algorithm>

namespace zorva::scripting {

namespace {

// Size may be at most 2^34 bits, which packs into 2 GiB of storage.
constexpr int64_t kMaxBits = int64_t{1} << 34;

struct BitsObject : ScriptObject {
  std::vector<bool> bits;
  // Swapping with an empty vector frees the storage, which clear() would keep.
  void release() override { std::vector<bool>().swap(bits); }
  void measure(MemoryMeasure& m) const override {
    // std::vector<bool> packs its bits, so the charge is capacity / 8 bytes plus the heap
    // overhead.
    m.total += static_cast<int64_t>(bits.capacity() / 8) + kHeapOverhead;
  }
};

BitsObject* bitsOf(ScriptObject* o) { return objectAs<BitsObject>(o); }

[[noreturn]] void bitError(int64_t index) {
  throwRuntime("EBitsError", QString("Invalid bit index : %1").arg(index));
}

// Storage is charged only when the capacity must grow, and then at least doubles: with capacity
// 64, a size of 65 reserves 128 bits and charges 16 bytes plus overhead. Shrinking keeps the
// capacity and charges nothing.
void resize(RunContext& c, BitsObject* b, int64_t size) {
  if (size < 0 || size > kMaxBits) bitError(size);
  if (size > static_cast<int64_t>(b->bits.capacity())) {
    const int64_t grown = std::max<int64_t>(size, static_cast<int64_t>(b->bits.capacity()) * 2);
    c.charge(grown / 8 + kHeapOverhead);
    b->bits.reserve(static_cast<size_t>(grown));
  }
  b->bits.resize(static_cast<size_t>(size), false);
}

ScriptObject* construct(RunContext& c, ClassInfo* cls, Value*) {
  auto b = std::make_unique<BitsObject>();
  b->cls = cls;
  return c.adopt(std::move(b));
}

Value gSize(RunContext&, ScriptObject* self, const Value*) {
  return Value::ofInt(static_cast<int64_t>(bitsOf(self)->bits.size()));
}
void sSize(RunContext& c, ScriptObject* self, const Value*, const Value& v) { resize(c, bitsOf(self), v.i); }
// Reading past the end is an error; setting a bit past it grows the array.
Value gBits(RunContext&, ScriptObject* self, const Value* i) {
  const auto& bits = bitsOf(self)->bits;
  if (i->i < 0 || i->i >= static_cast<int64_t>(bits.size())) bitError(i->i);
  return Value::ofInt(bits[static_cast<size_t>(i->i)]);
}
void sBits(RunContext& c, ScriptObject* self, const Value* i, const Value& v) {
  BitsObject* b = bitsOf(self);
  if (i->i < 0) bitError(i->i);
  // Writing past the end grows the array to index + 1: with Size 3, Bits[9] := True gives Size 10,
  // bits 3 to 8 false.
  if (i->i >= static_cast<int64_t>(b->bits.size())) resize(c, b, i->i + 1);
  b->bits[static_cast<size_t>(i->i)] = v.i != 0;
}
Value mOpenBit(RunContext&, ScriptObject* self, Value*) {
  const auto& bits = bitsOf(self)->bits;
  // When no bit is false the result is Size, so an empty TBits gives 0.
  return Value::ofInt(std::find(bits.begin(), bits.end(), false) - bits.begin());
}
Value mClearAll(RunContext&, ScriptObject* self, Value*) {
  auto& bits = bitsOf(self)->bits;
  std::fill(bits.begin(), bits.end(), false);
  return Value();
}
Value mSetOn(RunContext& c, ScriptObject* self, Value* a) {
  Value on = Value::ofInt(1);
  sBits(c, self, &a[0], on);
  return Value();
}
// Shares sBits with SetOn, so clearing a bit past the end also grows the array.
Value mClear(RunContext& c, ScriptObject* self, Value* a) {
  Value off = Value::ofInt(0);
  sBits(c, self, &a[0], off);
  return Value();
}

}  // namespace

void registerBitsClass(ClassBuilder& b) {
  const BuiltinTypes& bt = BuiltinTypes::instance();
  b.cls("EBitsError", b.find("Exception"));
  ParamSpec bit{"Bit", bt.integer, false};
  ClassInfo* tbits = b.cls("TBits", b.find("TObject"));
  b.constructor(tbits, "Create", construct, {});
  b.property(tbits, "Size", bt.integer, gSize, sSize);
  // The final true makes Bits the default property, so B[i] reads and writes a bit.
  b.property(tbits, "Bits", bt.boolean, gBits, sBits, {{"Index", bt.integer, false}}, true);
  b.method(tbits, "OpenBit", mOpenBit, {}, bt.integer);
  b.method(tbits, "ClearAll", mClearAll, {});
  b.method(tbits, "SetOn", mSetOn, {bit});
  b.method(tbits, "Clear", mClear, {bit});
}

}  // namespace zorva::scripting
