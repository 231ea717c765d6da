/*
 * Binds the script classes TControl and TWinControl to Qt widgets. Each callback that
 * registerControlClasses installs first resolves the script object through controlOf, which
 * flushes pending list edits into the widgets. It then works on the widget that checked() returns,
 * which throws once the window is gone. Setters that call into Qt end with afterQt, so an error
 * from a handler that Qt ran in the meantime surfaces in the script. Placement changes realign the
 * parent, and tab order is stored in a widget property that tabChain sorts by.
 */
#include "script_forms/control_classes.h"

#include "script_forms/script_widgets.h"
#include "script_forms/synced_list.h"
#include "scripting/component_classes.h"
#include "scripting/graphics_types.h"
#include "scripting/procedural.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>

#include <algorithm>

namespace zorva::scriptforms {

using scripting::BuiltinTypes;
using scripting::RunContext;
using scripting::throwRuntime;

// One table for the whole process, built on the first call. registerControlClasses fills it and
// later registrations read from it.
FormsTypes& formsTypes() {
  static FormsTypes types;
  return types;
}

// control() throws EInvalidCast for a non-control. The flush comes before any read, so properties
// see list edits that have not yet reached the widget.
ControlObject* controlOf(ScriptObject* self) {
  ControlObject* c = control(self);
  if (c->run) c->run->flushLists();
  return c;
}

// A handler run by Qt during the preceding call leaves its error on the run; this rethrows it on
// the script's side.
void afterQt(ControlObject* c) {
  if (c->run) c->run->rethrowPending();
}

ControlObject* newControl(RunContext& c, ClassInfo* cls, ScriptObject* owner, const std::function<QWidget*()>& make,
                          QSize size) {
  // The check comes before anything is adopted, so a run without a graphical application fails
  // without leaving a component behind.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    throwRuntime("EInvalidOperation", "Windows need a graphical application");
  std::shared_ptr<FormsRun> run = FormsRun::of(c);
  auto made = std::make_unique<ControlObject>();
  ControlObject* ctl = made.get();
  // adoptComponent takes the unique_ptr, so from here on ctl is only a borrowed pointer.
  scripting::adoptComponent(c, std::move(made), cls, owner);
  ctl->run = run;
  QWidget* w = make();
  ctl->widget = w;
  w->resize(size);
  // ControlEvents becomes a direct child of the widget. controlOfWidget and tabChain find the
  // control through it, and the destructor and release clear its control pointer.
  new ControlEvents(w, ctl);
  run->addWindow(w);
  return ctl;
}

SyncedList* itemsOf(RunContext& c, ControlObject* ctl, std::function<void(const QStringList&)> show) {
  // The list is made once per control; later calls return it and ignore the show callback they
  // were given.
  if (ctl->items) return ctl->items;
  auto list = std::make_unique<SyncedList>();
  list->cls = formsTypes().tstrings;
  SyncedList* raw = c.adopt(std::move(list));
  raw->show = std::move(show);
  ctl->items = raw;
  // The run keeps a flush for this list, so pending edits reach the widget whenever the run syncs.
  ctl->run->addSync([raw] { raw->flush(); });
  return raw;
}

namespace {

// ---- text, placement, state ----------------------------------------------------------------

QString textOf(QWidget* w) {
  // Widgets of none of these kinds, such as plain forms, report their window title.
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return m->toPlainText();
  if (auto* b = qobject_cast<QComboBox*>(w)) return b->currentText();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
  return w->windowTitle();
}

void setTextOf(QWidget* w, const QString& text) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->setText(text);
  if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return m->setPlainText(text);
  if (auto* b = qobject_cast<QComboBox*>(w)) {
    if (b->isEditable()) return b->setEditText(text);
    // A non-editable combo box selects the item with that text; when findText returns -1, the
    // selection is cleared.
    return b->setCurrentIndex(b->findText(text));
  }
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->setText(text);
  if (auto* l = qobject_cast<QLabel*>(w)) {
    l->setText(text);
    // Labels flagged zorvaAutoSize resize to fit the new text.
    if (l->property("zorvaAutoSize").toBool()) l->adjustSize();
    return;
  }
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->setTitle(text);
  w->setWindowTitle(text);
}

Value gText(RunContext&, ScriptObject* self, const Value*) {
  return Value::ofString(textOf(controlOf(self)->checked()));
}
void sText(RunContext&, ScriptObject* self, const Value*, const Value& v) {
  ControlObject* c = controlOf(self);
  setTextOf(c->checked(), v.s);
  if (c->items && qobject_cast<QPlainTextEdit*>(c->widget)) c->items->flush();
  afterQt(c);
}

// The frame a window adds around its client area (none for a child control).
QSize frameExtra(QWidget* w) {
  // Example: a window with a 400x300 client and a 416x339 frame geometry gives 16x39.
  if (!w->isWindow()) return QSize(0, 0);
  return w->frameGeometry().size() - w->size();
}

enum class Side { Left, Top, Width, Height, ClientWidth, ClientHeight };
template <Side S>
Value gPlace(RunContext&, ScriptObject* self, const Value*) {
  QWidget* w = controlOf(self)->checked();
  switch (S) {
    // Windows report the outer frame's position; child controls report their position inside the
    // parent.
    case Side::Left: return Value::ofInt(w->isWindow() ? w->frameGeometry().x() : w->x());
    case Side::Top: return Value::ofInt(w->isWindow() ? w->frameGeometry().y() : w->y());
    // Width and Height include the frame for windows, while ClientWidth and ClientHeight are the
    // widget's own size.
    case Side::Width: return Value::ofInt(w->width() + frameExtra(w).width());
    case Side::Height: return Value::ofInt(w->height() + frameExtra(w).height());
    case Side::ClientWidth: return Value::ofInt(w->width());
    case Side::ClientHeight: return Value::ofInt(w->height());
  }
  return Value();
}
template <Side S>
void sPlace(RunContext&, ScriptObject* self, const Value*, const Value& v) {
  ControlObject* c = controlOf(self);
  QWidget* w = c->checked();
  // Clamping to ±100000 before narrowing keeps a huge script integer from wrapping when it becomes
  // an int coordinate.
  const int n = static_cast<int>(std::clamp<int64_t>(v.i, -100000, 100000));
  switch (S) {
    // Moving keeps the other coordinate, taken from the frame for windows so that it matches what
    // gPlace reports.
    case Side::Left: w->move(n, w->isWindow() ? w->frameGeometry().y() : w->y()); break;
    case Side::Top: w->move(w->isWindow() ? w->frameGeometry().x() : w->x(), n); break;
    // The outer size minus the frame gives the client size, floored at 0. Setting Width 10 on a
    // window with 16 pixels of frame gives a client width of 0.
    case Side::Width: w->resize(std::max(0, n - frameExtra(w).width()), w->height()); break;
    case Side::Height: w->resize(w->width(), std::max(0, n - frameExtra(w).height())); break;
    case Side::ClientWidth: w->resize(std::max(0, n), w->height()); break;
    case Side::ClientHeight: w->resize(w->width(), std::max(0, n)); break;
  }
  // Every placement change realigns the parent, if there is one.
  if (w->parentWidget()) realign(w->parentWidget());
  afterQt(c);
}

Value mSetBounds(RunContext&, ScriptObject* self, Value* a) {
  ControlObject* c = controlOf(self);
  QWidget* w = c->checked();
  auto n = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -100000, 100000)); };
  w->move(n(a[0].i), n(a[1].i));
  // SetBounds takes outer sizes, as Width and Height do. AWidth 200 on a window with 16 pixels of
  // frame gives a client width of 184.
  w->resize(std::max(0, n(a[2].i) - frameExtra(w).width()), std::max(0, n(a[3].i) - frameExtra(w).height()));
  if (w->parentWidget()) realign(w->parentWidget());
  afterQt(c);
  return Value();
}

