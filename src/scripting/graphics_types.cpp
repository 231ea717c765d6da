/*
 * Maps TColor values and TFont onto Qt, and registers them with the script's class builder. Plain
 * colours are kept as $00BBGGRR, so every conversion to or from Qt swaps the byte order. System
 * colours carry kSystemColor in the top byte and an index into kSystemColours in the low byte;
 * each is resolved at conversion time, from the running application's palette or from a fixed
 * fallback. Font properties are getter/setter pairs that edit a FontObject and then call
 * changed(), so the owning control hears of each script write.
 */
#include "scripting/graphics_types.h"

#include "scripting/class_builder.h"
#include "scripting/run_context.h"

#include <QGuiApplication>
#include <QPalette>

#include <cmath>

namespace zorva::scripting {

namespace {

// One row per system colour index. The palette group and role give the live colour; classic gives
// the fallback.
struct SystemColour {
  const char* name;
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
  QRgb classic;  // Windows' default, used when no GUI application runs
};

// By system colour index (COLOR_SCROLLBAR = 0 ...).
constexpr SystemColour kSystemColours[] = {
    {"clScrollBar", QPalette::Active, QPalette::Button, 0xC8C8C8},
    {"clBackground", QPalette::Active, QPalette::Window, 0x000000},
    {"clActiveCaption", QPalette::Active, QPalette::Highlight, 0x99B4D1},
    {"clInactiveCaption", QPalette::Active, QPalette::Mid, 0xBFCDDB},
    {"clMenu", QPalette::Active, QPalette::Window, 0xF0F0F0},
    {"clWindow", QPalette::Active, QPalette::Base, 0xFFFFFF},
    {"clWindowFrame", QPalette::Active, QPalette::Shadow, 0x646464},
    {"clMenuText", QPalette::Active, QPalette::WindowText, 0x000000},
    {"clWindowText", QPalette::Active, QPalette::Text, 0x000000},
    {"clCaptionText", QPalette::Active, QPalette::HighlightedText, 0x000000},
    {"clActiveBorder", QPalette::Active, QPalette::Mid, 0xB4B4B4},
    {"clInactiveBorder", QPalette::Active, QPalette::Midlight, 0xF4F7FC},
    {"clAppWorkSpace", QPalette::Active, QPalette::Dark, 0xABABAB},
    {"clHighlight", QPalette::Active, QPalette::Highlight, 0x0078D7},
    {"clHighlightText", QPalette::Active, QPalette::HighlightedText, 0xFFFFFF},
    {"clBtnFace", QPalette::Active, QPalette::Button, 0xF0F0F0},
    {"clBtnShadow", QPalette::Active, QPalette::Dark, 0xA0A0A0},
    {"clGrayText", QPalette::Disabled, QPalette::Text, 0x6D6D6D},
    {"clBtnText", QPalette::Active, QPalette::ButtonText, 0x000000},
    {"clInactiveCaptionText", QPalette::Inactive, QPalette::WindowText, 0x000000},
    {"clBtnHighlight", QPalette::Active, QPalette::Light, 0xFFFFFF},
    {"cl3DDkShadow", QPalette::Active, QPalette::Shadow, 0x696969},
    {"cl3DLight", QPalette::Active, QPalette::Midlight, 0xE3E3E3},
    {"clInfoText", QPalette::Active, QPalette::ToolTipText, 0x000000},
    {"clInfoBk", QPalette::Active, QPalette::ToolTipBase, 0xFFFFE1},
    {nullptr, QPalette::Active, QPalette::Window, 0x000000},
    {"clHotLight", QPalette::Active, QPalette::Link, 0x0066CC},
    {"clGradientActiveCaption", QPalette::Active, QPalette::Highlight, 0xB9D1EA},
    {"clGradientInactiveCaption", QPalette::Active, QPalette::Midlight, 0xD7E4F2},
    {"clMenuHighlight", QPalette::Active, QPalette::Highlight, 0x3399FF},
    {"clMenuBar", QPalette::Active, QPalette::Window, 0xF0F0F0},
};
// The number of table rows, which bounds the valid system indices both in systemRgb and at
// registration.
constexpr int kSystemColourCount = static_cast<int>(sizeof(kSystemColours) / sizeof(kSystemColours[0]));

struct NamedColour {
  const char* name;
  int64_t value;
};
// The fixed colour constants given to TColor, already in $00BBGGRR order, so clRed has its 0xFF in
// the low byte.
constexpr NamedColour kColours[] = {
    {"clBlack", 0x000000},      {"clMaroon", 0x000080}, {"clGreen", 0x008000},      {"clOlive", 0x008080},
    {"clNavy", 0x800000},       {"clPurple", 0x800080}, {"clTeal", 0x808000},       {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},     {"clRed", 0x0000FF},    {"clLime", 0x00FF00},       {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},       {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},      {"clWhite", 0xFFFFFF},
    {"clLtGray", 0xC0C0C0},     {"clDkGray", 0x808080}, {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},      {"clMedGray", 0xA4A0A0}, {"clNone", kColorNone},    {"clDefault", kColorDefault},
};

// An index outside the table, or the unnamed gap row, yields 0 (black). Only a QGuiApplication has
// a palette, so a bare QCoreApplication or no application falls back to the classic value. The
// palette's alpha is masked off, leaving Qt's 0xRRGGBB layout.
QRgb systemRgb(int index) {
  if (index < 0 || index >= kSystemColourCount || !kSystemColours[index].name) return 0;
  const SystemColour& s = kSystemColours[index];
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return QGuiApplication::palette().color(s.group, s.role).rgb() & 0xFFFFFF;
  return s.classic;
}

// What a TColor stands for as $00BBGGRR, system colours resolved.
int64_t colorToRgb(int64_t tcolor) {
  // All top-byte bits of kSystemColor must be set, so kColorNone and kColorDefault fail this test
  // and are masked like plain colours. For example, kColorWindowText (kSystemColor | 8) takes
  // index 8, the palette's Text role.
  if ((tcolor & kSystemColor) == kSystemColor) {
    const QRgb rgb = systemRgb(static_cast<int>(tcolor & 0xFF));
    // systemRgb gives Qt's 0xRRGGBB order; passing it through QColor and fromQColor reorders it
    // into $00BBGGRR.
    return fromQColor(QColor(rgb));
  }
  return tcolor & 0xFFFFFF;
}

FontObject* font(ScriptObject* o) { return objectAs<FontObject>(o); }

// newFont already set cls to TFont; overwriting it keeps whatever class the script named in
// Create.
ScriptObject* constructFont(RunContext& c, ClassInfo* cls, Value*) {
  FontObject* f = newFont(c);
  f->cls = cls;
  return f;
}

Value gFontName(RunContext&, ScriptObject* self, const Value*) { return Value::ofString(font(self)->name); }
void sFontName(RunContext&, ScriptObject* self, const Value*, const Value& v) {
  font(self)->name = v.s;
  font(self)->changed();
}
Value gFontSize(RunContext&, ScriptObject* self, const Value*) { return Value::ofInt(font(self)->size); }
void sFontSize(RunContext&, ScriptObject* self, const Value*, const Value& v) {
  // Out-of-range sizes are clamped to ±1000 rather than rejected.
  font(self)->size = static_cast<int>(std::clamp<int64_t>(v.i, -1000, 1000));
  font(self)->changed();
}
// Height in pixels at 96 dots per inch, negative as Delphi gives it for a point size.
Value gFontHeight(RunContext&, ScriptObject* self, const Value*) {
  // For example, Size 8 gives 8 * 96 / 72 = 10.67, rounded to 11 and returned as -11.
  return Value::ofInt(-static_cast<int64_t>(std::lround(font(self)->size * 96.0 / 72.0)));
}
void sFontHeight(RunContext&, ScriptObject* self, const Value*, const Value& v) {
  // The sign is ignored, so 11 and -11 act alike. -11 gives 11 * 72 / 96 = 8.25, stored as 8, so
  // Size 8 round-trips. 13 gives 9.75, stored as 10.
  const int64_t px = std::clamp<int64_t>(v.i < 0 ? -v.i : v.i, 0, 1000);
  font(self)->size = static_cast<int>(std::lround(px * 72.0 / 96.0));
  font(self)->changed();
}
Value gFontColor(RunContext&, ScriptObject* self, const Value*) { return Value::ofInt(font(self)->color); }
void sFontColor(RunContext&, ScriptObject* self, const Value*, const Value& v) {
  font(self)->color = v.i;
  font(self)->changed();
}
Value gFontStyle(RunContext& c, ScriptObject* self, const Value*) {
  Value r;
  // Each read builds a fresh set with bit n for Style n, so editing the returned set changes
  // nothing until it is assigned back.
  r.agg = newAggregate(&c, 0);
  r.agg->bits = std::bitset<256>(font(self)->styles);
  return r;
}
void sFontStyle(RunContext&, ScriptObject* self, const Value*, const Value& v) {
  // A nil set clears all styles. Only the low four bits are kept, matching the four TFontStyle
  // members.
  font(self)->styles = v.agg ? static_cast<unsigned>(v.agg->bits.to_ulong() & 0xF) : 0;
  font(self)->changed();
}

Value rRGB(RunContext&, std::vector<Value>& a) {
  // Only the low byte of each argument is used; RGB(1, 2, 3) gives $030201.
  return Value::ofInt((a[0].i & 0xFF) | (a[1].i & 0xFF) << 8 | (a[2].i & 0xFF) << 16);
}
Value rColorToRGB(RunContext&, std::vector<Value>& a) { return Value::ofInt(colorToRgb(a[0].i)); }
// GetRValue, GetGValue and GetBValue read bytes 0, 1 and 2 as given, without resolving system
// colours; ColorToRGB does that first.
Value rGetRValue(RunContext&, std::vector<Value>& a) { return Value::ofInt(a[0].i & 0xFF); }
Value rGetGValue(RunContext&, std::vector<Value>& a) { return Value::ofInt((a[0].i >> 8) & 0xFF); }
Value rGetBValue(RunContext&, std::vector<Value>& a) { return Value::ofInt((a[0].i >> 16) & 0xFF); }

}  // namespace

QColor toQColor(int64_t tcolor) {
  // The special values are checked before colorToRgb, which would otherwise mask them into
  // ordinary RGB triples.
  if (tcolor == kColorNone) return QColor(Qt::transparent);
  if (tcolor == kColorDefault) return QColor();
  const int64_t rgb = colorToRgb(tcolor);
  return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>((rgb >> 16) & 0xFF));
}

