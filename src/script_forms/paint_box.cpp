// TPaintBox: a control the script draws on through its Canvas, in OnPaint or at any time.
// The canvas draws into a bitmap of the run the size of the control; each paint runs OnPaint
// (on a background cleared to the parent's colour) and shows the bitmap.
#include "script_forms/control_classes.h"
#include "script_forms/script_widgets.h"
#include "scripting/graphics_classes.h"
#include "scripting/procedural.h"

#include <QPainter>

namespace zorva::scriptforms {

using scripting::BitmapObject;
using scripting::throwRuntime;

namespace {

class PaintBoxWidget : public QWidget {
 public:
  std::weak_ptr<FormsRun> run;
  BitmapObject* bitmap = nullptr;  // the run's; used only while the run lasts
  QImage shown;                    // what was painted last, kept for paints after the run
  bool painting = false;

 protected:
  void paintEvent(QPaintEvent*) override {
    std::shared_ptr<FormsRun> r = run.lock();
    auto* events = findChild<ControlEvents*>(QString(), Qt::FindDirectChildrenOnly);
    ControlObject* ctl = events ? events->control : nullptr;
    if (r && !r->ended() && bitmap && !bitmap->freed && ctl) {
      const bool handled = scripting::isAssigned(ctl->handler(Event::Paint));
      try {
        scripting::resizeBitmap(r->context(), bitmap, width(), height());
        if (handled && !bitmap->image.isNull()) bitmap->image.fill(palette().color(backgroundRole()));
      } catch (const scripting::ScriptError&) {
        // Out of the run's memory: nothing new to show; the script meets the limit itself.
        return;
      }
      if (handled) {
        painting = true;
        ctl->fire(Event::Paint);
        painting = false;
      }
      if (!bitmap->freed) shown = bitmap->image;
    }
    if (!shown.isNull()) QPainter(this).drawImage(0, 0, shown);
  }
};

PaintBoxWidget* paintBoxOf(ControlObject* c) {
  auto* w = dynamic_cast<PaintBoxWidget*>(c->checked());
  if (!w) throwRuntime("EInvalidCast", "Invalid class typecast");
  return w;
}

ScriptObject* constructPaintBox(RunContext& c, ClassInfo* cls, Value* a) {
  ControlObject* ctl = newControl(c, cls, a[0].obj, [] { return new PaintBoxWidget; }, QSize(105, 105));
  auto* w = static_cast<PaintBoxWidget*>(ctl->widget.data());
  w->run = ctl->run;
  w->bitmap = scripting::newBitmap(c);
  return ctl;
}

// The canvas covers the control as it is now.
Value gCanvas(RunContext& c, ScriptObject* self, const Value*) {
  PaintBoxWidget* w = paintBoxOf(controlOf(self));
  if (!w->bitmap || w->bitmap->freed) throwRuntime("EAccessViolation", "Access violation: the canvas is gone");
  scripting::resizeBitmap(c, w->bitmap, w->width(), w->height());
  if (!w->painting) w->update();  // what is drawn outside OnPaint shows at the next paint
  return Value::ofObject(scripting::bitmapCanvas(c, w->bitmap));
}

}  // namespace

void registerPaintBox(ClassBuilder& b) {
  FormsTypes& t = formsTypes();
  ClassInfo* tcanvas = b.find("TCanvas");
  ClassInfo* graphicControl = b.find("TGraphicControl");
  ClassInfo* paintBox = b.cls("TPaintBox", graphicControl);
  b.constructor(paintBox, "Create", constructPaintBox, {{"AOwner", t.tcomponent->type, false}});
  b.property(paintBox, "Canvas", tcanvas->type, gCanvas, nullptr);
  eventProperty(b, paintBox, "OnPaint", Event::Paint, t.notifyEvent);
}

}  // namespace zorva::scriptforms