Value gAlign(RunContext&, ScriptObject* self, const Value*) {
  // Align is read back from the zorvaAlign property; a widget without that property gives 0, which
  // is alNone.
  return Value::ofInt(controlOf(self)->checked()->property("zorvaAlign").toInt());
}
void sAlign(RunContext&, ScriptObject* self, const Value*, const Value& v) {
  setAlign(controlOf(self)->checked(), static_cast<int>(v.i));
}

Value gEnabled(RunContext&, ScriptObject* self, const Value*) {
  return Value::ofInt(controlOf(self)->checked()->isEnabled());
}
void sEnabled(RunContext&, ScriptObject* self, const Value*, const Value& v) {
  controlOf(self)->checked()->setEnabled(v.i != 0);
}

// Visible is what the script asked for; a control without a parent shows nothing.
Value gVisible(RunContext&, ScriptObject* self, const Value*) {
  ControlObject* c = controlOf(self);
  // Called only for its throw when the window is gone.
  c->checked();
  // Windows report Qt's real visibility. A child reports the stored request, because a control
  // without a parent shows nothing whatever it asked for.
  return Value::ofInt(c->widget->isWindow() ? c->widget->isVisible() : c->visible);
}
void sVisible(RunContext&, ScriptObject* self, const Value*, const Value& v) {
  ControlObject* c = controlOf(self);
  QWidget* w = c->checked();
  // The request is stored first, so sParent can reapply it when the control later gets a parent.
  c->visible = v.i != 0;
  // A form that is a window of its own goes through showForm, which runs OnShow. A parentless
  // control only records the request.
  if (auto* form = dynamic_cast<ScriptFormWidget*>(w); form && w->isWindow()) {
    showForm(*c, c->visible);
  } else if (w->parentWidget()) {
    w->setVisible(c->visible);
    realign(w->parentWidget());
  }
  afterQt(c);
}
// Show and Hide are the Visible setter called with 1 and 0.
Value mShow(RunContext& ctx, ScriptObject* self, Value*) {
  sVisible(ctx, self, nullptr, Value::ofInt(1));
  return Value();
}
Value mHide(RunContext& ctx, ScriptObject* self, Value*) {
  sVisible(ctx, self, nullptr, Value::ofInt(0));
  return Value();
}

