#pragma once
// Procedural values: a script routine held in a variable, a record field, a parameter or a
// class property, as event handlers are (`Button.OnClick := @ButtonClick;`).
//
// A class library declares a property of a procedural type with `proceduralType` (or uses
// `notifyEventType()`, the `TNotifyEvent` scripts know), keeps the Value its setter
// receives, and later runs the routine it refers to with `callProcedural`:
//
//   Type* onClick = notifyEventType();          // procedure(Sender: TObject)
//   ... setter: handler = v;                    // a copy of the Value is all it needs
//   ... when the control fires, inside the run:
//   if (isAssigned(handler)) callProcedural(c, handler, {Value::ofObject(self)});
//
// A procedural value refers to a routine of the compiled program; it is valid only while
// that program runs.

#include "scripting/script_object.h"

#include <vector>

namespace zorva::scripting {

struct RunContext;

// The procedural type with these parameters and this result (null for a procedure). Equal
// signatures give the same shared type, which lives as long as the process; it may be used
// as a member's type in a class library. The parameter and result types must live as long
// (built-in and class-library types): a compiled program makes its own procedural types.
// Thread-safe.
Type* proceduralType(const std::vector<ParamSpec>& params, Type* result);

// `TNotifyEvent = procedure(Sender: TObject)`.
Type* notifyEventType();

// Whether a value of procedural type `source` may be stored where `target` is expected:
// the same number of parameters, each of the same type and kind (value or `var`), and the
// same result.
bool sameSignature(const Type* target, const Type* source);

// Whether the value refers to a routine (false for nil).
inline bool isAssigned(const Value& routine) { return routine.proc != nullptr; }

// Runs the routine a procedural value refers to, with `args` converted as its parameters
// take them, inside the run `c`, and returns its result (an empty Value for a procedure).
// It may be called while the run is inside a host routine or method (a modal form's event
// loop firing an event handler): the routine gets a frame above everything running. A nil
// value raises EAccessViolation; script exceptions, the time limit and stop requests
// propagate as ScriptError, which the caller catches or lets through. `var` parameters
// refer to the copies in `args` here; use callProceduralInOut to see what the routine
// wrote to them.
Value callProcedural(RunContext& c, const Value& routine, std::vector<Value> args);
Value callProceduralInOut(RunContext& c, const Value& routine, std::vector<Value>& args);

}  // namespace zorva::scripting
