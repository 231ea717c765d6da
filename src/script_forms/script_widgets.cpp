/*
 * Connects script controls to Qt widgets. ScriptFormWidget passes show and close events to
 * callbacks set by the form code and maps Enter and Escape to flagged buttons. A ControlEvents
 * object, a direct child of each control's widget, turns mouse, focus and key events into script
 * events; finding that child is also how widgets are traced back to script controls. Key handlers
 * can change or swallow a typed character, and a form with KeyPreview sees it first. realign lays
 * out aligned children whenever a container resizes.
 */
#include "script_forms/script_widgets.h"

#include "script_forms/control_classes.h"
#include "script_forms/control_object.h"
#include "scripting/procedural.h"

#include <QAbstractScrollArea>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>

namespace zorva::scriptforms {

namespace {
const char* const kAlign = "zorvaAlign";

// Searches every descendant, nested ones included, and returns the first visible, enabled button
// with the flag set.
QPushButton* buttonWith(QWidget* form, const char* flag) {
  for (QPushButton* b : form->findChildren<QPushButton*>())
    if (b->property(flag).toBool() && b->isVisible() && b->isEnabled()) return b;
  return nullptr;
}
}  // namespace

// Made with no parent, so each form is its own top-level window.
ScriptFormWidget::ScriptFormWidget() : QWidget(nullptr, Qt::Window) {}

void ScriptFormWidget::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Spontaneous shows, such as the window system restoring the window, do not fire OnShow.
  if (shown && !e->spontaneous()) shown();
}

void ScriptFormWidget::closeEvent(QCloseEvent* e) {
  // Ignoring the event keeps the window open.
  if (closing && !closing()) return e->ignore();
  e->accept();
}

// Only unmodified or keypad Enter and Escape are mapped; other keys go to the base class.
void ScriptFormWidget::keyPressEvent(QKeyEvent* e) {
  const char* flag = nullptr;
  if (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) flag = "zorvaDefault";
    if (e->key() == Qt::Key_Escape) flag = "zorvaCancel";
  }
  // Enter on a focused button presses that button.
  if (flag && flag[5] == 'D')
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget()); focused && focused->isEnabled()) {
      focused->click();
      return;
    }
  if (QPushButton* b = flag ? buttonWith(this, flag) : nullptr) {
    b->click();
    return;
  }
  QWidget::keyPressEvent(e);
}

// Parented to the widget, so it is deleted with it. A scroll area's viewport is filtered too,
// because its mouse events arrive there.
ControlEvents::ControlEvents(QWidget* widget, ControlObject* c) : QObject(widget), control(c) {
  widget->installEventFilter(this);
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) area->viewport()->installEventFilter(this);
}

bool ControlEvents::eventFilter(QObject* watched, QEvent* event) {
  // Layout runs even when no run is alive.
  if (event->type() == QEvent::Resize) {
    if (auto* w = qobject_cast<QWidget*>(watched)) realign(control ? control->container() : w);
    return false;
  }
  if (!control || !control->run || control->run->ended()) return false;
  switch (event->type()) {
    case QEvent::MouseButtonRelease:
      if (clicksFromMouse && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) control->fire(Event::Click);
      break;
    case QEvent::MouseButtonDblClick:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) control->fire(Event::DblClick);
      break;
    case QEvent::FocusIn: control->fire(Event::Enter); break;
    case QEvent::FocusOut: control->fire(Event::Exit); break;
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      // Keys with no text, such as arrows, and keys being resent below are not passed to handlers.
      if (key->text().isEmpty() || resending_) break;
      // A form with KeyPreview sees the keys typed into its controls first (once: a key its
      // control does not take goes on to the form, which has seen it already).
      struct Seen {
        const QEvent* event = nullptr;
        int key = 0;
        QString text;
      };
      // Shared by every filter. When the control leaves a key unhandled it reaches the form's own
      // filter with the same event, which then recognises it and does not run the form's handler a
      // second time.
      static Seen previewed;
      ControlObject* form = nullptr;
      if (auto* w = qobject_cast<QWidget*>(watched); w && !w->isWindow()) {
        form = controlOfWidget(w->window());
        if (form && (!form->keyPreview || !scripting::isAssigned(form->handler(Event::KeyPress)))) form = nullptr;
      }
      const bool alreadySeen =
          control->keyPreview && event == previewed.event && key->key() == previewed.key && key->text() == previewed.text;
      if (alreadySeen) previewed = Seen{};
      const bool own = scripting::isAssigned(control->handler(Event::KeyPress)) && !alreadySeen;
      if (!form && !own) break;
      // The handlers may change the key (var Key: Char); #0 swallows it.
      const QChar typed = key->text().at(0);
      QChar result = typed;
      if (form) {
        previewed = Seen{event, key->key(), key->text()};
        result = fireKeyPress(*form, result);
      }
      if (own && !result.isNull()) result = fireKeyPress(*control, result);
      if (result.isNull()) return true;
      if (result != typed) {
        // Key code 0 with the new text, so the widget types the character the handler chose.
        QKeyEvent replaced(QEvent::KeyPress, 0, key->modifiers(), QString(result));
        resending_ = true;  // the changed key goes to the widget without the handlers again
        QCoreApplication::sendEvent(watched, &replaced);
        resending_ = false;
        return true;
      }
      break;
    }
    default: break;
  }
  return false;
}

// The parent is laid out again at once so the new alignment shows.
void setAlign(QWidget* w, int align) {
  w->setProperty(kAlign, align);
  if (w->parentWidget()) realign(w->parentWidget());
}

void realign(QWidget* container) {
  if (!container) return;
  // A scroll box's area grows to hold its children, so the box scrolls over them.
  if (container->property("zorvaScrolled").toBool()) {
    const QRect used = container->childrenRect();
    container->resize(std::max(1, used.right() + 1), std::max(1, used.bottom() + 1));
    return;
  }
  QRect r = container->contentsRect();
  // A group box's children start below its title line.
  if (auto* box = qobject_cast<QGroupBox*>(container)) r.setTop(r.top() + box->fontMetrics().height());
  const QList<QWidget*> children = container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  auto place = [&](Align which) {
    for (QWidget* w : children) {
      if (w->isWindow() || w->isHidden() || w->property(kAlign).toInt() != static_cast<int>(which)) continue;
      switch (which) {
        case Align::Top:
          w->setGeometry(r.left(), r.top(), r.width(), w->height());
          r.setTop(r.top() + w->height());
          break;
        case Align::Bottom:
          w->setGeometry(r.left(), r.bottom() + 1 - w->height(), r.width(), w->height());
          r.setBottom(r.bottom() - w->height());
          break;
        case Align::Left:
          w->setGeometry(r.left(), r.top(), w->width(), r.height());
          r.setLeft(r.left() + w->width());
          break;
        case Align::Right:
          w->setGeometry(r.right() + 1 - w->width(), r.top(), w->width(), r.height());
          r.setRight(r.right() - w->width());
          break;
        case Align::Client: w->setGeometry(r); break;
        default: break;
      }
    }
  };
  // Top and Bottom children take full-width strips first, then Left and Right take what remains,
  // and Client children fill the rest. Example: in a 200x100 container, a Top child 20 high gets
  // (0, 0, 200, 20) and a Client child gets (0, 20, 200, 80).
  for (Align a : {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client}) place(a);
}

}  // namespace zorva::scriptforms