Value gHint(RunContext&, ScriptObject* self, const Value*) {
  return Value::ofString(controlOf(self)->checked()->toolTip());
}
void sHint(RunContext&, ScriptObject* self, const Value*, const Value& v) { controlOf(self)->checked()->setToolTip(v.s); }

// ---- colour and font ---------------------------------------------------------------------

QPalette::ColorRole backgroundRole(QWidget* w) {
  // Picks the palette role that Color paints: Base for edit, list and combo widgets, Button for
  // push buttons, and Window for everything else, check and radio boxes included.
  if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractItemView*>(w) ||
      qobject_cast<QComboBox*>(w))
    return QPalette::Base;
  if (qobject_cast<QAbstractButton*>(w) && !qobject_cast<QCheckBox*>(w) && !qobject_cast<QRadioButton*>(w))
    return QPalette::Button;
  return QPalette::Window;
}

Value gColor(RunContext&, ScriptObject* self, const Value*) {
  ControlObject* c = controlOf(self);
  c->checked();
  return Value::ofInt(c->color);
}
void sColor(RunContext&, ScriptObject* self, const Value*, const Value& v) {
  ControlObject* c = controlOf(self);
  QWidget* w = c->checked();
  // The script value is kept exactly as given, so Color reads back what was set even when it maps
  // to no valid QColor.
  c->color = v.i;
  const QColor color = scripting::toQColor(v.i);
  QPalette p = w->palette();
  const QPalette::ColorRole role = backgroundRole(w);
  // An invalid colour puts back the role's colour from a default QPalette.
  p.setColor(role, color.isValid() ? color : QPalette().color(role));
  w->setPalette(p);
  // Window-role widgets paint their background only with auto-fill on, so resetting the colour
  // turns auto-fill off again.
  if (role == QPalette::Window) w->setAutoFillBackground(color.isValid());
}

void showFont(QWidget* w, const scripting::FontObject& f) {
  w->setFont(f.toQFont());
  const QColor color = scripting::toQColor(f.color);
  if (!color.isValid()) return;
  QPalette p = w->palette();
  // The font colour goes to all three text roles so that labels, edits and buttons all show it; an
  // invalid colour leaves the palette alone.
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) p.setColor(role, color);
  w->setPalette(p);
}

Value gFont(RunContext& ctx, ScriptObject* self, const Value*) {
  ControlObject* c = controlOf(self);
  QWidget* w = c->checked();
  // The TFont is made on first read from the widget's family and size. A non-positive point size,
  // as with a pixel-sized font, keeps the new font's own default size.
  if (!c->font) {
    scripting::FontObject* f = scripting::newFont(ctx);
    f->name = w->font().family();
    f->size = w->font().pointSize() > 0 ? w->font().pointSize() : f->size;
    // onChange holds a guarded pointer, so a change after the widget is deleted does nothing.
    QPointer<QWidget> target = w;
    f->onChange = [target, f] {
      if (target) showFont(target, *f);
    };
    c->font = f;
  }
  return Value::ofObject(c->font);
}
void sFont(RunContext& ctx, ScriptObject* self, const Value*, const Value& v) {
  // Reading first makes sure the control's own TFont exists. Assigning copies into it rather than
  // replacing it, and nil is ignored.
  Value mine = gFont(ctx, self, nullptr);
  if (!v.obj) return;
  (void)ctx.checkObject(v.obj);
  if (!mine.obj->assignFrom(ctx, v.obj)) throwRuntime("EConvertError", "Cannot assign to a TFont");
  static_cast<scripting::FontObject*>(mine.obj)->changed();
}

