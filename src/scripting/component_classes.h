#pragma once
// TComponent: objects that own other components by their Owner and free them with
// themselves. Controls and forms derive from ComponentObject.

#include "scripting/script_object.h"

namespace zorva::scripting {

class ClassBuilder;

struct ComponentObject : ScriptObject {
  ComponentObject* owner = nullptr;
  std::vector<ComponentObject*> components;  // in the order they joined
  QString name;

  // Frees the owned components first, then leaves the owner. A subclass that overrides it
  // calls this one. Objects are destroyed only when the run ends, in no particular order,
  // so a destructor must not reach other script objects through these pointers.
  void release() override;
  void measure(MemoryMeasure& m) const override;

  void insertComponent(ComponentObject* component);  // leaves its old owner first
  void removeComponent(ComponentObject* component);
  ComponentObject* findComponent(const QString& componentName) const;
};

// Adopts `component` into the run as an instance of `cls` owned by `owner` (nil, or a
// component; anything else raises EInvalidCast). Constructors of component classes use it.
ComponentObject* adoptComponent(RunContext& c, std::unique_ptr<ComponentObject> component, ClassInfo* cls,
                                ScriptObject* owner);

// TPersistent.Assign, TComponent and EComponentError.
void registerComponentClasses(ClassBuilder& b);

}  // namespace zorva::scripting
