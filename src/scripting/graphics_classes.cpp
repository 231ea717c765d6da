/*
 * Implements the script classes TPen, TBrush, TCanvas, TGraphic, TBitmap and TPicture, plus the
 * Rect, Bounds and Point record routines, on top of Qt's QImage and QPainter. A canvas owns its
 * own pen, brush and font objects and draws onto the image of the bitmap it points back to. A
 * bitmap makes its canvas on first access, and a picture makes its bitmap on first use. Pen and
 * brush keep plain numbers that are turned into a QPen or QBrush at every draw call. Image memory
 * is charged to the RunContext before it is allocated, on resize, load and assign.
 * registerGraphicsClasses looks up TColor, TFont, TPersistent and Exception, so they must already
 * be registered.
 */
#include "scripting/graphics_classes.h"

#include "scripting/class_builder.h"
#include "scripting/run_context.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>

#include <algorithm>

namespace zorva::scripting {

namespace {

// Largest width or height accepted, both for bitmap sides and for the size of a picture file being
// loaded; Pixels reads past it also give -1.
constexpr int kMaxSide = 32767;

[[noreturn]] void invalidGraphic(const QString& message) { throwRuntime("EInvalidGraphic", message); }

PenObject* penOf(ScriptObject* o) { return objectAs<PenObject>(o); }
BrushObject* brushOf(ScriptObject* o) { return objectAs<BrushObject>(o); }
CanvasObject* canvasOf(ScriptObject* o) { return objectAs<CanvasObject>(o); }
BitmapObject* bitmapOf(ScriptObject* o) { return objectAs<BitmapObject>(o); }

// The key is the class name in lower case, e.g. "tpen".
ClassInfo* classNamed(const char* lowerName) { return BuiltinClasses::instance().byName.value(lowerName); }

// Bytes charged for a w by h image: 4 per pixel, for the RGB32 images used throughout, plus a
// fixed overhead. Example: 100 by 50 gives 20000 + 64 + 2 * kHeapOverhead.
int64_t imageBytes(int64_t w, int64_t h) { return w * h * 4 + 64 + 2 * kHeapOverhead; }

QPen qpen(const PenObject* p) {
  // Indexed by the TPenStyle ordinal; psInsideFrame (6) draws as a solid line, and a style outside
  // 0..6 falls back to solid.
  static constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine,      Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                             Qt::DashDotDotLine, Qt::NoPen,    Qt::SolidLine};
  QPen pen(toQColor(p->color));
  // A stored width below 1 still draws one pixel wide.
  pen.setWidth(std::max(1, p->width));
  pen.setStyle(p->style >= 0 && p->style < 7 ? kStyles[p->style] : Qt::SolidLine);
  return pen;
}
QBrush qbrush(const BrushObject* b) {
  // Indexed by the TBrushStyle ordinal, so bsClear (1) maps to Qt::NoBrush; out-of-range styles
  // fill solid.
  static constexpr Qt::BrushStyle kStyles[] = {Qt::SolidPattern, Qt::NoBrush,      Qt::HorPattern,   Qt::VerPattern,
                                               Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
  return QBrush(toQColor(b->color), b->style >= 0 && b->style < 8 ? kStyles[b->style] : Qt::SolidPattern);
}

// The pixels a canvas draws on; null when the bitmap has no size yet.
QImage* target(CanvasObject* cv) {
  // A canvas made with TCanvas.Create has no bitmap, so every drawing call on it throws. A canvas
  // whose bitmap is empty gets null here; the callers then skip drawing but still update the pen
  // position.
  if (!cv->bitmap || cv->bitmap->freed) throwRuntime("EInvalidOperation", "Canvas does not allow drawing");
  return cv->bitmap->image.isNull() ? nullptr : &cv->bitmap->image;
}
void needGui() {
  // Font metrics need a QGuiApplication; under a plain QCoreApplication the text calls throw
  // instead.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    throwRuntime("EInvalidOperation", "Text on a canvas needs a graphical application");
}

// ---- pens and brushes -------------------------------------------------------------------------

template <class T>
ScriptObject* constructSimple(RunContext& c, ClassInfo* cls, Value*) {
  // Used for the classes whose objects need nothing but their class set.
  auto o = std::make_unique<T>();
  o->cls = cls;
  return c.adopt(std::move(o));
}
Value gPenColor(RunContext&, ScriptObject* self, const Value*) { return Value::ofInt(penOf(self)->color); }
void sPenColor(RunContext&, ScriptObject* self, const Value*, const Value& v) { penOf(self)->color = v.i; }
Value gPenWidth(RunContext&, ScriptObject* self, const Value*) { return Value::ofInt(penOf(self)->width); }
void sPenWidth(RunContext&, ScriptObject* self, const Value*, const Value& v) {
  // Clamped to 1..1000, so reading Width back may differ from what was written.
  penOf(self)->width = static_cast<int>(std::clamp<int64_t>(v.i, 1, 1000));
}
Value gPenStyle(RunContext&, ScriptObject* self, const Value*) { return Value::ofInt(penOf(self)->style); }
// Stored as given; qpen maps any value outside the table to a solid line.
void sPenStyle(RunContext&, ScriptObject* self, const Value*, const Value& v) { penOf(self)->style = static_cast<int>(v.i); }
Value gBrushColor(RunContext&, ScriptObject* self, const Value*) { return Value::ofInt(brushOf(self)->color); }
void sBrushColor(RunContext&, ScriptObject* self, const Value*, const Value& v) { brushOf(self)->color = v.i; }
Value gBrushStyle(RunContext&, ScriptObject* self, const Value*) { return Value::ofInt(brushOf(self)->style); }
void sBrushStyle(RunContext&, ScriptObject* self, const Value*, const Value& v) {
  brushOf(self)->style = static_cast<int>(v.i);
}

// ---- canvas ---------------------------------------------------------------------------------

CanvasObject* newCanvas(RunContext& c, ClassInfo* cls) {
  auto cv = std::make_unique<CanvasObject>();
  cv->cls = cls;
  CanvasObject* made = c.adopt(std::move(cv));
  // Each canvas gets its own pen, brush and font objects, adopted by the run context. Setting
  // Canvas.Pen, Brush or Font copies into these objects rather than replacing them.
  made->pen = c.adopt(std::make_unique<PenObject>());
  made->pen->cls = classNamed("tpen");
  made->brush = c.adopt(std::make_unique<BrushObject>());
  made->brush->cls = classNamed("tbrush");
  made->font = newFont(c);
  return made;
}
ScriptObject* constructCanvas(RunContext& c, ClassInfo* cls, Value*) { return newCanvas(c, cls); }

Value gPixels(RunContext&, ScriptObject* self, const Value* xy) {
  QImage* img = target(canvasOf(self));
  // Gives -1 off the image, on an empty bitmap, or past kMaxSide.
  if (!img || !img->valid(static_cast<int>(xy[0].i), static_cast<int>(xy[1].i)) || xy[0].i > kMaxSide ||
      xy[1].i > kMaxSide)
    return Value::ofInt(-1);  // CLR_INVALID
  return Value::ofInt(fromQColor(img->pixelColor(static_cast<int>(xy[0].i), static_cast<int>(xy[1].i))));
}
void sPixels(RunContext&, ScriptObject* self, const Value* xy, const Value& v) {
  QImage* img = target(canvasOf(self));
  // Writes outside the image, or on an empty bitmap, are ignored.
  if (!img || xy[0].i < 0 || xy[1].i < 0 || xy[0].i >= img->width() || xy[1].i >= img->height()) return;
  const QColor colour = toQColor(v.i);
  // Only a valid, fully opaque colour is written; any other value leaves the pixel as it was.
  if (colour.isValid() && colour.alpha() == 255)
    img->setPixelColor(static_cast<int>(xy[0].i), static_cast<int>(xy[1].i), colour);
}

// Coordinates are clamped to plus or minus 1,000,000 before they are narrowed to int for QPainter.
int coord(const Value& v) { return static_cast<int>(std::clamp<int64_t>(v.i, -1000000, 1000000)); }

Value mMoveTo(RunContext&, ScriptObject* self, Value* a) {
  CanvasObject* cv = canvasOf(self);
  cv->penX = coord(a[0]);
  cv->penY = coord(a[1]);
  return Value();
}
Value mLineTo(RunContext&, ScriptObject* self, Value* a) {
  CanvasObject* cv = canvasOf(self);
  // The line is drawn only when there is an image, but the pen position moves either way. Example:
  // MoveTo(0,0); LineTo(5,5) leaves penX and penY at 5.
  if (QImage* img = target(cv)) {
    QPainter p(img);
    p.setPen(qpen(cv->pen));
    p.drawLine(cv->penX, cv->penY, coord(a[0]), coord(a[1]));
  }
  cv->penX = coord(a[0]);
  cv->penY = coord(a[1]);
  return Value();
}
// Shapes cover their rectangle without its right and bottom edges, as GDI draws them.
QRect shapeRect(const Value* a) {
  const int x1 = coord(a[0]), y1 = coord(a[1]), x2 = coord(a[2]), y2 = coord(a[3]);
  // Corners may come in any order. Example: (20,15,10,10) gives a QRect from (10,10) to (19,14),
  // which is 10 by 5 pixels.
  return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
}
Value mRectangle(RunContext&, ScriptObject* self, Value* a) {
  CanvasObject* cv = canvasOf(self);
  QImage* img = target(cv);
  const QRect r = shapeRect(a);
  // A rectangle with equal x or equal y coordinates is empty, and nothing is drawn.
  if (!img || r.isEmpty()) return Value();
  QPainter p(img);
  // The inside is filled with the brush, then the outline is drawn with the pen.
  // adjusted(0,0,-1,-1) is needed because QPainter's drawRect with a one-pixel pen covers one
  // pixel more than the rectangle, so without it the outline would fall outside r.
  p.fillRect(r, qbrush(cv->brush));
  p.setPen(qpen(cv->pen));
  p.setBrush(Qt::NoBrush);
  p.drawRect(r.adjusted(0, 0, -1, -1));
  return Value();
}
Value mEllipse(RunContext&, ScriptObject* self, Value* a) {
  CanvasObject* cv = canvasOf(self);
  QImage* img = target(cv);
  const QRect r = shapeRect(a);
  if (!img || r.isEmpty()) return Value();
  QPainter p(img);
  p.setPen(qpen(cv->pen));
  p.setBrush(qbrush(cv->brush));
  p.drawEllipse(r.adjusted(0, 0, -1, -1));
  return Value();
}
Value rectArgs(const Value& rect, Value* out) {
  // Copies TRect's Left, Top, Right and Bottom into four Values so that shapeRect can read them
  // like method arguments; a record with no aggregate reads as all zeros.
  for (int k = 0; k < 4; ++k) out[k] = Value::ofInt(rect.agg ? rect.agg->items[static_cast<size_t>(k)].i : 0);
  return Value();
}
Value mFillRect(RunContext&, ScriptObject* self, Value* a) {
  CanvasObject* cv = canvasOf(self);
  Value edges[4];
  rectArgs(a[0], edges);
  QImage* img = target(cv);
  const QRect r = shapeRect(edges);
  if (img && !r.isEmpty()) QPainter(img).fillRect(r, qbrush(cv->brush));
  return Value();
}
Value mFrameRect(RunContext&, ScriptObject* self, Value* a) {
  CanvasObject* cv = canvasOf(self);
  Value edges[4];
  rectArgs(a[0], edges);
  QImage* img = target(cv);
  const QRect r = shapeRect(edges);
  if (!img || r.isEmpty()) return Value();
  QPainter p(img);
  // The frame uses the brush colour in a one-pixel pen; the canvas pen is not used.
  p.setPen(QPen(toQColor(cv->brush->color), 1));
  p.drawRect(r.adjusted(0, 0, -1, -1));
  return Value();
}
Value mTextOut(RunContext&, ScriptObject* self, Value* a) {
  // Checked first, so the call throws without a GUI even when there is nothing to draw on.
  needGui();
  CanvasObject* cv = canvasOf(self);
  QImage* img = target(cv);
  const QFont font = cv->font->toQFont();
  const QFontMetrics metrics(font);
  const int x = coord(a[0]), y = coord(a[1]);
  if (img) {
    QPainter p(img);
    p.setFont(font);
    // Style 1 is bsClear in the TBrushStyle order registered below.
    if (cv->brush->style != 1)  // not bsClear: the text's box takes the brush first
      p.fillRect(QRect(x, y, metrics.horizontalAdvance(a[2].s), metrics.height()), qbrush(cv->brush));
    p.setPen(toQColor(cv->font->color));
    // drawText takes the baseline, so adding the ascent puts the top of the text at y.
    p.drawText(x, y + metrics.ascent(), a[2].s);
  }
  // The pen ends at the right of the text, as LineTo would leave it, even when nothing was drawn.
  cv->penX = x + metrics.horizontalAdvance(a[2].s);
  cv->penY = y;
  return Value();
}
Value mTextWidth(RunContext&, ScriptObject* self, Value* a) {
  needGui();
  return Value::ofInt(QFontMetrics(canvasOf(self)->font->toQFont()).horizontalAdvance(a[0].s));
}
Value mTextHeight(RunContext&, ScriptObject* self, Value*) {
  needGui();
  return Value::ofInt(QFontMetrics(canvasOf(self)->font->toQFont()).height());
}
Value mDraw(RunContext& c, ScriptObject* self, Value* a) {
  CanvasObject* cv = canvasOf(self);
  BitmapObject* source = bitmapOf(c.checkObject(a[2].obj));
  QImage* img = target(cv);
  // The source is drawn unscaled at (x,y); an empty source or an empty target draws nothing.
  if (img && !source->image.isNull()) QPainter(img).drawImage(coord(a[0]), coord(a[1]), source->image);
  return Value();
}
Value gPen(RunContext&, ScriptObject* self, const Value*) { return Value::ofObject(canvasOf(self)->pen); }
Value gBrush(RunContext&, ScriptObject* self, const Value*) { return Value::ofObject(canvasOf(self)->brush); }
Value gFont(RunContext&, ScriptObject* self, const Value*) { return Value::ofObject(canvasOf(self)->font); }
void sPen(RunContext& c, ScriptObject* self, const Value*, const Value& v) {
  // Copies the given pen's fields into the canvas's own pen, so references a script holds to
  // Canvas.Pen stay valid. If the argument is not a pen, assignFrom returns false and the canvas
  // pen is unchanged.
  canvasOf(self)->pen->assignFrom(c, c.checkObject(v.obj));
}
void sBrush(RunContext& c, ScriptObject* self, const Value*, const Value& v) {
  canvasOf(self)->brush->assignFrom(c, c.checkObject(v.obj));
}
void sFont(RunContext& c, ScriptObject* self, const Value*, const Value& v) {
  canvasOf(self)->font->assignFrom(c, c.checkObject(v.obj));
}

// ---- bitmaps ------------------------------------------------------------------------------

ScriptObject* constructBitmap(RunContext& c, ClassInfo* cls, Value*) {
  auto b = std::make_unique<BitmapObject>();
  b->cls = cls;
  return c.adopt(std::move(b));
}
void resizeImage(RunContext& c, BitmapObject* b, int64_t w, int64_t h) {
  // Negative sides count as 0.
  w = std::max<int64_t>(w, 0);
  h = std::max<int64_t>(h, 0);
  // Checked before any field changes, so a rejected size leaves the bitmap as it was.
  if (w > kMaxSide || h > kMaxSide) invalidGraphic(QString("Bitmap too large: %1 x %2").arg(w).arg(h));
  // Setting the same size again keeps the existing pixels and charges nothing.
  if (w == b->width && h == b->height) return;
  b->width = static_cast<int>(w);
  b->height = static_cast<int>(h);
  QImage next;
  // A new image is made only when both sides are positive. Otherwise the image becomes null while
  // width and height keep their values, so Width := 10 followed by Height := 20 gives a 10 by 20
  // bitmap.
  if (w > 0 && h > 0) {
    // Memory is charged before the QImage is allocated.
    c.charge(imageBytes(w, h));
    next = QImage(static_cast<int>(w), static_cast<int>(h), QImage::Format_RGB32);
    if (next.isNull()) RunContext::outOfMemory();
    // The new area starts white. The old pixels are copied to the top-left, cropped when the
    // bitmap shrinks.
    next.fill(Qt::white);
    if (!b->image.isNull()) QPainter(&next).drawImage(0, 0, b->image);
  }
  b->image = next;  // keeps the sides set, even while the other is 0
}
Value gWidth(RunContext&, ScriptObject* self, const Value*) { return Value::ofInt(bitmapOf(self)->width); }
Value gHeight(RunContext&, ScriptObject* self, const Value*) { return Value::ofInt(bitmapOf(self)->height); }
void sWidth(RunContext& c, ScriptObject* self, const Value*, const Value& v) {
  resizeImage(c, bitmapOf(self), v.i, bitmapOf(self)->height);
}
void sHeight(RunContext& c, ScriptObject* self, const Value*, const Value& v) {
  resizeImage(c, bitmapOf(self), bitmapOf(self)->width, v.i);
}
// True while either side is 0, because no image exists then.
Value gEmpty(RunContext&, ScriptObject* self, const Value*) { return Value::ofInt(bitmapOf(self)->image.isNull()); }
Value gCanvas(RunContext& c, ScriptObject* self, const Value*) {
  BitmapObject* b = bitmapOf(self);
  // A canvas is made on first access, or again after the script freed it. Its bitmap back-pointer
  // is what target() draws through.
  if (!b->canvas || b->canvas->freed) {
    b->canvas = newCanvas(c, classNamed("tcanvas"));
    b->canvas->bitmap = b;
  }
  return Value::ofObject(b->canvas);
}

// The file format comes from the extension alone, case-insensitively. Example: "Photo.JPEG" gives
// "JPG"; any other extension throws EInvalidGraphic.
QByteArray formatFor(const QString& path) {
  const QString ext = QFileInfo(path).suffix().toLower();
  if (ext == "bmp") return "BMP";
  if (ext == "png") return "PNG";
  if (ext == "jpg" || ext == "jpeg") return "JPG";
  invalidGraphic(QString("Unknown picture file extension (.%1)").arg(ext));
}
void loadBitmap(RunContext& c, BitmapObject* b, const QString& path) {
  const QByteArray format = formatFor(path);
  if (!QFile::exists(path))
    throwRuntime("EFOpenError", QString("Unable to open file \"%1\": No such file or directory").arg(path));
  QImageReader reader(path, format);
  // QImageReader::size reads only the header, so the size limit and the memory charge are applied
  // before the pixels are decoded.
  const QSize size = reader.size();
  if (!size.isValid() || size.width() > kMaxSide || size.height() > kMaxSide)
    invalidGraphic(QString("%1 image is not valid").arg(QString::fromLatin1(format)));
  c.charge(2 * imageBytes(size.width(), size.height()));  // the decoded image and its conversion
  QImage read = reader.read();
  if (read.isNull()) invalidGraphic(QString("%1 image is not valid").arg(QString::fromLatin1(format)));
  // Converted to RGB32, so loaded images match the format of images made by resizeImage.
  b->setImage(read.convertToFormat(QImage::Format_RGB32));
}
void saveBitmap(BitmapObject* b, const QString& path) {
  const QByteArray format = formatFor(path);
  if (b->image.isNull()) invalidGraphic("Cannot save an empty bitmap");
  if (!b->image.save(path, format.constData()))
    throwRuntime("EFCreateError", QString("Unable to create file \"%1\"").arg(path));
}
Value mLoadFromFile(RunContext& c, ScriptObject* self, Value* a) {
  loadBitmap(c, bitmapOf(self), a[0].s);
  return Value();
}
Value mSaveToFile(RunContext&, ScriptObject* self, Value* a) {
  saveBitmap(bitmapOf(self), a[0].s);
  return Value();
}

// ---- pictures -----------------------------------------------------------------------------

struct PictureObject : ScriptObject {
  BitmapObject* bitmap = nullptr;
};
PictureObject* pictureOf(ScriptObject* o) { return objectAs<PictureObject>(o); }
// Made on first use, or again after the script freed it. The Bitmap and Graphic properties, Width,
// Height, load and save all go through this one bitmap.
BitmapObject* pictureBitmap(RunContext& c, ScriptObject* self) {
  PictureObject* p = pictureOf(self);
  if (!p->bitmap || p->bitmap->freed)
    p->bitmap = static_cast<BitmapObject*>(constructBitmap(c, classNamed("tbitmap"), nullptr));
  return p->bitmap;
}
Value gPictureBitmap(RunContext& c, ScriptObject* self, const Value*) {
  return Value::ofObject(pictureBitmap(c, self));
}
void sPictureBitmap(RunContext& c, ScriptObject* self, const Value*, const Value& v) {
  BitmapObject* into = pictureBitmap(c, self);
  // Assigning nil empties the picture's bitmap instead of replacing it.
  if (!v.obj) {
    into->setImage(QImage());
    return;
  }
  into->assignFrom(c, c.checkObject(v.obj));
}
Value gPictureWidth(RunContext& c, ScriptObject* self, const Value*) {
  return Value::ofInt(pictureBitmap(c, self)->width);
}
Value gPictureHeight(RunContext& c, ScriptObject* self, const Value*) {
  return Value::ofInt(pictureBitmap(c, self)->height);
}
Value mPictureLoad(RunContext& c, ScriptObject* self, Value* a) {
  loadBitmap(c, pictureBitmap(c, self), a[0].s);
  return Value();
}
Value mPictureSave(RunContext& c, ScriptObject* self, Value* a) {
  saveBitmap(pictureBitmap(c, self), a[0].s);
  return Value();
}

// ---- records --------------------------------------------------------------------------------

Value makeRecord(RunContext& c, std::initializer_list<int64_t> fields) {
  Value r;
  r.agg = newAggregate(&c, fields.size());
  size_t k = 0;
  // Each field is cut to 32 bits. Example: Bounds(10, 20, 30, 40) gives Left 10, Top 20, Right 40,
  // Bottom 60.
  for (int64_t f : fields) r.agg->items[k++].i = static_cast<int32_t>(f);
  return r;
}
Value rRect(RunContext& c, std::vector<Value>& a) { return makeRecord(c, {a[0].i, a[1].i, a[2].i, a[3].i}); }
Value rBounds(RunContext& c, std::vector<Value>& a) {
  return makeRecord(c, {a[0].i, a[1].i, a[0].i + a[2].i, a[1].i + a[3].i});
}
Value rPoint(RunContext& c, std::vector<Value>& a) { return makeRecord(c, {a[0].i, a[1].i}); }

}  // namespace

BitmapObject* newBitmap(RunContext& c) {
  return static_cast<BitmapObject*>(constructBitmap(c, classNamed("tbitmap"), nullptr));
}

void resizeBitmap(RunContext& c, BitmapObject* b, int64_t w, int64_t h) { resizeImage(c, b, w, h); }

CanvasObject* bitmapCanvas(RunContext& c, BitmapObject* b) {
  Value self = Value::ofObject(b);
  // Goes through the Canvas getter, so host code and scripts share the same lazily made canvas.
  return static_cast<CanvasObject*>(gCanvas(c, b, &self).obj);
}

bool PenObject::assignFrom(RunContext&, ScriptObject* source) {
  auto* other = dynamic_cast<PenObject*>(source);
  if (!other) return false;
  color = other->color;
  width = other->width;
  style = other->style;
  return true;
}

bool BrushObject::assignFrom(RunContext&, ScriptObject* source) {
  auto* other = dynamic_cast<BrushObject*>(source);
  if (!other) return false;
  color = other->color;
  style = other->style;
  return true;
}

void BitmapObject::measure(MemoryMeasure& m) const {
  // Counts the image's real byte size plus the same fixed overhead that imageBytes charges.
  if (!image.isNull()) m.total += image.sizeInBytes() + 64 + 2 * kHeapOverhead;
}

bool BitmapObject::assignFrom(RunContext& c, ScriptObject* source) {
  auto* other = dynamic_cast<BitmapObject*>(source);
  if (!other) return false;
  // Assigning a bitmap to itself changes nothing. Otherwise the copy is charged first, and copy()
  // gives this bitmap pixels of its own, independent of the source.
  if (other != this) {
    if (!other->image.isNull()) c.charge(imageBytes(other->image.width(), other->image.height()));
    setImage(other->image.copy());
    width = other->width;
    height = other->height;
  }
  return true;
}

void registerGraphicsClasses(ClassBuilder& b) {
  const BuiltinTypes& bt = BuiltinTypes::instance();
  Type* tcolor = b.findType("TColor");
  // TRect's four fields are read by position in rectArgs, so their order here matters.
  Type* trect = b.record("TRect", {"Left", "Top", "Right", "Bottom"});
  b.record("TPoint", {"X", "Y"});
  b.routine("function Rect(Left, Top, Right, Bottom: Integer): TRect;", rRect);
  b.routine("function Bounds(ALeft, ATop, AWidth, AHeight: Integer): TRect;", rBounds);
  b.routine("function Point(X, Y: Integer): TPoint;", rPoint);
  // The order of these names gives the ordinals that index kStyles in qpen.
  Type* penStyle = b.enumeration(
      "TPenStyle", {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"});
  // The order of these names gives the ordinals that index kStyles in qbrush, and makes bsClear
  // equal to the 1 tested in mTextOut.
  Type* brushStyle = b.enumeration("TBrushStyle", {"bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal",
                                                   "bsBDiagonal", "bsCross", "bsDiagCross"});
  ClassInfo* exception = b.find("Exception");
  b.cls("EInvalidGraphic", exception);
  b.cls("EInvalidOperation", exception);

  ClassInfo* tpersistent = b.find("TPersistent");
  ClassInfo* tpen = b.cls("TPen", tpersistent);
  b.constructor(tpen, "Create", constructSimple<PenObject>, {});
  b.property(tpen, "Color", tcolor, gPenColor, sPenColor);
  b.property(tpen, "Width", bt.integer, gPenWidth, sPenWidth);
  b.property(tpen, "Style", penStyle, gPenStyle, sPenStyle);
  ClassInfo* tbrush = b.cls("TBrush", tpersistent);
  b.constructor(tbrush, "Create", constructSimple<BrushObject>, {});
  b.property(tbrush, "Color", tcolor, gBrushColor, sBrushColor);
  b.property(tbrush, "Style", brushStyle, gBrushStyle, sBrushStyle);

  ClassInfo* tgraphic = b.cls("TGraphic", tpersistent);
  ParamSpec x{"X", bt.integer, false}, y{"Y", bt.integer, false};
  ParamSpec x1{"X1", bt.integer, false}, y1{"Y1", bt.integer, false}, x2{"X2", bt.integer, false},
      y2{"Y2", bt.integer, false};
  ParamSpec text{"Text", bt.string, false};
  ParamSpec rect{"Rect", trect, false};
  ClassInfo* tcanvas = b.cls("TCanvas", tpersistent);
  b.constructor(tcanvas, "Create", constructCanvas, {});
  // Pixels is an indexed property; its X and Y arrive as the xy array in gPixels and sPixels.
  b.property(tcanvas, "Pixels", tcolor, gPixels, sPixels, {x, y});
  b.property(tcanvas, "Pen", tpen->type, gPen, sPen);
  b.property(tcanvas, "Brush", tbrush->type, gBrush, sBrush);
  b.property(tcanvas, "Font", b.find("TFont")->type, gFont, sFont);
  b.method(tcanvas, "MoveTo", mMoveTo, {x, y});
  b.method(tcanvas, "LineTo", mLineTo, {x, y});
  b.method(tcanvas, "Rectangle", mRectangle, {x1, y1, x2, y2});
  b.method(tcanvas, "Ellipse", mEllipse, {x1, y1, x2, y2});
  b.method(tcanvas, "FillRect", mFillRect, {rect});
  b.method(tcanvas, "FrameRect", mFrameRect, {rect});
  b.method(tcanvas, "TextOut", mTextOut, {x, y, text});
  b.method(tcanvas, "TextWidth", mTextWidth, {text}, bt.integer);
  b.method(tcanvas, "TextHeight", mTextHeight, {text}, bt.integer);
  b.method(tcanvas, "Draw", mDraw, {x, y, {"Graphic", tgraphic->type, false}});

  ParamSpec fileName{"FileName", bt.string, false};
  // Declared on TGraphic but read through bitmapOf, so these work on bitmap objects.
  b.property(tgraphic, "Width", bt.integer, gWidth, sWidth);
  b.property(tgraphic, "Height", bt.integer, gHeight, sHeight);
  b.property(tgraphic, "Empty", bt.boolean, gEmpty, nullptr);
  b.method(tgraphic, "LoadFromFile", mLoadFromFile, {fileName});
  b.method(tgraphic, "SaveToFile", mSaveToFile, {fileName});
  ClassInfo* tbitmap = b.cls("TBitmap", tgraphic);
  b.constructor(tbitmap, "Create", constructBitmap, {});
  b.property(tbitmap, "Canvas", tcanvas->type, gCanvas, nullptr);

  ClassInfo* tpicture = b.cls("TPicture", tpersistent);
  b.constructor(tpicture, "Create", constructSimple<PictureObject>, {});
  b.property(tpicture, "Bitmap", tbitmap->type, gPictureBitmap, sPictureBitmap);
  // Graphic is a second name for the same bitmap and uses the same accessors as Bitmap.
  b.property(tpicture, "Graphic", tgraphic->type, gPictureBitmap, sPictureBitmap);
  b.property(tpicture, "Width", bt.integer, gPictureWidth, nullptr);
  b.property(tpicture, "Height", bt.integer, gPictureHeight, nullptr);
  b.method(tpicture, "LoadFromFile", mPictureLoad, {fileName});
  b.method(tpicture, "SaveToFile", mPictureSave, {fileName});
}

}  // namespace zorva::scripting