// ---- parent ------------------------------------------------------------------------------

}  // namespace

// Returns the first widget, from w upwards, whose direct ControlEvents child still names a
// control; ControlEvents cleared by a freed control are passed over.
ControlObject* controlOfWidget(QWidget* w) {
  for (; w; w = w->parentWidget())
    if (auto* events = w->findChild<ControlEvents*>(QString(), Qt::FindDirectChildrenOnly); events && events->control)
      return events->control;
  return nullptr;
}

namespace {

Value gParent(RunContext&, ScriptObject* self, const Value*) {
  QWidget* w = controlOf(self)->checked();
  // A window has no Parent. A child reports the nearest control at or above its parent widget, so
  // a scroll box's inner area resolves to the scroll box.
  return Value::ofObject(w->isWindow() ? nullptr : controlOfWidget(w->parentWidget()));
}
void sParent(RunContext& ctx, ScriptObject* self, const Value*, const Value& v) {
  ControlObject* c = controlOf(self);
  QWidget* w = c->checked();
  // Remembered before reparenting so the old parent can be realigned once the control has left it.
  QWidget* old = w->isWindow() ? nullptr : w->parentWidget();
  if (!v.obj) {
    // With nil, the widget is hidden and loses its parent, so Qt treats it as a window and gParent
    // then reports nil.
    w->hide();
    w->setParent(nullptr);
  } else {
    ControlObject* parent = control(ctx.checkObject(v.obj));
    // Only TWinControl descendants can hold child controls.
    if (!parent->cls->inheritsFrom(formsTypes().twincontrol))
      throwRuntime("EInvalidOperation", "Control '" + c->name + "' cannot have a parent that is not a TWinControl");
    // Walking up from the new parent rejects cycles: making A the parent of A, or of any control
    // inside A, throws.
    for (QWidget* p = parent->checked(); p; p = p->parentWidget())
      if (p == w) throwRuntime("EInvalidOperation", "A control cannot be its own parent");
    // Children go into container(), the inner area for scroll boxes. Qt hides a widget when its
    // parent changes, so the visibility the script last asked for is put back.
    w->setParent(parent->container());
    w->setVisible(c->visible);
    realign(parent->container());
  }
  if (old) realign(old);
  afterQt(c);
}

Value mSetFocus(RunContext&, ScriptObject* self, Value*) {
  ControlObject* c = controlOf(self);
  c->checked()->setFocus(Qt::OtherFocusReason);
  afterQt(c);
  return Value();
}
Value mFocused(RunContext&, ScriptObject* self, Value*) { return Value::ofInt(controlOf(self)->checked()->hasFocus()); }

// TabOrder: the place of a control among its parent's controls as Tab visits them. A control
// keeps the place a script gave it (kTabPlace); the others follow in the order they were put
// on the parent, as in Delphi, where a control joins at the end.
const char* const kTabPlace = "zorvaTabPlace";
// The chain holds only the parent's direct widget children that carry a live ControlEvents.
// stable_sort puts controls with a kTabPlace first, ordered by place, and keeps the rest in
// children() order. Example: A (no place), B (place 1) and C (place 0) sort to C, B, A.
std::vector<QWidget*> tabChain(QWidget* w) {
  QWidget* parent = w->parentWidget();
  // A window or a parentless widget forms a chain of itself alone.
  if (!parent || w->isWindow()) return {w};
  std::vector<QWidget*> chain;
  for (QObject* o : parent->children()) {
    auto* s = qobject_cast<QWidget*>(o);
    auto* events = s ? s->findChild<ControlEvents*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (s && !s->isWindow() && events && events->control) chain.push_back(s);
  }
  std::stable_sort(chain.begin(), chain.end(), [](QWidget* a, QWidget* b) {
    const QVariant pa = a->property(kTabPlace), pb = b->property(kTabPlace);
    return pa.isValid() && (!pb.isValid() || pa.toInt() < pb.toInt());
  });
  return chain;
}
Value gTabOrder(RunContext&, ScriptObject* self, const Value*) {
  QWidget* w = controlOf(self)->checked();
  const std::vector<QWidget*> chain = tabChain(w);
  const auto at = std::find(chain.begin(), chain.end(), w);
  return Value::ofInt(at == chain.end() ? -1 : at - chain.begin());  // -1 without a parent
}
void sTabOrder(RunContext&, ScriptObject* self, const Value*, const Value& v) {
  QWidget* w = controlOf(self)->checked();
  std::vector<QWidget*> chain = tabChain(w);
  const auto place = std::find(chain.begin(), chain.end(), w);
  // When w is not in the chain, nothing changes.
  if (place == chain.end()) return;
  chain.erase(place);
  // Past the end (or negative, as Delphi's -1) is the last place.
  const auto at = v.i < 0 || v.i > static_cast<int64_t>(chain.size()) ? chain.size() : static_cast<size_t>(v.i);
  chain.insert(chain.begin() + static_cast<std::ptrdiff_t>(at), w);
  // Each control in the chain gets its place written, so later tabChain calls keep this order;
  // Qt's tab chain is then linked pair by pair in the same order.
  for (size_t k = 0; k < chain.size(); ++k) chain[k]->setProperty(kTabPlace, static_cast<int>(k));
  for (size_t k = 0; k + 1 < chain.size(); ++k) QWidget::setTabOrder(chain[k], chain[k + 1]);
}
Value mBringToFront(RunContext&, ScriptObject* self, Value*) {
  QWidget* w = controlOf(self)->checked();
  w->raise();
  // Windows are also activated, not only raised.
  if (w->isWindow()) w->activateWindow();
  return Value();
}
Value mRepaint(RunContext&, ScriptObject* self, Value*) {
  // Repaint, Refresh and Invalidate all schedule a paint through update() instead of painting at
  // once.
  controlOf(self)->checked()->update();
  return Value();
}

template <Event E>
Value gEvent(RunContext&, ScriptObject* self, const Value*) {
  // Handlers go through control() rather than controlOf and checked(), so a control whose window
  // is gone can still read and write them.
  return control(self)->handler(E);
}
template <Event E>
void sEvent(RunContext&, ScriptObject* self, const Value*, const Value& v) {
  control(self)->handler(E) = v;
}

ScriptObject* constructControl(RunContext& c, ClassInfo* cls, Value* args) {
  // A bare TControl is a plain 100x100 QWidget; args[0] is AOwner.
  return newControl(c, cls, args[0].obj, [] { return new QWidget; }, QSize(100, 100));
}

}  // namespace

