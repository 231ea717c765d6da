/*
 * Adds classes, members, named types, enumeration constants and routines to the BuiltinClasses
 * given to the constructor, and all of them are kept there. Each class gets a ClassInfo and a Type
 * of kind Class, owned by the lists in BuiltinClasses, which point at each other; the class is
 * also indexed under its lowercased name. Members are appended to the class's list in the order
 * they are registered. Enumerations and records go through type(), so their names land in
 * typeNames with the spelling given.
 */
#include "scripting/class_builder.h"

namespace zorva::scripting {

ClassInfo* ClassBuilder::cls(const char* name, ClassInfo* parent) {
  bc_.owned.push_back(std::make_unique<ClassInfo>());
  ClassInfo* info = bc_.owned.back().get();
  info->name = name;
  info->parent = parent;
  bc_.ownedTypes.push_back(std::make_unique<Type>());
  info->type = bc_.ownedTypes.back().get();
  info->type->kind = TypeKind::Class;
  info->type->name = name;
  info->type->classInfo = info;
  // The key is lowercased so find() matches a class name written in any case.
  bc_.byName.insert(QString(name).toLower(), info);
  return info;
}

void ClassBuilder::method(ClassInfo* c, const char* name, MethodFn fn, std::vector<ParamSpec> params, Type* result) {
  Member m;
  m.kind = Member::Kind::Method;
  m.name = name;
  m.method = fn;
  m.params = std::move(params);
  m.result = result;
  c->members.push_back(m);
}

void ClassBuilder::property(ClassInfo* c, const char* name, Type* type, GetterFn g, SetterFn s,
                            std::vector<ParamSpec> index, bool isDefault) {
  Member m;
  m.kind = Member::Kind::Property;
  m.name = name;
  m.result = type;
  m.getter = g;
  m.setter = s;
  m.params = std::move(index);
  m.isDefault = isDefault;
  c->members.push_back(m);
}

void ClassBuilder::constructor(ClassInfo* c, const char* name, ConstructorFn fn, std::vector<ParamSpec> params) {
  Member m;
  m.kind = Member::Kind::Constructor;
  m.name = name;
  m.constructor = fn;
  m.params = std::move(params);
  c->members.push_back(m);
}

Type* ClassBuilder::type(TypeKind kind, const char* name) {
  bc_.ownedTypes.push_back(std::make_unique<Type>());
  Type* t = bc_.ownedTypes.back().get();
  t->kind = kind;
  t->name = name;
  bc_.typeNames.emplace_back(name, t);
  return t;
}

Type* ClassBuilder::enumeration(const char* name, std::initializer_list<const char*> values, const char* setName,
                                Type** setType) {
  Type* e = type(TypeKind::Enum, name);
  for (const char* v : values) {
    // The value is the number of names added so far, so {"a","b","c"} gives a=0, b=1, c=2.
    constant(v, e, e->enumNames.size());
    e->enumNames << v;
  }
  e->low = 0;
  // For the same three values, high is 2; an empty list leaves high at -1.
  e->high = e->enumNames.size() - 1;
  if (setName) {
    Type* s = type(TypeKind::Set, setName);
    s->element = e;
    // setType is written only when a set is made, so a caller passing no setName gets its pointer
    // unchanged.
    if (setType) *setType = s;
  }
  return e;
}

Type* ClassBuilder::record(const char* name, std::initializer_list<const char*> integerFields) {
  Type* r = type(TypeKind::Record, name);
  // Field names are stored lowercased, and every field has the built-in integer type.
  for (const char* f : integerFields) r->fields.push_back({QString(f).toLower(), BuiltinTypes::instance().integer});
  return r;
}

void ClassBuilder::constant(const char* name, Type* t, int64_t value) {
  bc_.constants.push_back({name, t, Value::ofInt(value)});
}

// Only the heading text is kept here; the compiler parses it later, when it declares the routine.
void ClassBuilder::routine(const char* heading, LibraryFn fn) { bc_.routines.push_back({heading, fn}); }

}  // namespace zorva::scripting
