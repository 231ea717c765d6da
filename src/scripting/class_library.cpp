/*
 * Keeps one process-wide registry of class library functions and library globals. Libraries may
 * register only until runClassLibraries has run once; from then on registration is refused.
 */
#include "scripting/class_library.h"

#include <QLoggingCategory>

#include <algorithm>
#include <mutex>

namespace zorva::scripting {

namespace {

Q_LOGGING_CATEGORY(lcLibrary, "zorva.scripting")

struct Registry {
  std::mutex lock;
  std::vector<ClassLibrary> libraries;
  std::vector<LibraryGlobal> globals;
  bool ran = false;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

bool registerClassLibrary(ClassLibrary library) {
  Registry& r = registry();
  std::lock_guard guard(r.lock);
  if (r.ran) {
    qCWarning(lcLibrary) << "a class library registered after the first compile is ignored";
    return false;
  }
  // Libraries are compared by function pointer, so registering the same function twice stores it
  // once.
  if (std::find(r.libraries.begin(), r.libraries.end(), library) == r.libraries.end()) r.libraries.push_back(library);
  return true;
}

void runClassLibraries(BuiltinClasses& classes) {
  Registry& r = registry();
  std::vector<ClassLibrary> libraries;
  {
    std::lock_guard guard(r.lock);
    r.ran = true;
    // The list is copied under the lock and run outside it.
    libraries = r.libraries;
  }
  // The libraries run inside the making of the built-in classes, once, on one thread.
  for (ClassLibrary library : libraries) library(classes);
}

void addLibraryGlobal(LibraryGlobal global) { registry().globals.push_back(std::move(global)); }

const std::vector<LibraryGlobal>& libraryGlobals() {
  // Making the built-in classes runs the libraries, which fill the globals list before it is
  // returned.
  BuiltinClasses::instance();
  return registry().globals;
}

}  // namespace zorva::scripting
