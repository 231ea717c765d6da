#pragma once
// TList (a list of pointers: in scripts, objects or integers made into pointers) and
// TObjectList, which frees the objects it owns.

#include "scripting/script_object.h"

namespace zorva::scripting {

class ClassBuilder;

struct PointerListObject : ScriptObject {
  std::vector<ScriptObject*> items;
  bool ownsObjects = false;  // TObjectList: items are freed when removed or with the list
  // The run's objects: an item is freed only if it is one of them, since a script can put
  // an integer made into a pointer into any list.
  const std::vector<std::unique_ptr<ScriptObject>>* runObjects = nullptr;

  void release() override;
  void measure(MemoryMeasure& m) const override;
  // Frees the objects among `gone` if the list owns its objects.
  void dispose(std::vector<ScriptObject*> gone);
};

void registerListClasses(ClassBuilder& b);

}  // namespace zorva::scripting
