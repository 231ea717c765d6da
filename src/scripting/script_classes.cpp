// Objects of the classes a script declares: making them, calling their methods, freeing them.
#include "scripting/script_classes.h"

#include "scripting/class_builder.h"
#include "scripting/component_classes.h"

namespace zorva::scripting {

// Creates, calls and frees objects of script-declared classes, and looks up their fields, methods
// and properties by lower-case name, searching nearest-first. newScriptInstance builds the engine
// part through an engine constructor, or makes a plain object when the engine base is TObject or
// no constructor is found, then adds the script fields at their initial values.
// ScriptConstructExpr runs the script constructor after that and frees the object if it raises.
// ScriptMethodCallExpr takes the routine from the object's vtable for a virtual slot, runs it with
// the object as Self, and frees the object after a destructor call. destroyScriptObject runs the
// destructor and then destroys owned components newest-first, and freeNow marks the object freed
// and clears its fields even when those steps raise.
int ScriptClassInfo::findField(const QString& lowerName) const {
  for (size_t k = fields.size(); k-- > 0;)
    if (fields[k].name == lowerName) return static_cast<int>(k);
  return -1;
}

// The object's own class is searched before its script ancestors, so a derived class's method
// hides an ancestor's method of the same name.
const ScriptMethod* ScriptClassInfo::findMethod(const QString& lowerName) const {
  for (const ScriptClassInfo* c = this; c; c = c->parent)
    for (const auto& m : c->methods)
      if (m->name == lowerName) return m.get();
  return nullptr;
}

const ScriptProperty* ScriptClassInfo::findProperty(const QString& lowerName) const {
  for (const ScriptClassInfo* c = this; c; c = c->parent)
    for (const ScriptProperty& p : c->properties)
      if (p.name == lowerName) return &p;
  return nullptr;
}

// The first default property found wins, searching the nearest class first.
const ScriptProperty* ScriptClassInfo::defaultProperty() const {
  for (const ScriptClassInfo* c = this; c; c = c->parent)
    for (const ScriptProperty& p : c->properties)
      if (p.isDefault) return &p;
  return nullptr;
}

namespace {

// The engine constructor that makes the engine part of an object whose script constructor
// runs afterwards: `Create` with the fewest arguments (which then get their zero values).
const Member* allocator(const ClassInfo* base) {
  // The nearest engine ancestor that declares any Create is used. Among its constructors, the one
  // with the fewest parameters wins, and on a tie the first declared wins.
  for (const ClassInfo* c = base; c; c = c->parent) {
    const Member* best = nullptr;
    for (const Member& m : c->members)
      if (m.kind == Member::Kind::Constructor && m.name.compare("Create", Qt::CaseInsensitive) == 0 &&
          (!best || m.params.size() < best->params.size()))
        best = &m;
    if (best) return best;
  }
  return nullptr;
}

void freeNow(ScriptObject* o) {
  // Freeing twice does nothing. Clearing the fields drops the strings and aggregates they hold.
  if (o->freed) return;
  o->release();
  o->freed = true;
  for (Value& v : o->fields) v = Value();
}

}  // namespace

ScriptObject* newScriptInstance(RunContext& c, ClassInfo* cls, const Member* ctor, Value* args) {
  const ScriptClassInfo* sc = cls->script.get();
  const BuiltinClasses& bc = BuiltinClasses::instance();
  ScriptObject* o = nullptr;
  if (!ctor && sc->importBase != bc.tobject) ctor = allocator(sc->importBase);
  if (!ctor || sc->importBase == bc.tobject) {
    auto plain = std::make_unique<ScriptObject>();
    plain->cls = cls;
    o = c.adopt(std::move(plain));
  } else {
    Value zero[kMaxBuiltinArgs];
    // Without given arguments, the engine constructor gets zeroed Values.
    o = ctor->constructor(c, cls, args ? args : zero);
  }
  const size_t n = sc->fields.size();
  if (n) {
    // The fields are charged as one block: n Values plus kHeapOverhead.
    c.charge(static_cast<int64_t>(n * sizeof(Value)) + kHeapOverhead);
    o->fields.resize(n);
    for (size_t k = 0; k < n; ++k) initValue(sc->fields[k].type, o->fields[k], &c);
  }
  return o;
}

void destroyScriptObject(RunContext& c, ScriptObject* o) {
  if (o->freed) return;
  const ScriptClassInfo* sc = o->cls->script.get();
  try {
    if (sc && sc->destroy && sc->destroy->body) invokeMethod(c, sc->destroy, o, {});
    // A component frees what it owns, each through its own destructor.
    if (auto* owner = dynamic_cast<ComponentObject*>(o)) {
      while (!owner->components.empty()) {
        ComponentObject* last = owner->components.back();
        destroyScriptObject(c, last);
        // If destroying a component did not remove it from its owner, it is removed here, so the
        // loop always moves on to the next component.
        if (!owner->components.empty() && owner->components.back() == last) owner->removeComponent(last);
      }
    }
  } catch (ScriptError&) {
    freeNow(o);
    throw;
  }
  freeNow(o);
}

Value ScriptMethodCallExpr::call(RunContext& c) {
  ScriptObject* o = c.checkObject(object->v(c).obj);
  // A hard cast may have put another class's object here.
  if (!o->cls->inheritsFrom(routine->ownerClass)) throwRuntime("EInvalidCast", "Invalid type cast");
  // For a virtual slot, the routine comes from the object's own class, so an overriding method
  // runs.
  Routine* r = vslot >= 0 ? o->cls->script->vtable[static_cast<size_t>(vslot)] : routine;
  if (!r->body) throwRuntime("EAbstractError", "Abstract method called");
  invokeMethod(c, r, o, args);
  // The result is taken out of *c.sp before any free, while the frame's slot still holds it.
  Value result = std::move(*c.sp);
  if (destroys) freeNow(o);
  return result;
}

Value ScriptConstructExpr::v(RunContext& c) {
  // Without a script constructor, the evaluated arguments go to the engine class's constructor.
  if (!routine) {
    Value a[kMaxBuiltinArgs];
    for (size_t k = 0; k < args.size(); ++k) a[k] = args[k]->v(c);
    return Value::ofObject(newScriptInstance(c, cls, importCtor, a));
  }
  ScriptObject* o = newScriptInstance(c, cls, nullptr, nullptr);
  try {
    invokeMethod(c, routine, o, args);
  } catch (ScriptError&) {
    // A constructor that raises leaves no object behind.
    freeNow(o);
    throw;
  }
  return Value::ofObject(o);
}

Value InheritedEngineCtorExpr::v(RunContext& c) {
  ScriptObject* o = c.checkObject(self->v(c).obj);
  Value a[kMaxBuiltinArgs];
  for (size_t k = 0; k < args.size(); ++k) a[k] = args[k]->v(c);
  if (auto* e = dynamic_cast<ExceptionObject*>(o)) {
    // The engine constructor works the message out (CreateFmt formats it) on a scratch object.
    auto* scratch = dynamic_cast<ExceptionObject*>(ctor->constructor(c, o->cls, a));
    if (scratch) {
      e->message = scratch->message;
      freeNow(scratch);
    }
  } else if (auto* component = dynamic_cast<ComponentObject*>(o)) {
    // A component whose owner argument is non-nil joins that owner's list, and two pointers are
    // charged for the entry.
    if (a[0].obj) {
      auto* owner = objectAs<ComponentObject>(c.checkObject(a[0].obj));
      c.charge(static_cast<int64_t>(sizeof(void*)) * 2);
      owner->insertComponent(component);
    }
  }
  return Value();
}

}  // namespace zorva::scripting