int64_t fromQColor(const QColor& color) {
  return static_cast<int64_t>(color.red()) | static_cast<int64_t>(color.green()) << 8 |
         static_cast<int64_t>(color.blue()) << 16;
}

QFont FontObject::toQFont() const {
  QFont f(name);
  // A non-positive size leaves QFont's default point size in place.
  if (size > 0) f.setPointSize(size);
  // Each style is one bit at its enum position, the same layout the Style property uses.
  f.setBold(styles & (1u << Bold));
  f.setItalic(styles & (1u << Italic));
  f.setUnderline(styles & (1u << Underline));
  f.setStrikeOut(styles & (1u << StrikeOut));
  return f;
}

// Only the name's text is charged to the memory measure.
void FontObject::measure(MemoryMeasure& m) const { m.text(name); }

bool FontObject::assignFrom(RunContext&, ScriptObject* source) {
  // A source that is not a font returns false and changes nothing. onChange is not copied, so the
  // target stays bound to its own control; changed() fires once, after all fields are set.
  auto* other = dynamic_cast<FontObject*>(source);
  if (!other) return false;
  name = other->name;
  size = other->size;
  color = other->color;
  styles = other->styles;
  changed();
  return true;
}

FontObject* newFont(RunContext& c) {
  auto f = std::make_unique<FontObject>();
  // The class is looked up by its lower-case name. adopt takes ownership of the unique_ptr, and
  // the caller gets back a plain pointer.
  f->cls = BuiltinClasses::instance().byName.value("tfont");
  return c.adopt(std::move(f));
}