void eventProperty(ClassBuilder& b, ClassInfo* cls, const char* name, Event e, Type* type) {
  // The getter and setter are templated on the event, so each runtime value is mapped to its own
  // instantiation; Count registers nothing.
  switch (e) {
    case Event::Click: return b.property(cls, name, type, gEvent<Event::Click>, sEvent<Event::Click>);
    case Event::Change: return b.property(cls, name, type, gEvent<Event::Change>, sEvent<Event::Change>);
    case Event::DblClick: return b.property(cls, name, type, gEvent<Event::DblClick>, sEvent<Event::DblClick>);
    case Event::KeyPress: return b.property(cls, name, type, gEvent<Event::KeyPress>, sEvent<Event::KeyPress>);
    case Event::Enter: return b.property(cls, name, type, gEvent<Event::Enter>, sEvent<Event::Enter>);
    case Event::Exit: return b.property(cls, name, type, gEvent<Event::Exit>, sEvent<Event::Exit>);
    case Event::Show: return b.property(cls, name, type, gEvent<Event::Show>, sEvent<Event::Show>);
    case Event::Close: return b.property(cls, name, type, gEvent<Event::Close>, sEvent<Event::Close>);
    case Event::Paint: return b.property(cls, name, type, gEvent<Event::Paint>, sEvent<Event::Paint>);
    case Event::Count: break;
  }
}

