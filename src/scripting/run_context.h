#pragma once
// The state of one script run: variable stack, objects, time limit and exception handling.

#include "scripting/script_object.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

namespace zorva::scripting {

struct Program;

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
    T* raw = object.get();
    objects.push_back(std::move(object));
    return raw;
  }
  ScriptObject* checkObject(ScriptObject* o);
};

enum class Flow { Normal, Break, Continue, Exit };

}  // namespace zorva::scripting