void registerGraphicsTypes(ClassBuilder& b) {
  const BuiltinTypes& bt = BuiltinTypes::instance();
  // A 32-bit integer type, so system colour constants with the top byte set stay negative.
  Type* tcolor = b.type(TypeKind::Integer, "TColor");
  tcolor->bits = 32;
  for (const NamedColour& k : kColours) b.constant(k.name, tcolor, k.value);
  for (int k = 0; k < kSystemColourCount; ++k)
    if (kSystemColours[k].name) b.constant(kSystemColours[k].name, tcolor, kSystemColor | k);
  // Each routine is declared by its Pascal signature text and bound to its handler.
  b.routine("function RGB(R, G, B: Byte): TColor;", rRGB);
  b.routine("function ColorToRGB(Color: TColor): Integer;", rColorToRGB);
  b.routine("function GetRValue(RGB: Integer): Byte;", rGetRValue);
  b.routine("function GetGValue(RGB: Integer): Byte;", rGetGValue);
  b.routine("function GetBValue(RGB: Integer): Byte;", rGetBValue);

  Type* styles = nullptr;
  // This also creates the set type TFontStyles and returns it through styles, which the Style
  // property below needs, so it must run first.
  b.enumeration("TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}, "TFontStyles", &styles);
  // TPersistent must already be registered for find to return the base class.
  ClassInfo* tfont = b.cls("TFont", b.find("TPersistent"));
  b.constructor(tfont, "Create", constructFont, {});
  b.property(tfont, "Name", bt.string, gFontName, sFontName);
  b.property(tfont, "Size", bt.integer, gFontSize, sFontSize);
  b.property(tfont, "Height", bt.integer, gFontHeight, sFontHeight);
  b.property(tfont, "Color", tcolor, gFontColor, sFontColor);
  b.property(tfont, "Style", styles, gFontStyle, sFontStyle);
}

}  // namespace zorva::scripting
