// The standard controls of scripts: TGroupBox, TLabel, TEdit, TMemo, TComboBox, TButton,
// TCheckBox, TRadioButton, TListBox and TScrollBar, each over its Qt widget.
#include "script_forms/control_classes.h"
#include "script_forms/script_widgets.h"
#include "script_forms/synced_list.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace zorva::scriptforms {

using scripting::BuiltinTypes;
using scripting::RunContext;

namespace {

// Casts the control's widget to the Qt class W, so a property reached from an object whose widget
// is another Qt class raises EInvalidCast and touches no widget. qobject_cast also accepts
// subclasses, so QAbstractButton covers push buttons, check boxes and radio buttons alike.
template <class W>
W* widgetAs(ScriptObject* self) {
  auto* w = qobject_cast<W*>(controlOf(self)->checked());
  if (!w) scripting::throwRuntime("EInvalidCast", "Invalid class typecast");
  return w;
}

// ---- construction ----------------------------------------------------------------------------

ControlEvents* eventsOf(QWidget* w) { return w->findChild<ControlEvents*>(QString(), Qt::FindDirectChildrenOnly); }

// a[0] is the single AOwner argument every constructor here is registered with; the QSize is
// passed to newControl as the new control's default size.
ScriptObject* constructGroupBox(RunContext& c, ClassInfo* cls, Value* a) {
  return newControl(c, cls, a[0].obj, [] { return new QGroupBox; }, QSize(185, 105));
}

ScriptObject* constructLabel(RunContext& c, ClassInfo* cls, Value* a) {
  return newControl(c, cls, a[0].obj, [] {
    auto* l = new QLabel;
    // gAutoSize reports this dynamic property, so a new label answers AutoSize as true.
    l->setProperty("zorvaAutoSize", true);
    return l;
  }, QSize(31, 13));
}

ScriptObject* constructEdit(RunContext& c, ClassInfo* cls, Value* a) {
  ControlObject* ctl = newControl(c, cls, a[0].obj, [] { return new QLineEdit; }, QSize(121, 23));
  auto* e = static_cast<QLineEdit*>(ctl->widget.data());
  // QLineEdit emits textChanged for the user's typing and for text set from code alike, so
  // OnChange also runs when the script assigns the text.
  QObject::connect(e, &QLineEdit::textChanged, e, [ctl] { ctl->fire(Event::Change); });
  return ctl;
}

// QString::split on an empty text gives one empty line, so the empty case is handled apart: ""
// gives [], "a\nb" gives ["a","b"], and "a\n" gives ["a",""].
QStringList linesOf(const QString& text) { return text.isEmpty() ? QStringList() : text.split(u'\n'); }

ScriptObject* constructMemo(RunContext& c, ClassInfo* cls, Value* a) {
  ControlObject* ctl = newControl(c, cls, a[0].obj, [] { return new QPlainTextEdit; }, QSize(185, 89));
  // Held as a QPointer so the show callback, which the list keeps, does nothing once the memo
  // widget has been deleted.
  QPointer<QPlainTextEdit> m = static_cast<QPlainTextEdit*>(ctl->widget.data());
  // The list's show callback puts the script's lines into the memo as one text joined with line
  // breaks.
  SyncedList* lines = itemsOf(c, ctl, [m](const QStringList& items) {
    if (m) m->setPlainText(items.join(u'\n'));
  });
  // pulled sets both items and shown, so the user's edit is not pushed back into the widget by the
  // next flush. setPlainText from show also emits textChanged, so a flush from the script runs
  // OnChange as well.
  QObject::connect(m, &QPlainTextEdit::textChanged, m, [ctl, lines, m] {
    lines->pulled(linesOf(m->toPlainText()));
    ctl->fire(Event::Change);
  });
  return ctl;
}

// clear() would also wipe the typed text, so an editable box saves it and puts it back; a
// drop-down-list box is left with nothing picked. The blocker keeps clear and addItems from
// emitting the combo box's change signals while the list is rebuilt.
void showItems(QComboBox* b, const QStringList& items) {
  const QString text = b->currentText();
  const QSignalBlocker quiet(b);
  b->clear();
  b->addItems(items);
  if (b->isEditable()) b->setEditText(text);
  else b->setCurrentIndex(-1);
}

// New combo boxes are editable, matching gStyle's 0. NoInsert stops Enter from adding the typed
// text as a new item the script's Items would not hold, and index -1 leaves nothing picked.
ScriptObject* constructComboBox(RunContext& c, ClassInfo* cls, Value* a) {
  ControlObject* ctl = newControl(c, cls, a[0].obj, [] {
    auto* b = new QComboBox;
    b->setEditable(true);  // csDropDown
    b->setInsertPolicy(QComboBox::NoInsert);
    b->setCurrentIndex(-1);
    return b;
  }, QSize(145, 23));
  QPointer<QComboBox> b = static_cast<QComboBox*>(ctl->widget.data());
  itemsOf(c, ctl, [b](const QStringList& items) {
    if (b) showItems(b, items);
  });
  // activated is emitted only when the user picks an item, so OnClick and then OnChange run for
  // user choices and never for setCurrentIndex from sItemIndex.
  QObject::connect(b, &QComboBox::activated, b, [ctl] {
    ctl->fire(Event::Click);
    ctl->fire(Event::Change);
  });
  // textEdited is emitted only for the user's typing, not for setEditText, so showItems restoring
  // the text runs no OnChange.
  QObject::connect(b->lineEdit(), &QLineEdit::textEdited, b, [ctl] { ctl->fire(Event::Change); });
  return ctl;
}

ScriptObject* constructButton(RunContext& c, ClassInfo* cls, Value* a) {
  ControlObject* ctl = newControl(c, cls, a[0].obj, [] {
    auto* b = new QPushButton;
    // Without auto-default, a button that only has focus is not made the default; only the Default
    // property (sButtonFlag) sets it.
    b->setAutoDefault(false);
    return b;
  }, QSize(75, 25));
  auto* b = static_cast<QPushButton*>(ctl->widget.data());
  // The clicked signal already reports the click, so the event filter must not also run OnClick
  // from the mouse press.
  eventsOf(b)->clicksFromMouse = false;
  // clicked is also emitted for keyboard activation and for click() from mClick, so all of these
  // reach buttonClicked.
  QObject::connect(b, &QPushButton::clicked, b, [ctl] { buttonClicked(*ctl); });
  return ctl;
}

ScriptObject* constructCheckBox(RunContext& c, ClassInfo* cls, Value* a) {
  ControlObject* ctl = newControl(c, cls, a[0].obj, [] { return new QCheckBox; }, QSize(97, 17));
  auto* b = static_cast<QCheckBox*>(ctl->widget.data());
  eventsOf(b)->clicksFromMouse = false;
  // toggled is emitted on every change of the checked state, including sChecked and click(), so a
  // script assignment that changes the state runs OnClick too; setting the same state runs
  // nothing.
  QObject::connect(b, &QCheckBox::toggled, b, [ctl] { ctl->fire(Event::Click); });
  return ctl;
}

ScriptObject* constructRadioButton(RunContext& c, ClassInfo* cls, Value* a) {
  ControlObject* ctl = newControl(c, cls, a[0].obj, [] { return new QRadioButton; }, QSize(113, 17));
  auto* b = static_cast<QRadioButton*>(ctl->widget.data());
  eventsOf(b)->clicksFromMouse = false;
  // When the checked radio button changes, the one turning off also emits toggled; only the one
  // turning on runs OnClick, so a switch gives one OnClick.
  QObject::connect(b, &QRadioButton::toggled, b, [ctl](bool on) {
    if (on) ctl->fire(Event::Click);
  });
  return ctl;
}

ScriptObject* constructListBox(RunContext& c, ClassInfo* cls, Value* a) {
  ControlObject* ctl = newControl(c, cls, a[0].obj, [] { return new QListWidget; }, QSize(121, 97));
  QPointer<QListWidget> l = static_cast<QListWidget*>(ctl->widget.data());
  // Rebuilding the list loses the selection, so the selected row is restored when it still exists:
  // with row 3 picked and two new items, the list is left with no selection. Signals are blocked
  // meanwhile.
  itemsOf(c, ctl, [l](const QStringList& items) {
    if (!l) return;
    const QSignalBlocker quiet(l);
    const QList<QListWidgetItem*> picked = l->selectedItems();
    const int row = picked.isEmpty() ? -1 : l->row(picked.first());
    l->clear();
    l->addItems(items);
    if (row >= 0 && row < l->count()) l->setCurrentRow(row);
  });
  return ctl;
}

// A new scroll bar reads back Min 0, Max 100 and LargeChange 1 through gBar.
ScriptObject* constructScrollBar(RunContext& c, ClassInfo* cls, Value* a) {
  ControlObject* ctl = newControl(c, cls, a[0].obj, [] {
    auto* s = new QScrollBar(Qt::Horizontal);
    s->setRange(0, 100);
    s->setPageStep(1);
    return s;
  }, QSize(121, 17));
  auto* s = static_cast<QScrollBar*>(ctl->widget.data());
  // valueChanged is also emitted by setValue from Position, and when setting Min or Max moves the
  // value into the new range, so OnChange runs in those cases too.
  QObject::connect(s, &QScrollBar::valueChanged, s, [ctl] { ctl->fire(Event::Change); });
  return ctl;
}

// ---- members -------------------------------------------------------------------------------

Value gItems(RunContext&, ScriptObject* self, const Value*) {
  // checked() is called only for its check before the list is handed out; the widget it returns is
  // not used.
  ControlObject* c = controlOf(self);
  c->checked();
  return Value::ofObject(c->items);
}
// Copies the texts of any TStrings into this control's list, so after Memo1.Lines := List the two
// lists stay separate objects; a non-TStrings value raises EConvertError.
void sItems(RunContext& ctx, ScriptObject* self, const Value*, const Value& v) {
  ControlObject* c = controlOf(self);
  auto* source = dynamic_cast<scripting::StringListObject*>(ctx.checkObject(v.obj));
  if (!source) scripting::throwRuntime("EConvertError", "Cannot assign to a TStrings");
  c->items->items = source->items;
  // flush compares against what the widget shows, so assigning equal items leaves the widget
  // untouched.
  c->items->flush();
  afterQt(c);
}

Value gItemIndex(RunContext&, ScriptObject* self, const Value*) {
  QWidget* w = controlOf(self)->checked();
  // The selected item: the current one may be set by focus alone, with nothing picked.
  if (auto* l = qobject_cast<QListWidget*>(w)) {
    const QList<QListWidgetItem*> picked = l->selectedItems();
    return Value::ofInt(picked.isEmpty() ? -1 : l->row(picked.first()));
  }
  // Only combo boxes and list boxes are given ItemIndex, so any widget that is not a list box here
  // is a combo box.
  return Value::ofInt(static_cast<QComboBox*>(w)->currentIndex());
}
void sItemIndex(RunContext&, ScriptObject* self, const Value*, const Value& v) {
  ControlObject* c = controlOf(self);
  QWidget* w = c->checked();
  // The allowed range is -1 to Count-1 of the script's list: with three items, -1, 0, 1 and 2 pass
  // and 3 raises "List index out of bounds (3)".
  const int count = static_cast<int>(c->items->items.size());
  if (v.i < -1 || v.i >= count)
    scripting::throwRuntime("EStringListError", QString("List index out of bounds (%1)").arg(v.i));
  if (auto* l = qobject_cast<QListWidget*>(w)) {
    l->setCurrentRow(static_cast<int>(v.i));
    // gItemIndex reads the selection rather than the current row, so -1 also clears the selection,
    // otherwise the old item would still be reported.
    if (v.i == -1) l->clearSelection();
  } else {
    static_cast<QComboBox*>(w)->setCurrentIndex(static_cast<int>(v.i));
  }
  afterQt(c);
}

// Lines is the same synced list that Items is for the other controls; its setter is sItems.
Value gLines(RunContext& ctx, ScriptObject* self, const Value* i) { return gItems(ctx, self, i); }

Value gChecked(RunContext&, ScriptObject* self, const Value*) {
  return Value::ofInt(widgetAs<QAbstractButton>(self)->isChecked());
}
void sChecked(RunContext&, ScriptObject* self, const Value*, const Value& v) {
  // setChecked emits toggled when the state changes, so this assignment can run the control's
  // OnClick.
  widgetAs<QAbstractButton>(self)->setChecked(v.i != 0);
  afterQt(control(self));
}

Value gModalResult(RunContext&, ScriptObject* self, const Value*) { return Value::ofInt(control(self)->buttonResult); }
// ModalResult is kept on the control object only; the widget does not hold it.
void sModalResult(RunContext&, ScriptObject* self, const Value*, const Value& v) { control(self)->buttonResult = v.i; }

template <bool Default>
Value gButtonFlag(RunContext&, ScriptObject* self, const Value*) {
  // Default and Cancel are stored as dynamic properties on the button, one template instance per
  // flag.
  return Value::ofInt(widgetAs<QPushButton>(self)->property(Default ? "zorvaDefault" : "zorvaCancel").toBool());
}
template <bool Default>
void sButtonFlag(RunContext&, ScriptObject* self, const Value*, const Value& v) {
  auto* b = widgetAs<QPushButton>(self);
  b->setProperty(Default ? "zorvaDefault" : "zorvaCancel", v.i != 0);
  // Only Default maps onto a QPushButton setting; Cancel lives in the property alone.
  if (Default) b->setDefault(v.i != 0);
}

Value mClick(RunContext&, ScriptObject* self, Value*) {
  ControlObject* c = controlOf(self);
  if (auto* b = qobject_cast<QAbstractButton*>(c->checked())) {
    // click() does nothing on a disabled button; otherwise it emits the usual signals, so a check
    // box also toggles and runs OnClick through toggled.
    b->click();  // runs the same way as a press of the user
  } else {
    // Controls that are not buttons have no Qt click to emit, so OnClick is run directly.
    c->fire(Event::Click);
  }
  afterQt(c);
  return Value();
}

Value gReadOnly(RunContext&, ScriptObject* self, const Value*) {
  QWidget* w = controlOf(self)->checked();
  if (auto* e = qobject_cast<QLineEdit*>(w)) return Value::ofInt(e->isReadOnly());
  if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return Value::ofInt(m->isReadOnly());
  // ReadOnly is registered only for edits and memos; any other widget reads back an empty value.
  return Value();
}
void sReadOnly(RunContext&, ScriptObject* self, const Value*, const Value& v) {
  QWidget* w = controlOf(self)->checked();
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(v.i != 0);
  if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->setReadOnly(v.i != 0);
}
Value gMaxLength(RunContext&, ScriptObject* self, const Value*) {
  const int n = widgetAs<QLineEdit>(self)->maxLength();
  // Qt's default and largest maxLength is 32767, which is reported as 0 for no limit.
  return Value::ofInt(n == 32767 ? 0 : n);
}
void sMaxLength(RunContext&, ScriptObject* self, const Value*, const Value& v) {
  // Zero, negative values and values of 32767 or more become no limit: setting 10 reads back 10,
  // while 0 and 40000 both become 32767 and read back 0.
  widgetAs<QLineEdit>(self)->setMaxLength(v.i > 0 && v.i < 32767 ? static_cast<int>(v.i) : 32767);
}
Value gPasswordChar(RunContext&, ScriptObject* self, const Value*) {
  // Only two states are kept: any non-zero character turns on Qt's password echo with its own
  // mask, and reading gives '*', so setting '#' reads back '*'.
  return Value::ofInt(widgetAs<QLineEdit>(self)->echoMode() == QLineEdit::Password ? '*' : 0);
}
void sPasswordChar(RunContext&, ScriptObject* self, const Value*, const Value& v) {
  widgetAs<QLineEdit>(self)->setEchoMode(v.i ? QLineEdit::Password : QLineEdit::Normal);
}
Value mClear(RunContext&, ScriptObject* self, Value*) {
  ControlObject* c = controlOf(self);
  QWidget* w = c->checked();
  // Items exists only for controls built over a synced list, so edits skip both list steps.
  if (c->items) c->items->items.clear();
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->clear();
  // The edit text is blanked before flush because showItems puts back the current text; done after
  // it, the old text would be kept.
  if (auto* b = qobject_cast<QComboBox*>(w)) b->setEditText(QString());
  // For a memo, flushing an empty list sets empty text; for a list box, it empties the rows.
  if (c->items) c->items->flush();
  afterQt(c);
  return Value();
}
Value mSelectAll(RunContext&, ScriptObject* self, Value*) {
  QWidget* w = controlOf(self)->checked();
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
  if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->selectAll();
  return Value();
}

Value gAutoSize(RunContext&, ScriptObject* self, const Value*) {
  return Value::ofInt(widgetAs<QLabel>(self)->property("zorvaAutoSize").toBool());
}
void sAutoSize(RunContext&, ScriptObject* self, const Value*, const Value& v) {
  auto* l = widgetAs<QLabel>(self);
  l->setProperty("zorvaAutoSize", v.i != 0);
  // Turning AutoSize on resizes the label to its text at once; turning it off keeps the current
  // size, and later text changes are not handled here.
  if (v.i) l->adjustSize();
}
Value gWordWrap(RunContext&, ScriptObject* self, const Value*) {
  QWidget* w = controlOf(self)->checked();
  // Memos map WordWrap to wrapping at the widget's width; any other control must be a label, or
  // widgetAs raises EInvalidCast.
  if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return Value::ofInt(m->lineWrapMode() != QPlainTextEdit::NoWrap);
  return Value::ofInt(widgetAs<QLabel>(self)->wordWrap());
}
void sWordWrap(RunContext&, ScriptObject* self, const Value*, const Value& v) {
  QWidget* w = controlOf(self)->checked();
  if (auto* m = qobject_cast<QPlainTextEdit*>(w))
    return m->setLineWrapMode(v.i ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  widgetAs<QLabel>(self)->setWordWrap(v.i != 0);
}

Value gStyle(RunContext&, ScriptObject* self, const Value*) {
  // Only editable or not is kept, so csSimple and the owner-draw styles read back as 0
  // (csDropDown) and only csDropDownList reads back as 2.
  return Value::ofInt(widgetAs<QComboBox>(self)->isEditable() ? 0 : 2);
}
void sStyle(RunContext&, ScriptObject* self, const Value*, const Value& v) {
  auto* b = widgetAs<QComboBox>(self);
  const bool editable = v.i != 2;  // csDropDownList is the one that cannot be typed in
  // Nothing is done when the state does not change, so an editable box never gets a second
  // textEdited connection, which would run OnChange twice per keystroke.
  if (editable == b->isEditable()) return;
  b->setEditable(editable);
  if (editable) {
    ControlObject* c = control(self);
    b->setInsertPolicy(QComboBox::NoInsert);
    // Turning editing off makes Qt delete the line edit and turning it back on makes a new one, so
    // the connection made in constructComboBox is lost and is made again here.
    QObject::connect(b->lineEdit(), &QLineEdit::textEdited, b, [c] { c->fire(Event::Change); });
  }
}

// Selects which scroll bar property one instance of gBar or sBar reads or writes; the switch is on
// a template constant, so each instance keeps a single case.
enum class Bar { Min, Max, Position, SmallChange, LargeChange };
template <Bar B>
Value gBar(RunContext&, ScriptObject* self, const Value*) {
  auto* s = widgetAs<QScrollBar>(self);
  switch (B) {
    case Bar::Min: return Value::ofInt(s->minimum());
    case Bar::Max: return Value::ofInt(s->maximum());
    case Bar::Position: return Value::ofInt(s->value());
    case Bar::SmallChange: return Value::ofInt(s->singleStep());
    case Bar::LargeChange: return Value::ofInt(s->pageStep());
  }
  return Value();
}
template <Bar B>
void sBar(RunContext&, ScriptObject* self, const Value*, const Value& v) {
  auto* s = widgetAs<QScrollBar>(self);
  // Script integers are 64-bit; clamping keeps the cast from wrapping, so 5000000000 becomes
  // 2147483647.
  const int n = static_cast<int>(std::clamp<int64_t>(v.i, INT32_MIN, INT32_MAX));
  switch (B) {
    // QScrollBar moves the other bound and the value as needed to keep the range valid, and a
    // moved value runs OnChange.
    case Bar::Min: s->setMinimum(n); break;
    case Bar::Max: s->setMaximum(n); break;
    case Bar::Position:
      // Position outside the range raises, where QScrollBar would clamp it silently.
      if (n < s->minimum() || n > s->maximum())
        scripting::throwRuntime("EInvalidOperation", "Scroll bar property out of range");
      s->setValue(n);
      break;
    case Bar::SmallChange: s->setSingleStep(n); break;
    case Bar::LargeChange: s->setPageStep(n); break;
  }
  afterQt(control(self));
}
Value gKind(RunContext&, ScriptObject* self, const Value*) {
  // 1 means vertical, matching the order of TScrollBarKind below.
  return Value::ofInt(widgetAs<QScrollBar>(self)->orientation() == Qt::Vertical);
}
void sKind(RunContext&, ScriptObject* self, const Value*, const Value& v) {
  auto* s = widgetAs<QScrollBar>(self);
  const bool vertical = v.i != 0;
  if (vertical == (s->orientation() == Qt::Vertical)) return;
  s->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
  // Width and height are swapped so the bar keeps its shape across the turn: 121 by 17 becomes 17
  // by 121.
  s->resize(s->height(), s->width());
}

}  // namespace

void registerStandardControls(ClassBuilder& b) {
  const BuiltinTypes& bt = BuiltinTypes::instance();
  const FormsTypes& t = formsTypes();
  // Every control constructor here takes one AOwner of TComponent, which the construct functions
  // read as a[0].
  const std::vector<scripting::ParamSpec> owner{{"AOwner", t.tcomponent->type, false}};
  ClassInfo* tcustomcontrol = b.find("TCustomControl");
  ClassInfo* tgraphiccontrol = b.find("TGraphicControl");
  Type* strings = t.tstrings->type;

  ClassInfo* groupBox = b.cls("TGroupBox", tcustomcontrol);
  b.constructor(groupBox, "Create", constructGroupBox, owner);

  ClassInfo* label = b.cls("TLabel", tgraphiccontrol);
  b.constructor(label, "Create", constructLabel, owner);
  b.property(label, "AutoSize", bt.boolean, gAutoSize, sAutoSize);
  b.property(label, "WordWrap", bt.boolean, gWordWrap, sWordWrap);

  ClassInfo* edit = b.cls("TEdit", t.twincontrol);
  b.constructor(edit, "Create", constructEdit, owner);
  b.property(edit, "ReadOnly", bt.boolean, gReadOnly, sReadOnly);
  b.property(edit, "MaxLength", bt.integer, gMaxLength, sMaxLength);
  b.property(edit, "PasswordChar", bt.chr, gPasswordChar, sPasswordChar);
  b.method(edit, "Clear", mClear, {});
  b.method(edit, "SelectAll", mSelectAll, {});
  eventProperty(b, edit, "OnChange", Event::Change, t.notifyEvent);

  ClassInfo* memo = b.cls("TMemo", t.twincontrol);
  b.constructor(memo, "Create", constructMemo, owner);
  b.property(memo, "Lines", strings, gLines, sItems);
  b.property(memo, "ReadOnly", bt.boolean, gReadOnly, sReadOnly);
  b.property(memo, "WordWrap", bt.boolean, gWordWrap, sWordWrap);
  b.method(memo, "Clear", mClear, {});
  b.method(memo, "SelectAll", mSelectAll, {});
  eventProperty(b, memo, "OnChange", Event::Change, t.notifyEvent);

  Type* comboStyle = b.enumeration("TComboBoxStyle", {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed",
                                                      "csOwnerDrawVariable"});
  ClassInfo* combo = b.cls("TComboBox", t.twincontrol);
  b.constructor(combo, "Create", constructComboBox, owner);
  b.property(combo, "Items", strings, gItems, sItems);
  b.property(combo, "ItemIndex", bt.integer, gItemIndex, sItemIndex);
  b.property(combo, "Style", comboStyle, gStyle, sStyle);
  b.method(combo, "Clear", mClear, {});
  eventProperty(b, combo, "OnChange", Event::Change, t.notifyEvent);

  ClassInfo* button = b.cls("TButton", t.twincontrol);
  b.constructor(button, "Create", constructButton, owner);
  b.property(button, "ModalResult", bt.integer, gModalResult, sModalResult);
  b.property(button, "Default", bt.boolean, gButtonFlag<true>, sButtonFlag<true>);
  b.property(button, "Cancel", bt.boolean, gButtonFlag<false>, sButtonFlag<false>);
  // Click is registered on TControl, so every control has it, and mClick picks the Qt click or a
  // direct OnClick.
  b.method(t.tcontrol, "Click", mClick, {});

  ClassInfo* checkBox = b.cls("TCheckBox", t.twincontrol);
  b.constructor(checkBox, "Create", constructCheckBox, owner);
  b.property(checkBox, "Checked", bt.boolean, gChecked, sChecked);

  ClassInfo* radio = b.cls("TRadioButton", t.twincontrol);
  b.constructor(radio, "Create", constructRadioButton, owner);
  b.property(radio, "Checked", bt.boolean, gChecked, sChecked);

  ClassInfo* listBox = b.cls("TListBox", t.twincontrol);
  b.constructor(listBox, "Create", constructListBox, owner);
  b.property(listBox, "Items", strings, gItems, sItems);
  b.property(listBox, "ItemIndex", bt.integer, gItemIndex, sItemIndex);
  b.method(listBox, "Clear", mClear, {});

  Type* kind = b.enumeration("TScrollBarKind", {"sbHorizontal", "sbVertical"});
  ClassInfo* scrollBar = b.cls("TScrollBar", t.twincontrol);
  b.constructor(scrollBar, "Create", constructScrollBar, owner);
  b.property(scrollBar, "Kind", kind, gKind, sKind);
  b.property(scrollBar, "Min", bt.integer, gBar<Bar::Min>, sBar<Bar::Min>);
  b.property(scrollBar, "Max", bt.integer, gBar<Bar::Max>, sBar<Bar::Max>);
  b.property(scrollBar, "Position", bt.integer, gBar<Bar::Position>, sBar<Bar::Position>);
  b.property(scrollBar, "SmallChange", bt.integer, gBar<Bar::SmallChange>, sBar<Bar::SmallChange>);
  b.property(scrollBar, "LargeChange", bt.integer, gBar<Bar::LargeChange>, sBar<Bar::LargeChange>);
  eventProperty(b, scrollBar, "OnChange", Event::Change, t.notifyEvent);
}

}  // namespace zorva::scriptforms
