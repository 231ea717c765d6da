// TForm, TScrollBox and TApplication with the `Application` variable, ShowMessage and the
// message box constants.
#include "script_forms/control_classes.h"
#include "script_forms/script_widgets.h"
#include "scripting/class_library.h"
#include "scripting/procedural.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>

namespace zorva::scriptforms {

using scripting::BuiltinTypes;
using scripting::RunContext;
using scripting::throwRuntime;

namespace {

// Values match the script constants mrNone, mrOk and mrCancel, which are registered from 0 in the
// same order. Only these three are named here because only they are tested or set; other results
// pass through as plain integers.
enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };
// Same order as the script enumeration TCloseAction, so closing() can compare the integer the
// OnClose handler leaves in Action directly.
enum CloseAction { caNone = 0, caHide = 1, caFree = 2, caMinimize = 3 };

// Every form method below goes through this check, so the static_cast in formWidget is valid for
// them; a TScrollBox or any other control raises EInvalidCast.
ControlObject* formOf(ScriptObject* self) {
  ControlObject* c = controlOf(self);
  if (!dynamic_cast<ScriptFormWidget*>(c->checked())) throwRuntime("EInvalidCast", "Invalid class typecast");
  return c;
}

// Only valid once the widget is known to be a ScriptFormWidget, as after formOf or in
// constructForm.
ScriptFormWidget* formWidget(ControlObject& f) { return static_cast<ScriptFormWidget*>(f.widget.data()); }

// Each of the four centre positions centres the window on the primary screen's available area; the
// owner and main form are not looked at. Example: a 300x200 frame on a 1920x1040 area moves its
// top-left to (810, 420). Other positions keep where Qt put the window.
void place(ControlObject& f) {
  QWidget* w = f.widget;
  switch (f.position) {
    case Position::ScreenCenter:
    case Position::DesktopCenter:
    case Position::MainFormCenter:
    case Position::OwnerFormCenter:
      // With no primary screen, the window stays where it is.
      if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = w->frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        w->move(r.topLeft());
      }
      break;
    default: break;
  }
  // Single, Dialog and ToolWindow borders freeze the current size. Other styles lift both limits,
  // so a form changed from bsDialog back to bsSizeable can be resized again.
  const bool fixed = f.borderStyle == BorderStyle::Single || f.borderStyle == BorderStyle::Dialog ||
                     f.borderStyle == BorderStyle::ToolWindow;
  if (fixed) {
    w->setFixedSize(w->size());
  } else {
    w->setMinimumSize(0, 0);
    w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
}

// Sees the program being told to quit (its windows are then asked to close): a script form
// may not refuse that.
class QuitWatch : public QObject {
 public:
  // The first call makes one watcher, parented to the application so it is deleted with it, and
  // filters every event sent to the application object. From then on the flag only turns from
  // false to true. A QCoreApplication must already exist.
  static bool quitting() {
    static QuitWatch* watch = [] {
      auto* w = new QuitWatch;
      w->setParent(QCoreApplication::instance());
      QCoreApplication::instance()->installEventFilter(w);
      return w;
    }();
    return watch->seen_;
  }

 protected:
  // Returning false lets the Quit event reach the application as usual.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Quit && watched == QCoreApplication::instance()) seen_ = true;
    return false;
  }

 private:
  bool seen_ = false;
};

// What the form does when it is asked to close: OnClose decides (caNone keeps it open, but
// not while the program quits); a modal form ends its ShowModal with mrCancel unless it has
// a result; caFree frees it.
bool closing(ControlObject& f) {
  // A freed form closes at once, without running OnClose again.
  if (f.freed) return true;
  // Action starts as caHide; the handler may overwrite args[1].
  std::vector<Value> args{Value::ofObject(&f), Value::ofInt(caHide)};
  const bool ran = f.run->callHandler(f.handler(Event::Close), args);
  // When no handler ran (none assigned, the run ended, or an earlier error is pending), the form
  // hides. Any action other than caNone and caFree, including caMinimize, hides too.
  const int64_t action = ran ? args[1].i : int64_t{caHide};
  if (action == caNone && !QuitWatch::quitting()) return false;
  // Giving a modal form a result here is what lets ShowModal's loop condition end. The wake makes
  // waiting loops look at it now instead of at their next timer check.
  if (f.modal && f.modalResult == mrNone) f.modalResult = mrCancel;
  f.visible = false;
  f.run->wakeModalLoops();
  if (action == caFree) f.release();
  return true;
}

