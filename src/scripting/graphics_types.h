#pragma once
// TColor with Delphi's colour constants, and TFont. Controls hold a FontObject and turn
// it and their colours into Qt's with toQFont and toQColor.

#include "scripting/script_object.h"

#include <QColor>
#include <QFont>

#include <functional>

namespace zorva::scripting {

class ClassBuilder;

// TColor values: $00BBGGRR for an RGB colour, $FF0000nn for system colour nn.
constexpr int64_t kColorBlack = 0x000000;
constexpr int64_t kColorWhite = 0xFFFFFF;
constexpr int64_t kColorNone = 0x1FFFFFFF;
constexpr int64_t kColorDefault = 0x20000000;
constexpr int64_t kSystemColor = static_cast<int32_t>(0xFF000000);  // negative, as TColor is an Integer
constexpr int64_t kColorWindowText = kSystemColor | 8;
constexpr int64_t kColorBtnFace = kSystemColor | 15;

// The Qt colour of a TColor: system colours from the application's palette (or Windows'
// classic colours when no GUI application runs), clNone transparent, clDefault an invalid
// QColor (a control then keeps its own).
QColor toQColor(int64_t tcolor);
// The TColor of an RGB colour (alpha is dropped).
int64_t fromQColor(const QColor& color);

struct FontObject : ScriptObject {
  enum Style { Bold = 0, Italic = 1, Underline = 2, StrikeOut = 3 };  // TFontStyle's order
  QString name = QStringLiteral("Tahoma");
  int size = 8;  // points
  int64_t color = kColorWindowText;
  unsigned styles = 0;  // bit per Style
  // Called after a script changes the font, so the control that owns it can show it.
  std::function<void()> onChange;

  QFont toQFont() const;
  void measure(MemoryMeasure& m) const override;
  bool assignFrom(RunContext& c, ScriptObject* source) override;
  void changed() {
    if (onChange) onChange();
  }
};

// A new TFont in the run (for a control's Font property or a canvas).
FontObject* newFont(RunContext& c);

// TColor, its constants and routines (RGB, ColorToRGB, GetRValue...), TFontStyle(s), TFont.
void registerGraphicsTypes(ClassBuilder& b);

}  // namespace zorva::scripting
