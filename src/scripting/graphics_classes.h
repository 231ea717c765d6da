#pragma once
// Drawing: TPen, TBrush, TCanvas over a TBitmap's pixels (a QImage), TGraphic, TBitmap,
// TPicture, and the TRect/TPoint records with Rect(), Point() and Bounds(). Pixel buffers
// are charged to the run's memory budget. Text (TextOut, TextWidth, TextHeight) needs a
// QGuiApplication, as Qt's fonts do; without one those raise EInvalidOperation.

#include "scripting/graphics_types.h"

#include <QImage>

namespace zorva::scripting {

struct PenObject : ScriptObject {
  int64_t color = kColorBlack;
  int width = 1;
  int style = 0;  // TPenStyle: psSolid ...
  bool assignFrom(RunContext& c, ScriptObject* source) override;
};

struct BrushObject : ScriptObject {
  int64_t color = kColorWhite;
  int style = 0;  // TBrushStyle: bsSolid, bsClear ...
  bool assignFrom(RunContext& c, ScriptObject* source) override;
};

struct BitmapObject;

struct CanvasObject : ScriptObject {
  BitmapObject* bitmap = nullptr;  // what it draws on
  PenObject* pen = nullptr;
  BrushObject* brush = nullptr;
  FontObject* font = nullptr;
  int penX = 0;
  int penY = 0;
};

struct BitmapObject : ScriptObject {
  QImage image;  // Format_RGB32; null while either side is 0
  int width = 0;
  int height = 0;
  CanvasObject* canvas = nullptr;  // made on first use
  void setImage(QImage i) {
    image = std::move(i);
    width = image.width();
    height = image.height();
  }
  void release() override { setImage(QImage()); }
  void measure(MemoryMeasure& m) const override;
  bool assignFrom(RunContext& c, ScriptObject* source) override;
};

void registerGraphicsClasses(ClassBuilder& b);

// For controls that draw (TPaintBox): a bitmap of the run, resizing it (charged; the old
// pixels kept, new ones white), and its canvas (made on first use).
BitmapObject* newBitmap(RunContext& c);
void resizeBitmap(RunContext& c, BitmapObject* b, int64_t w, int64_t h);
CanvasObject* bitmapCanvas(RunContext& c, BitmapObject* b);

}  // namespace zorva::scripting