void registerControlClasses(ClassBuilder& b) {
  const BuiltinTypes& bt = BuiltinTypes::instance();
  FormsTypes& t = formsTypes();
  t.tcomponent = b.find("TComponent");
  t.tstrings = b.find("TStrings");
  t.font = b.find("TFont")->type;
  // TColor is matched without regard to case. If none is found, Color falls back to Integer below.
  for (const auto& [name, type] : b.classes().typeNames)
    if (name.compare("TColor", Qt::CaseInsensitive) == 0) t.color = type;
  ClassInfo* tobject = b.classes().tobject;
  // The shared type of this signature, which notifyEventType() names TNotifyEvent (it cannot
  // be asked for here: it needs the built-in classes, which are being made).
  t.notifyEvent = scripting::proceduralType({{"Sender", tobject->type, false}}, nullptr);
  // Key is passed by reference (the true flag), so a change that the handler makes to it comes
  // back to fireKeyPress.
  t.keyPressEvent = scripting::proceduralType({{"Sender", tobject->type, false}, {"Key", bt.chr, true}}, nullptr);
  // This type is registered by name here, whereas the notify type is not.
  b.classes().typeNames.push_back({"TKeyPressEvent", t.keyPressEvent});
  // The members are listed in the same order as the Align enum.
  Type* align = b.enumeration("TAlign", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"});

  ClassInfo* tcontrol = b.cls("TControl", t.tcomponent);
  t.tcontrol = tcontrol;
  b.constructor(tcontrol, "Create", constructControl, {{"AOwner", t.tcomponent->type, false}});
  b.property(tcontrol, "Left", bt.integer, gPlace<Side::Left>, sPlace<Side::Left>);
  b.property(tcontrol, "Top", bt.integer, gPlace<Side::Top>, sPlace<Side::Top>);
  b.property(tcontrol, "Width", bt.integer, gPlace<Side::Width>, sPlace<Side::Width>);
  b.property(tcontrol, "Height", bt.integer, gPlace<Side::Height>, sPlace<Side::Height>);
  b.property(tcontrol, "ClientWidth", bt.integer, gPlace<Side::ClientWidth>, sPlace<Side::ClientWidth>);
  b.property(tcontrol, "ClientHeight", bt.integer, gPlace<Side::ClientHeight>, sPlace<Side::ClientHeight>);
  b.method(tcontrol, "SetBounds", mSetBounds,
           {{"ALeft", bt.integer, false}, {"ATop", bt.integer, false}, {"AWidth", bt.integer, false},
            {"AHeight", bt.integer, false}});
  b.property(tcontrol, "Align", align, gAlign, sAlign);
  b.property(tcontrol, "Enabled", bt.boolean, gEnabled, sEnabled);
  b.property(tcontrol, "Visible", bt.boolean, gVisible, sVisible);
  b.property(tcontrol, "Hint", bt.string, gHint, sHint);
  // Caption and Text share one getter and setter, so both read and write the same widget text.
  b.property(tcontrol, "Caption", bt.string, gText, sText);
  b.property(tcontrol, "Text", bt.string, gText, sText);
  b.property(tcontrol, "Color", t.color ? t.color : bt.integer, gColor, sColor);
  b.property(tcontrol, "Font", t.font, gFont, sFont);
  b.method(tcontrol, "Show", mShow, {});
  b.method(tcontrol, "Hide", mHide, {});
  b.method(tcontrol, "BringToFront", mBringToFront, {});
  b.method(tcontrol, "Repaint", mRepaint, {});
  // Refresh and Invalidate are aliases of Repaint.
  b.method(tcontrol, "Refresh", mRepaint, {});
  b.method(tcontrol, "Invalidate", mRepaint, {});
  eventProperty(b, tcontrol, "OnClick", Event::Click, t.notifyEvent);
  eventProperty(b, tcontrol, "OnDblClick", Event::DblClick, t.notifyEvent);

  ClassInfo* twincontrol = b.cls("TWinControl", tcontrol);
  t.twincontrol = twincontrol;
  // Parent is declared on TControl but typed as TWinControl, so it can only be added once
  // TWinControl exists.
  b.property(tcontrol, "Parent", twincontrol->type, gParent, sParent);
  b.method(twincontrol, "SetFocus", mSetFocus, {});
  b.method(twincontrol, "Focused", mFocused, {}, bt.boolean);
  b.property(twincontrol, "TabOrder", bt.integer, gTabOrder, sTabOrder);
  eventProperty(b, twincontrol, "OnEnter", Event::Enter, t.notifyEvent);
  eventProperty(b, twincontrol, "OnExit", Event::Exit, t.notifyEvent);
  eventProperty(b, twincontrol, "OnKeyPress", Event::KeyPress, t.keyPressEvent);
  // TGraphicControl and TCustomControl get no members of their own here.
  b.cls("TGraphicControl", tcontrol);
  b.cls("TCustomControl", twincontrol);
}

}  // namespace zorva::scriptforms
