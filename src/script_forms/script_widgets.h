#pragma once
// The Qt widgets behind script forms and the event filter that reports what the user does
// to a control's handlers.

#include <QObject>
#include <QWidget>

#include <functional>

class QKeyEvent;

namespace zorva::scriptforms {

struct ControlObject;

// A script form's window: it reports showing and closing, and gives Enter to the default
// button and Escape to the cancel button, as dialogs do.
class ScriptFormWidget : public QWidget {
  Q_OBJECT

 public:
  ScriptFormWidget();
  std::function<void()> shown;
  // Before the window closes (the close box, Close, Alt+F4); false keeps it open.
  std::function<bool()> closing;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
};

// Sees the mouse, keys and focus of one control's widget (and its viewport, for lists and
// memos) and runs the control's OnClick, OnDblClick, OnKeyPress, OnEnter and OnExit; it also
// lays out the children that have an Align.
class ControlEvents : public QObject {
  Q_OBJECT  // so findChild<ControlEvents*> finds this object and no other child

 public:
  ControlEvents(QWidget* widget, ControlObject* control);
  ControlObject* control = nullptr;  // cleared when the script frees the control
  bool clicksFromMouse = true;       // false where a Qt signal reports the click

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  inline static bool resending_ = false;
};

// Places the children of `container` that have an Align (top, bottom, left, right, then
// client), as Delphi does; the others keep their places.
void realign(QWidget* container);
void setAlign(QWidget* w, int align);

}  // namespace zorva::scriptforms
