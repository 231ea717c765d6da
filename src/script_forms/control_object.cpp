/*
 * Handles the lifetime and event dispatch of a script control. The destructor and release both
 * detach the widget's ControlEvents, so no event reaches a dead control. fire and fireKeyPress
 * pass events to the run with Sender first, and checked and control turn a missing widget or a
 * wrong class into script exceptions.
 */
#include "script_forms/control_object.h"

#include "script_forms/script_widgets.h"
#include "scripting/procedural.h"

#include <QScrollArea>

namespace zorva::scriptforms {

ControlObject::~ControlObject() {
  // Script objects are destroyed only when their run ends, in no set order: the run's
  // windows go first, with no handler running from here on.
  if (run) run->end();
  if (!widget) return;
  if (auto* events = widget->findChild<ControlEvents*>(QString(), Qt::FindDirectChildrenOnly)) events->control = nullptr;
  // The widget is deleted at once here, whereas release defers it with deleteLater.
  delete widget.data();
}

void ControlObject::release() {
  if (widget) {
    if (auto* events = widget->findChild<ControlEvents*>(QString(), Qt::FindDirectChildrenOnly))
      events->control = nullptr;
    if (auto* form = dynamic_cast<ScriptFormWidget*>(widget.data())) {
      form->shown = nullptr;
      form->closing = nullptr;
    }
    widget->hide();
    widget->deleteLater();
    widget = nullptr;
  }
  // Handlers are cleared and modal loops are woken so that a loop waiting on this control can
  // check its condition again.
  for (Value& h : handlers) h = Value();
  if (run) run->wakeModalLoops();
  ComponentObject::release();
}

void ControlObject::fire(Event e, std::vector<Value> extra) {
  if (freed || !run) return;
  const Value h = handler(e);
  std::vector<Value> args{Value::ofObject(this)};
  for (Value& v : extra) args.push_back(std::move(v));
  run->callHandler(h, args);
}

QChar fireKeyPress(ControlObject& c, QChar key) {
  if (c.freed || !c.run) return key;
  std::vector<Value> args{Value::ofObject(&c), Value::ofInt(key.unicode())};
  if (!c.run->callHandler(c.handler(Event::KeyPress), args)) return key;
  // The handler's var Key comes back in args[1]; when callHandler returns false, the original key
  // is kept.
  return QChar(static_cast<char16_t>(args[1].i));
}

QWidget* ControlObject::container() const {
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget.data()); area && area->property("zorvaBox").toBool())
    return static_cast<QScrollArea*>(area)->widget();
  return widget;
}

QWidget* ControlObject::checked() const {
  if (!widget) scripting::throwRuntime("EAccessViolation", "Access violation: the control's window is gone");
  return widget;
}

ControlObject* control(ScriptObject* o) {
  auto* c = dynamic_cast<ControlObject*>(o);
  if (!c) scripting::throwRuntime("EInvalidCast", "Invalid class typecast");
  return c;
}

}  // namespace zorva::scriptforms
