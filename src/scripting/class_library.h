#pragma once
// Class libraries: how a library above the engine adds classes, constants, routines and
// global variables for every script without the engine depending on it (the forms and
// controls library adds its widgets and the `Application` variable this way).
//
//   void registerMyClasses(BuiltinClasses& bc) {
//     ClassBuilder b(bc); ... classes, constants, routines ...
//     addLibraryGlobal({"Application", applicationClass->type, makeApplication});
//   }
//   registerClassLibrary(registerMyClasses);   // once, before the first script is compiled
//
// The registered functions run once, when the built-in classes are first needed (the first
// compile, or the first host routine declared to an engine); a library registered after
// that is refused with a warning. What a library adds is process-wide, like the built-in
// classes.

#include "scripting/script_object.h"

#include <functional>

namespace zorva::scripting {

using ClassLibrary = void (*)(BuiltinClasses&);

// Adds `library` to those run when the built-in classes are made. Returns false (and adds
// nothing) once they have been made; registering one library twice adds it once.
bool registerClassLibrary(ClassLibrary library);

// Runs the registered libraries over `classes` (called while the built-in classes are made).
void runClassLibraries(BuiltinClasses& classes);

// A global variable of every script whose value `create` makes at the start of each run
// (an object it adopts into the run is freed with the run).
struct LibraryGlobal {
  QString name;
  Type* type = nullptr;
  std::function<Value(RunContext&)> create;
};
// Called by a library while it registers.
void addLibraryGlobal(LibraryGlobal global);
// The library globals, once the built-in classes are made.
const std::vector<LibraryGlobal>& libraryGlobals();

}  // namespace zorva::scripting
