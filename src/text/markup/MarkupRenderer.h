// Internal to the markup renderer: the drawing state of one DrawMarkupText call and its three
// stages, each in its own file: the state and its metrics (MarkupState.cpp), the run interpreter
// that walks codes and text (MarkupRuns.cpp), and the line layout with wrapping and alignment
// (MarkupLayout.cpp).
#pragma once

#include "platform/graphics/Canvas.h"
#include "platform/rtl/KVString.h"

#include <cstdint>

namespace kv {

// What the codes change; saved before a line is measured and put back before it is drawn.
struct TMarkupStyle {
  TFont Font;
  TColor BrushColor = clWhite;
  TBrushStyle BrushStyle = TBrushStyle::bsSolid;
  int NominalSize = 8;  // point size before script scaling
  int Level = 0;        // script level: > 0 raised, < 0 lowered
  bool Symbol = false;  // symbol mode: text is Symbol-font codes
};

class TMarkupRenderer {
 public:
  TMarkupRenderer(TCanvas& canvas, TRect& rect, double lineSpacing, uint32_t flags, TAlignment alignment);
  // Draws or measures the whole text; answers the height from the rectangle's top to the bottom.
  int Render(StringView text);

  static constexpr int MinPointSize = 1;
  static constexpr int MaxPointSize = 1638;

 private:
  // MarkupState.cpp
  // The base font's size in points (its nominal point size).
  int BaseSize() const;
  TMarkupStyle SaveStyle() const;
  void RestoreStyle(const TMarkupStyle& style);
  // Font size, pen Y, line height, rise and bottom after a code or at the start of a piece.
  void UpdateMetrics();

  // MarkupRuns.cpp
  // Walks a piece of a line: draws (or only advances over) its runs and applies its codes.
  void Interpret(StringView piece);
  void DrawRun(StringView run);
  void ApplyCode(Char code);
  bool ApplyParameterCode(Char code, StringView parameter);

  // MarkupLayout.cpp
  // How far the piece advances the pen (codes take effect); nothing is drawn.
  int64_t Measure(StringView piece);
  // Picks the part of rest that fits the width when wrapping; answers its width.
  StringView TakeWrappedPiece(StringView& rest, int64_t& width);
  void LayoutLine(StringView line);

  TCanvas& FCanvas;
  TRect& FRect;
  double FLineSpacing;
  TAlignment FAlignment;
  bool FCalc;       // DT_CALCRECT: measure only
  bool FWrap;       // DT_WORDBREAK
  bool FPrefix;     // "&" marks accelerators
  TFont FBaseFont;  // the canvas font at entry
  TColor FEntryBrushColor;
  TBrushStyle FEntryBrushStyle;
  int FBaseHeight;  // TextHeight("Wy") at entry: the unit of raise and lower offsets
  // The live style: the font is the canvas's, the rest is here.
  int FNominalSize;
  int FLevel = 0;
  bool FSymbol = false;

  int64_t FPenX = 0;
  int64_t FPenY = 0;
  int64_t FLineTop = 0;
  int64_t FLineHeight = 0;
  int64_t FRise = 0;    // how far raised runs of the current piece reach above the line top
  int64_t FBottom = 0;  // lowest point reached so far
  int64_t FWidestX = 0;
  int64_t FTop = 0;     // highest point reached (measuring mode)
  bool FMeasuring = false;
  bool FFirstPiece = true;
};

}  // namespace kv