// New forms start hidden at 304x201. The title is the class name without its first character, so
// TForm1 is titled "Form1". The callbacks capture the raw control pointer.
ScriptObject* constructForm(RunContext& c, ClassInfo* cls, Value* a) {
  ControlObject* f = newControl(c, cls, a[0].obj, [] { return new ScriptFormWidget; }, QSize(304, 201));
  f->visible = false;
  ScriptFormWidget* w = formWidget(*f);
  w->setWindowTitle(cls->name.mid(1));
  QuitWatch::quitting();  // watching from the first form on
  w->closing = [f] { return closing(*f); };
  w->shown = [f] { f->fire(Event::Show); };
  return f;
}

// A scroll area whose inner widget carries the zorvaScrolled flag, which makes realign size it to
// its children. widgetResizable is off so the area does not stretch the inner widget to the
// viewport, which is what makes it scroll.
ScriptObject* constructScrollBox(RunContext& c, ClassInfo* cls, Value* a) {
  return newControl(c, cls, a[0].obj, [] {
    auto* area = new QScrollArea;
    area->setProperty("zorvaBox", true);
    auto* inner = new QWidget;
    inner->setProperty("zorvaScrolled", true);
    inner->resize(1, 1);
    area->setWidget(inner);
    area->setWidgetResizable(false);
    return area;
  }, QSize(185, 41));
}

// Refused when the form is already modal or visible. The loop ends when the form is freed, its
// widget is deleted, ModalResult becomes non-zero, or the form is hidden. finish runs on both the
// normal and the throwing path, so modality and visibility are always undone; the guard covers a
// widget deleted during the loop.
Value mShowModal(RunContext&, ScriptObject* self, Value*) {
  ControlObject* f = formOf(self);
  QWidget* w = f->widget;
  if (f->modal || w->isVisible()) throwRuntime("EInvalidOperation", "Cannot make a visible window modal");
  f->modalResult = mrNone;
  f->modal = true;
  f->visible = true;
  w->setWindowModality(Qt::ApplicationModal);
  place(*f);
  w->show();
  w->activateWindow();
  QEventLoop loop;
  QPointer<QWidget> guard = w;
  auto finish = [f, guard] {
    f->modal = false;
    if (guard) {
      guard->hide();
      guard->setWindowModality(Qt::NonModal);
    }
  };
  try {
    // runModal throws when a handler raised an error, the time limit or stop request ends the
    // script, or the program quits.
    f->run->runModal(loop, [f, guard] { return f->freed || !guard || f->modalResult != mrNone || !guard->isVisible(); });
  } catch (...) {
    finish();
    throw;
  }
  finish();
  f->visible = false;
  // Example: a form hidden through Visible := False ends with mrNone and returns mrCancel.
  if (f->modalResult == mrNone) f->modalResult = mrCancel;  // hidden or freed without a result
  return Value::ofInt(f->modalResult);
}

// Goes through Qt's close, so closeEvent calls closing() and OnClose may refuse.
Value mClose(RunContext&, ScriptObject* self, Value*) {
  ControlObject* f = formOf(self);
  f->widget->close();
  afterQt(f);
  return Value();
}

// Setting freed makes ShowModal's loop condition true at its next periodic check, and makes any
// later close skip OnClose.
Value mRelease(RunContext&, ScriptObject* self, Value*) {
  ControlObject* f = formOf(self);
  f->release();
  f->freed = true;
  return Value();
}

Value gFormResult(RunContext&, ScriptObject* self, const Value*) { return Value::ofInt(formOf(self)->modalResult); }
// Any integer is stored as it is. Only a non-zero value wakes the modal loops, so setting mrNone
// leaves ShowModal waiting.
void sFormResult(RunContext&, ScriptObject* self, const Value*, const Value& v) {
  ControlObject* f = formOf(self);
  f->modalResult = v.i;
  if (v.i != mrNone) f->run->wakeModalLoops();
}

Value gKeyPreview(RunContext&, ScriptObject* self, const Value*) { return Value::ofInt(formOf(self)->keyPreview); }
// Any non-zero value counts as true.
void sKeyPreview(RunContext&, ScriptObject* self, const Value*, const Value& v) { formOf(self)->keyPreview = v.i != 0; }

