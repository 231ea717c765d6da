#pragma once
// The control classes of scripts (TControl, TWinControl, TGraphicControl, TCustomControl) and
// what the standard controls and forms share: making a control over a widget, the event
// property types, the classes by name.

#include "script_forms/control_object.h"
#include "scripting/class_builder.h"

#include <functional>

namespace zorva::scriptforms {

using scripting::ClassBuilder;
using scripting::ClassInfo;
using scripting::Type;

// The classes and types registered so far, for the registrations that follow.
struct FormsTypes {
  ClassInfo* tcomponent = nullptr;
  ClassInfo* tcontrol = nullptr;
  ClassInfo* twincontrol = nullptr;
  ClassInfo* tstrings = nullptr;
  Type* notifyEvent = nullptr;    // procedure(Sender: TObject)
  Type* keyPressEvent = nullptr;  // procedure(Sender: TObject; var Key: Char)
  Type* closeEvent = nullptr;     // procedure(Sender: TObject; var Action: TCloseAction)
  Type* color = nullptr;          // TColor
  Type* font = nullptr;           // TFont
};
FormsTypes& formsTypes();

// Makes a control of `cls` owned by `owner` (nil or a component) over the widget `make`
// builds, sized `size`, and hands it the run's state.
ControlObject* newControl(scripting::RunContext& c, ClassInfo* cls, ScriptObject* owner,
                          const std::function<QWidget*()>& make, QSize size);
// `self` as a control whose lists the widget shows up to date.
ControlObject* controlOf(ScriptObject* self);
// The control over `w` or the nearest of its parents that is one, or null.
ControlObject* controlOfWidget(QWidget* w);
// After a Qt call that may have run a handler: its error becomes the script's.
void afterQt(ControlObject* c);
// The TStrings behind a list widget's items (made on first use).
SyncedList* itemsOf(scripting::RunContext& c, ControlObject* ctl, std::function<void(const QStringList&)> show);

// A property that holds an event handler of `e`.
void eventProperty(ClassBuilder& b, ClassInfo* cls, const char* name, Event e, Type* type);

void registerControlClasses(ClassBuilder& b);
void registerStandardControls(ClassBuilder& b);
void registerFormClasses(ClassBuilder& b);
// MessageDlg, InputBox, InputQuery and their types.
void registerDialogs(ClassBuilder& b);
// TPaintBox.
void registerPaintBox(ClassBuilder& b);

}  // namespace zorva::scriptforms
