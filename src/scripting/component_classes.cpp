#include "scripting/component_classes.h"

#include "scripting/class_builder.h"
#include "scripting/run_context.h"

#include <algorithm>

namespace zorva::scripting {

namespace {

[[noreturn]] void componentError(const QString& message) { throwRuntime("EComponentError", message); }

bool isValidIdent(const QString& s) {
  if (s.isEmpty()) return false;
  auto letter = [](QChar ch) { return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || ch == u'_'; };
  if (!letter(s[0])) return false;
  return std::all_of(s.begin(), s.end(), [&](QChar ch) { return letter(ch) || (ch >= u'0' && ch <= u'9'); });
}

ComponentObject* componentOrNil(RunContext& c, ScriptObject* o) {
  if (!o) return nullptr;
  return objectAs<ComponentObject>(c.checkObject(o));
}

ScriptObject* constructComponent(RunContext& c, ClassInfo* cls, Value* args) {
  return adoptComponent(c, std::make_unique<ComponentObject>(), cls, args[0].obj);
}

Value mAssign(RunContext& c, ScriptObject* self, Value* a) {
  ScriptObject* source = a[0].obj;
  if (source) c.checkObject(source);
  if (!source || !self->assignFrom(c, source))
    throwRuntime("EConvertError",
                 QString("Cannot assign a %1 to a %2.").arg(source ? source->cls->name : "Nil", self->cls->name));
  return Value();
}

Value gOwner(RunContext&, ScriptObject* self, const Value*) {
  return Value::ofObject(objectAs<ComponentObject>(self)->owner);
}
Value gName(RunContext&, ScriptObject* self, const Value*) {
  return Value::ofString(objectAs<ComponentObject>(self)->name);
}
void sName(RunContext&, ScriptObject* self, const Value*, const Value& v) {
  auto* comp = objectAs<ComponentObject>(self);
  if (!v.s.isEmpty() && !isValidIdent(v.s)) componentError(QString("\"%1\" is not a valid component name").arg(v.s));
  if (comp->owner && !v.s.isEmpty()) {
    ComponentObject* other = comp->owner->findComponent(v.s);
    if (other && other != comp)
      componentError(QString("Duplicate name: A component named \"%1\" already exists").arg(v.s));
  }
  comp->name = v.s;
}
Value gComponentCount(RunContext&, ScriptObject* self, const Value*) {
  return Value::ofInt(static_cast<int64_t>(objectAs<ComponentObject>(self)->components.size()));
}
Value gComponents(RunContext&, ScriptObject* self, const Value* i) {
  const auto& list = objectAs<ComponentObject>(self)->components;
  if (i->i < 0 || i->i >= static_cast<int64_t>(list.size()))
    throwRuntime("EListError", QString("List index (%1) out of bounds").arg(i->i));
  return Value::ofObject(list[static_cast<size_t>(i->i)]);
}
Value gComponentIndex(RunContext&, ScriptObject* self, const Value*) {
  auto* comp = objectAs<ComponentObject>(self);
  if (!comp->owner) return Value::ofInt(-1);
  const auto& list = comp->owner->components;
  return Value::ofInt(std::find(list.begin(), list.end(), comp) - list.begin());
}
Value mFindComponent(RunContext&, ScriptObject* self, Value* a) {
  return Value::ofObject(objectAs<ComponentObject>(self)->findComponent(a[0].s));
}
Value mInsertComponent(RunContext& c, ScriptObject* self, Value* a) {
  ComponentObject* comp = componentOrNil(c, a[0].obj);
  if (!comp) componentError("Cannot insert nil");
  auto* owner = objectAs<ComponentObject>(self);
  for (const ComponentObject* o = owner; o; o = o->owner)
    if (o == comp) componentError("A component cannot own itself or its owner");
  if (!comp->name.isEmpty() && owner->findComponent(comp->name))
    componentError(QString("Duplicate name: A component named \"%1\" already exists").arg(comp->name));
  c.charge(static_cast<int64_t>(sizeof(void*)) * 2);
  owner->insertComponent(comp);
  return Value();
}
Value mRemoveComponent(RunContext& c, ScriptObject* self, Value* a) {
  ComponentObject* comp = componentOrNil(c, a[0].obj);
  if (comp && comp->owner == self) objectAs<ComponentObject>(self)->removeComponent(comp);
  return Value();
}
Value mDestroyComponents(RunContext&, ScriptObject* self, Value*) {
  auto* owner = objectAs<ComponentObject>(self);
  while (!owner->components.empty()) {
    ComponentObject* last = owner->components.back();
    last->release();
    last->freed = true;
  }
  return Value();
}

}  // namespace

void ComponentObject::release() {
  while (!components.empty()) {
    ComponentObject* last = components.back();
    last->release();  // takes itself out of this list
    last->freed = true;
  }
  if (owner) owner->removeComponent(this);
  name.clear();
}

void ComponentObject::measure(MemoryMeasure& m) const {
  m.text(name);
  m.total += static_cast<int64_t>(components.capacity() * sizeof(void*));
}

void ComponentObject::insertComponent(ComponentObject* component) {
  if (component->owner) component->owner->removeComponent(component);
  component->owner = this;
  components.push_back(component);
}

void ComponentObject::removeComponent(ComponentObject* component) {
  components.erase(std::remove(components.begin(), components.end(), component), components.end());
  component->owner = nullptr;
}

ComponentObject* ComponentObject::findComponent(const QString& componentName) const {
  if (componentName.isEmpty()) return nullptr;
  for (ComponentObject* comp : components)
    if (comp->name.compare(componentName, Qt::CaseInsensitive) == 0) return comp;
  return nullptr;
}

ComponentObject* adoptComponent(RunContext& c, std::unique_ptr<ComponentObject> component, ClassInfo* cls,
                                ScriptObject* owner) {
  ComponentObject* ownerComponent = componentOrNil(c, owner);
  component->cls = cls;
  ComponentObject* made = c.adopt(std::move(component));
  if (ownerComponent) {
    c.charge(static_cast<int64_t>(sizeof(void*)) * 2);
    ownerComponent->insertComponent(made);
  }
  return made;
}

void registerComponentClasses(ClassBuilder& b) {
  const BuiltinTypes& bt = BuiltinTypes::instance();
  ClassInfo* tpersistent = b.find("TPersistent");
  b.method(tpersistent, "Assign", mAssign, {{"Source", tpersistent->type, false}});

  ClassInfo* tcomponent = b.cls("TComponent", tpersistent);
  ParamSpec component{"AComponent", tcomponent->type, false};
  b.constructor(tcomponent, "Create", constructComponent, {{"AOwner", tcomponent->type, false}});
  b.property(tcomponent, "Owner", tcomponent->type, gOwner, nullptr);
  b.property(tcomponent, "Name", bt.string, gName, sName);
  b.property(tcomponent, "ComponentCount", bt.integer, gComponentCount, nullptr);
  b.property(tcomponent, "Components", tcomponent->type, gComponents, nullptr, {{"Index", bt.integer, false}});
  b.property(tcomponent, "ComponentIndex", bt.integer, gComponentIndex, nullptr);
  b.method(tcomponent, "FindComponent", mFindComponent, {{"AName", bt.string, false}}, tcomponent->type);
  b.method(tcomponent, "InsertComponent", mInsertComponent, {component});
  b.method(tcomponent, "RemoveComponent", mRemoveComponent, {component});
  b.method(tcomponent, "DestroyComponents", mDestroyComponents, {});
  b.cls("EComponentError", b.find("Exception"));
  b.cls("EListError", b.find("Exception"));
}

}  // namespace zorva::scripting