// ActiveControl: the control that has (or, while the form is hidden, will get) the focus.
Value gActiveControl(RunContext&, ScriptObject* self, const Value*) {
  // Returns nil when nothing has the focus, the focus is not a script control, or it is the form
  // itself.
  QWidget* focus = formOf(self)->checked()->focusWidget();
  ControlObject* c = focus ? controlOfWidget(focus) : nullptr;
  return Value::ofObject(c && c != formOf(self) ? c : nullptr);
}
// nil clears whatever has the focus. Otherwise the control must be in this form's window, so a
// control on another form raises EInvalidOperation.
void sActiveControl(RunContext& ctx, ScriptObject* self, const Value*, const Value& v) {
  ControlObject* form = formOf(self);
  QWidget* fw = form->checked();
  if (!v.obj) {
    if (QWidget* focus = fw->focusWidget()) focus->clearFocus();
    afterQt(form);
    return;
  }
  ControlObject* c = control(ctx.checkObject(v.obj));
  QWidget* w = c->checked();
  if (w->window() != fw) throwRuntime("EInvalidOperation", "Cannot focus a control that is not on the form");
  w->setFocus(Qt::OtherFocusReason);
  afterQt(c);
}

Value gPosition(RunContext&, ScriptObject* self, const Value*) {
  return Value::ofInt(static_cast<int>(formOf(self)->position));
}
void sPosition(RunContext&, ScriptObject* self, const Value*, const Value& v) {
  // No range check: the integer is cast to Position as it is.
  formOf(self)->position = static_cast<Position>(v.i);
}

Value gBorderStyle(RunContext&, ScriptObject* self, const Value*) {
  return Value::ofInt(static_cast<int>(formOf(self)->borderStyle));
}
// Only Dialog and the two tool styles change the window type, and None removes the frame; Single
// and Sizeable keep a plain window. Fixing the size is left to place() at the next show.
// setWindowFlags hides a visible widget, so it is shown again.
void sBorderStyle(RunContext&, ScriptObject* self, const Value*, const Value& v) {
  ControlObject* f = formOf(self);
  f->borderStyle = static_cast<BorderStyle>(v.i);
  QWidget* w = f->widget;
  Qt::WindowFlags flags = Qt::Window;
  switch (f->borderStyle) {
    case BorderStyle::None: flags |= Qt::FramelessWindowHint; break;
    case BorderStyle::Dialog: flags = Qt::Dialog; break;
    case BorderStyle::ToolWindow:
    case BorderStyle::SizeToolWin: flags = Qt::Tool; break;
    default: break;
  }
  const bool shown = w->isVisible();
  w->setWindowFlags(flags);
  if (shown) w->show();
  afterQt(f);
}

}  // namespace

// Hiding a modal form is refused; it must end through a close or a ModalResult. Showing an already
// visible form only raises it. Lists are flushed first so list widgets show the script's data on
// their first paint.
void showForm(ControlObject& f, bool show) {
  QWidget* w = f.widget;
  if (!w) return;
  if (!show) {
    if (f.modal) throwRuntime("EInvalidOperation", "Cannot hide a modal window; close it or set its ModalResult");
    w->hide();
    return;
  }
  if (w->isVisible()) return w->raise();
  f.run->flushLists();
  place(f);
  w->show();
}

// Nothing happens for a freed button or an ended run. A non-zero button result goes to the nearest
// enclosing script form, found by walking the parents for one whose direct ControlEvents child has
// a control. It is set before OnClick, so the handler can read or change it; the final wake lets
// ShowModal see it.
void buttonClicked(ControlObject& button) {
  if (button.freed || !button.run || button.run->ended()) return;
  if (button.buttonResult != mrNone)
    for (QWidget* w = button.widget; w; w = w->parentWidget())
      if (auto* events = w->findChild<ControlEvents*>(QString(), Qt::FindDirectChildrenOnly);
          events && events->control && dynamic_cast<ScriptFormWidget*>(w)) {
        events->control->modalResult = button.buttonResult;
        break;
      }
  button.fire(Event::Click);
  button.run->wakeModalLoops();
}

// ---- the application, message boxes -----------------------------------------------------

