/*
 * Registers the script forms classes with the class library in one call, building the base control
 * classes before the classes that use them.
 */
#include "script_forms/forms_library.h"

#include "script_forms/control_classes.h"
#include "scripting/class_library.h"

namespace zorva::scriptforms {

namespace {

// The order matters: later registrations look up classes and types made by earlier ones.
void registerForms(scripting::BuiltinClasses& bc) {
  ClassBuilder b(bc);
  registerControlClasses(b);
  registerStandardControls(b);
  registerFormClasses(b);
  registerDialogs(b);
  registerPaintBox(b);
}

}  // namespace

bool registerFormsLibrary() { return scripting::registerClassLibrary(registerForms); }

}  // namespace zorva::scriptforms
