#pragma once
// Objects and classes a script can use, and the error that stops or unwinds a run.

#include "scripting/script_value.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace zorva::scripting {

struct RunContext;
struct MemoryMeasure;
struct ScriptClassInfo;

using MethodFn = Value (*)(RunContext& ctx, ScriptObject* self, Value* args);
using GetterFn = Value (*)(RunContext& ctx, ScriptObject* self, const Value* index);
using SetterFn = void (*)(RunContext& ctx, ScriptObject* self, const Value* index, const Value& v);
using ConstructorFn = ScriptObject* (*)(RunContext& ctx, ClassInfo* cls, Value* args);

struct ParamSpec {
  QString name;
  Type* type = nullptr;
  bool byRef = false;
  bool untyped = false;  // an untyped buffer (`var Buffer`): arrives as an UntypedArg
};

// An untyped buffer argument (TStream.Read/Write): the variable's storage and type, or for
// `s[i]` the string variable and the character the buffer starts at. A method receives a
// pointer to it in the argument's `i`; what it writes into `storage` it charges itself.
struct UntypedArg {
  Value* storage = nullptr;
  const Type* type = nullptr;
  int64_t charIndex = 0;  // 1-based start in a text, 0 for a whole variable
};
inline UntypedArg& untypedArg(const Value& v) { return *reinterpret_cast<UntypedArg*>(static_cast<intptr_t>(v.i)); }

struct Member {
  enum class Kind { Method, Property, Constructor };
  Kind kind = Kind::Method;
  QString name;
  std::vector<ParamSpec> params;  // method arguments or property index
  Type* result = nullptr;         // method result or property type; null for procedures
  MethodFn method = nullptr;
  GetterFn getter = nullptr;
  SetterFn setter = nullptr;
  ConstructorFn constructor = nullptr;
  bool isDefault = false;   // the default indexed property (`list[i]`)
  bool acceptsNil = false;  // Free may be called on nil
};

struct ClassInfo {
  QString name;
  ClassInfo* parent = nullptr;
  Type* type = nullptr;
  std::vector<Member> members;
  std::shared_ptr<ScriptClassInfo> script;  // a class the script declares (script_classes.h)

  const Member* find(const QString& memberName) const;
  const Member* defaultProperty() const;
  // The constructor `name` that takes `argCount` arguments, or null.
  const Member* findConstructor(const QString& name, size_t argCount) const;
  bool inheritsFrom(const ClassInfo* other) const;
};

// An instance of a script class. Objects belong to the run that created them; `Free`
// releases their contents at once and marks them, the shell goes when the run ends.
struct ScriptObject {
  ClassInfo* cls = nullptr;
  bool freed = false;
  std::vector<Value> fields;  // the fields of a script class, sized once when made
  virtual ~ScriptObject() = default;
  virtual void release() {}
  // Adds what the object holds besides itself (item texts, buffers) to a measurement.
  virtual void measure(MemoryMeasure&) const {}
  // `Assign`: copies `source` (not null) into this object; false when this class cannot
  // take that one (the caller raises EConvertError).
  virtual bool assignFrom(RunContext&, ScriptObject*) { return false; }
};

// `Free`: runs the destructor of a script class's object (and of the components an object
// owns), then frees it.
void destroyScriptObject(RunContext& c, ScriptObject* o);

struct ExceptionObject : ScriptObject {
  QString message;
  void measure(MemoryMeasure& m) const override;
};

// The C++ exception that carries a script exception, a run-time error or a stop request.
struct ScriptError {
  QString className;  // "Exception", "EDivByZero", ...
  QString message;
  ScriptObject* object = nullptr;  // the raised exception object, once one exists
  bool catchable = true;           // stop requests and stack exhaustion are not catchable
  bool positioned = false;
  bool halted = false;  // Halt: ends the run; with exit code 0 the run succeeded
  int exitCode = 0;
  int proc = 0;
  int pos = 0;
  int line = 0;
  int column = 0;
};

[[noreturn]] void throwRuntime(const QString& className, const QString& message);

// A routine of the class libraries (Rect, Point, RGB), declared to scripts by its heading.
using LibraryFn = Value (*)(RunContext& ctx, std::vector<Value>& args);
struct LibraryRoutine {
  QString heading;
  LibraryFn fn = nullptr;
};
struct LibraryConstant {
  QString name;
  Type* type = nullptr;
  Value value;
};

// The built-in classes (TObject, TPersistent, TStrings, TStringList, Exception and its
// kinds, and the class libraries), shared by every compiled program, with the types,
// constants and routines the libraries add.
struct BuiltinClasses {
  QHash<QString, ClassInfo*> byName;  // keys in lower case
  ClassInfo* tobject = nullptr;
  ClassInfo* tstringlist = nullptr;
  ClassInfo* exception = nullptr;
  std::vector<std::unique_ptr<ClassInfo>> owned;
  std::vector<std::unique_ptr<Type>> ownedTypes;
  std::vector<std::pair<QString, Type*>> typeNames;  // besides the classes
  std::vector<LibraryConstant> constants;
  std::vector<LibraryRoutine> routines;
  static const BuiltinClasses& instance();
};

// The shared simple types.
struct BuiltinTypes {
  Type* integer;
  Type* cardinal;
  Type* int64;
  Type* byte;
  Type* word;
  Type* shortint;
  Type* smallint;
  Type* uint64;
  Type* boolean;
  Type* chr;
  Type* string;
  Type* flt;
  Type* pointer;
  Type* nil;
  Type* voidType;
  Type* constArray;
  Type* variant;
  std::vector<std::unique_ptr<Type>> owned;
  static const BuiltinTypes& instance();
};

}  // namespace zorva::scripting