namespace {

// Destroying the Application object ends the run, which deletes every window the script made.
struct ApplicationObject : scripting::ComponentObject {
  std::shared_ptr<FormsRun> run;
  ~ApplicationObject() override {
    if (run) run->end();
  }
};

FormsRun& runOf(ScriptObject* self) {
  auto* app = dynamic_cast<ApplicationObject*>(self);
  if (!app) throwRuntime("EInvalidCast", "Invalid class typecast");
  return *app->run;
}

Value gTitle(RunContext&, ScriptObject* self, const Value*) { return Value::ofString(runOf(self).title); }
void sTitle(RunContext&, ScriptObject* self, const Value*, const Value& v) { runOf(self).title = v.s; }

Value mProcessMessages(RunContext&, ScriptObject* self, Value*) {
  runOf(self).processMessages();
  return Value();
}

// MessageBox's flags: the buttons in the low four bits, the icon in the next four.
int64_t messageBox(FormsRun& run, const QString& text, const QString& caption, int64_t flags) {
  // Choice ids are the IDOK to IDNO values registered below. Example: flags 0x24 (MB_YESNO |
  // MB_ICONQUESTION) give Yes and No buttons with a question icon, and Yes answers 6.
  QMessageBox box;
  box.setWindowTitle(caption);
  box.setText(text);
  struct Choice {
    QMessageBox::StandardButton button;
    int id;  // IDOK ... IDNO
  };
  std::vector<Choice> choices;
  switch (flags & 0xF) {
    case 1: choices = {{QMessageBox::Ok, 1}, {QMessageBox::Cancel, 2}}; break;
    case 2: choices = {{QMessageBox::Abort, 3}, {QMessageBox::Retry, 4}, {QMessageBox::Ignore, 5}}; break;
    case 3: choices = {{QMessageBox::Yes, 6}, {QMessageBox::No, 7}, {QMessageBox::Cancel, 2}}; break;
    case 4: choices = {{QMessageBox::Yes, 6}, {QMessageBox::No, 7}}; break;
    case 5: choices = {{QMessageBox::Retry, 4}, {QMessageBox::Cancel, 2}}; break;
    // Button codes 6 to 15 fall back to a single OK button.
    default: choices = {{QMessageBox::Ok, 1}}; break;
  }
  for (const Choice& ch : choices) box.addButton(ch.button);
  switch (flags & 0xF0) {
    case 0x10: box.setIcon(QMessageBox::Critical); break;
    case 0x20: box.setIcon(QMessageBox::Question); break;
    case 0x30: box.setIcon(QMessageBox::Warning); break;
    case 0x40: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  box.setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  // finished wakes runModal's loop so it sees the box is hidden without waiting for its timer.
  QObject::connect(&box, &QMessageBox::finished, &loop, [&run] { run.wakeModalLoops(); });
  run.flushLists();
  box.show();
  run.runModal(loop, [&box] { return !box.isVisible(); });
  // A box closed without a button has no clicked button, which maps to NoButton and matches no
  // choice.
  const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
  for (const Choice& ch : choices)
    if (ch.button == pressed) return ch.id;
  // Closed without a button: Cancel where there is one, else the only choice.
  for (const Choice& ch : choices)
    if (ch.id == 2) return 2;
  // For example, a plain MB_OK box closed from its title bar answers 1.
  return choices.size() == 1 ? choices.front().id : 2;
}

// Needs a widgets application; a bare QCoreApplication cannot show windows.
Value mMessageBox(RunContext&, ScriptObject* self, Value* a) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    throwRuntime("EInvalidOperation", "Windows need a graphical application");
  return Value::ofInt(messageBox(runOf(self), a[0].s, a[1].s, a[2].i));
}

// FormsRun::of throws when the run has no forms state. The caption is Application.Title, with a
// single OK button.
Value showMessage(RunContext& c, std::vector<Value>& args) {
  std::shared_ptr<FormsRun> run = FormsRun::of(c);
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    throwRuntime("EInvalidOperation", "Windows need a graphical application");
  messageBox(*run, args[0].s, run->title, 0);
  return Value();
}

// Set by registerFormClasses, read by makeApplication.
ClassInfo* applicationClass = nullptr;

// Starts the run's forms state together with the Application object, so FormsRun::of works for
// this run from here on. The title starts as the host program's application name.
Value makeApplication(RunContext& c) {
  auto app = std::make_unique<ApplicationObject>();
  app->cls = applicationClass;
  app->name = QStringLiteral("Application");
  app->run = FormsRun::start(c);
  app->run->title = QCoreApplication::applicationName();
  return Value::ofObject(c.adopt(std::move(app)));
}

}  // namespace

