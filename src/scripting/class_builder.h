#pragma once
// Registers library classes, their members, and the types, constants and routines that
// come with them (colour constants, TRect, Rect()) into the shared BuiltinClasses.

#include "scripting/script_object.h"

#include <initializer_list>

namespace zorva::scripting {

class ClassBuilder {
 public:
  explicit ClassBuilder(BuiltinClasses& classes) : bc_(classes) {}

  ClassInfo* cls(const char* name, ClassInfo* parent);
  ClassInfo* find(const char* name) const { return bc_.byName.value(QString(name).toLower()); }
  // A type registered before (`TColor`, `TFontStyles`, `TRect`), or null.
  Type* findType(const char* name) const;
  void method(ClassInfo* c, const char* name, MethodFn fn, std::vector<ParamSpec> params, Type* result = nullptr);
  void property(ClassInfo* c, const char* name, Type* type, GetterFn g, SetterFn s, std::vector<ParamSpec> index = {},
                bool isDefault = false);
  void constructor(ClassInfo* c, const char* name, ConstructorFn fn, std::vector<ParamSpec> params);

  // A named type scripts can use (`TColor`, `TFontStyles`).
  Type* type(TypeKind kind, const char* name);
  // An enumeration with its values as constants, and optionally the set of it.
  Type* enumeration(const char* name, std::initializer_list<const char*> values, const char* setName = nullptr,
                    Type** setType = nullptr);
  // A record of integer fields (`TRect`, `TPoint`).
  Type* record(const char* name, std::initializer_list<const char*> integerFields);
  void constant(const char* name, Type* type, int64_t value);
  // A routine declared by its Pascal heading, which may use the types registered before it.
  void routine(const char* heading, LibraryFn fn);

  BuiltinClasses& classes() { return bc_; }

 private:
  BuiltinClasses& bc_;
};

// Raises EInvalidCast unless `o` is a T (a method registered on a class called on another).
template <class T>
T* objectAs(ScriptObject* o) {
  auto* t = dynamic_cast<T*>(o);
  if (!t) throwRuntime("EInvalidCast", "Invalid class typecast");
  return t;
}

}  // namespace zorva::scripting
