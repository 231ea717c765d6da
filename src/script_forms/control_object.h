#pragma once
// A script control: the script object over one Qt widget, with its event handlers.

#include "script_forms/forms_run.h"
#include "scripting/component_classes.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

class QEventLoop;

namespace zorva::scripting {
struct FontObject;
}

namespace zorva::scriptforms {

struct SyncedList;

enum class Event { Click, Change, DblClick, KeyPress, Enter, Exit, Show, Close, Paint, Count };

// Delphi's TAlign, TPosition and TFormBorderStyle, in their order.
enum class Align { None, Top, Bottom, Left, Right, Client, Custom };
enum class Position { Designed, Default, DefaultPosOnly, DefaultSizeOnly, ScreenCenter, DesktopCenter,
                      MainFormCenter, OwnerFormCenter };
enum class BorderStyle { None, Single, Sizeable, Dialog, ToolWindow, SizeToolWin };

struct ControlObject : scripting::ComponentObject {
  std::shared_ptr<FormsRun> run;
  QPointer<QWidget> widget;
  std::array<Value, static_cast<size_t>(Event::Count)> handlers;
  bool visible = true;   // Visible as the script set it (forms start hidden)
  int64_t color = -1;    // TColor; negative or a system colour: the style's own
  SyncedList* items = nullptr;  // Items or Lines, for lists, combo boxes and memos
  scripting::FontObject* font = nullptr;  // made when the script first reads Font
  // Forms.
  int64_t modalResult = 0;
  bool modal = false;
  Position position = Position::Designed;
  BorderStyle borderStyle = BorderStyle::Sizeable;
  bool keyPreview = false;  // OnKeyPress sees the keys typed into the form's controls first
  // Buttons.
  int64_t buttonResult = 0;

  ~ControlObject() override;
  // Free: the window goes (later, since a handler of its own may be running).
  void release() override;

  Value& handler(Event e) { return handlers[static_cast<size_t>(e)]; }
  // Runs the handler of `e` with Sender and the extra arguments.
  void fire(Event e, std::vector<Value> extra = {});
  // The widget that holds child controls (a scroll box's inner area).
  QWidget* container() const;
  QWidget* checked() const;  // the widget, or EAccessViolation when it is gone
};

ControlObject* control(ScriptObject* o);
// Shows (with its OnShow) or hides a form that is a window of its own.
void showForm(ControlObject& form, bool show);
// A button was pressed (by the user or Click): its ModalResult goes to its form, then OnClick.
void buttonClicked(ControlObject& button);
// Runs OnKeyPress for a typed character; returns the key the handler left (#0: swallowed).
QChar fireKeyPress(ControlObject& c, QChar key);

}  // namespace zorva::scriptforms