void registerFormClasses(ClassBuilder& b) {
  const BuiltinTypes& bt = BuiltinTypes::instance();
  FormsTypes& t = formsTypes();
  // The AOwner parameter shared by every constructor here.
  const std::vector<scripting::ParamSpec> owner{{"AOwner", t.tcomponent->type, false}};

  Type* position = b.enumeration("TPosition", {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
                                               "poScreenCenter", "poDesktopCenter", "poMainFormCenter",
                                               "poOwnerFormCenter"});
  Type* borderStyle =
      b.enumeration("TFormBorderStyle", {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"});
  Type* closeAction = b.enumeration("TCloseAction", {"caNone", "caHide", "caFree", "caMinimize"});
  // closing() reads the handler's Action back from args[1].
  t.closeEvent = scripting::proceduralType(
      {{"Sender", b.classes().tobject->type, false}, {"Action", closeAction, true}}, nullptr);
  b.classes().typeNames.push_back({"TCloseEvent", t.closeEvent});
  b.classes().typeNames.push_back({"TModalResult", bt.integer});
  // mrNone to mrClose get 0 to 11 in list order, so mrOk is 1 and mrCancel is 2, matching the
  // local enum.
  int64_t k = 0;
  for (const char* name : {"mrNone", "mrOk", "mrCancel", "mrAbort", "mrRetry", "mrIgnore", "mrYes", "mrNo", "mrAll",
                           "mrNoToAll", "mrYesToAll", "mrClose"})
    b.constant(name, bt.integer, k++);
  k = 0;
  // MB_OK to MB_RETRYCANCEL get 0 to 5, the low-nibble cases messageBox handles.
  for (const char* name : {"MB_OK", "MB_OKCANCEL", "MB_ABORTRETRYIGNORE", "MB_YESNOCANCEL", "MB_YESNO", "MB_RETRYCANCEL"})
    b.constant(name, bt.integer, k++);
  // Icons sit in the high nibble; several names share one value.
  b.constant("MB_ICONERROR", bt.integer, 0x10);
  b.constant("MB_ICONHAND", bt.integer, 0x10);
  b.constant("MB_ICONSTOP", bt.integer, 0x10);
  b.constant("MB_ICONQUESTION", bt.integer, 0x20);
  b.constant("MB_ICONWARNING", bt.integer, 0x30);
  b.constant("MB_ICONEXCLAMATION", bt.integer, 0x30);
  b.constant("MB_ICONINFORMATION", bt.integer, 0x40);
  b.constant("MB_ICONASTERISK", bt.integer, 0x40);
  // IDOK to IDNO get 1 to 7, the ids messageBox returns.
  k = 1;
  for (const char* name : {"IDOK", "IDCANCEL", "IDABORT", "IDRETRY", "IDIGNORE", "IDYES", "IDNO"})
    b.constant(name, bt.integer, k++);

  // A base for both TScrollBox and TForm with no members of its own.
  ClassInfo* scrollingControl = b.cls("TScrollingWinControl", t.twincontrol);
  ClassInfo* scrollBox = b.cls("TScrollBox", scrollingControl);
  b.constructor(scrollBox, "Create", constructScrollBox, owner);

  ClassInfo* form = b.cls("TForm", scrollingControl);
  b.constructor(form, "Create", constructForm, owner);
  // CreateNew uses the same constructor as Create.
  b.constructor(form, "CreateNew", constructForm, owner);
  b.method(form, "ShowModal", mShowModal, {}, bt.integer);
  b.method(form, "Close", mClose, {});
  b.method(form, "Release", mRelease, {});
  b.property(form, "ModalResult", bt.integer, gFormResult, sFormResult);
  b.property(form, "Position", position, gPosition, sPosition);
  b.property(form, "BorderStyle", borderStyle, gBorderStyle, sBorderStyle);
  b.property(form, "KeyPreview", bt.boolean, gKeyPreview, sKeyPreview);
  b.property(form, "ActiveControl", t.twincontrol->type, gActiveControl, sActiveControl);
  eventProperty(b, form, "OnShow", Event::Show, t.notifyEvent);
  eventProperty(b, form, "OnClose", Event::Close, t.closeEvent);

  applicationClass = b.cls("TApplication", t.tcomponent);
  b.property(applicationClass, "Title", bt.string, gTitle, sTitle);
  b.method(applicationClass, "ProcessMessages", mProcessMessages, {});
  b.method(applicationClass, "MessageBox", mMessageBox,
           {{"Text", bt.string, false}, {"Caption", bt.string, false}, {"Flags", bt.integer, false}}, bt.integer);
  // Each run gets its Application global from makeApplication.
  scripting::addLibraryGlobal({"Application", applicationClass->type, makeApplication});
  b.routine("procedure ShowMessage(const Msg: string);", showMessage);
}

}  // namespace zorva::scriptforms
