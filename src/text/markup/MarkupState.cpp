// The markup renderer's state: set-up from the canvas, saving and restoring the style around
// measuring, and the metrics update that places runs after every code.
#include "text/markup/MarkupRenderer.h"

#include "platform/rtl/FloatText.h"

#include <algorithm>
#include <cmath>

namespace kv {

TMarkupRenderer::TMarkupRenderer(TCanvas& canvas, TRect& rect, double lineSpacing, uint32_t flags,
                                 TAlignment alignment)
    : FCanvas(canvas),
      FRect(rect),
      // Lines may overlap (0) but not run backwards, and a spacing that is no number is 1.
      FLineSpacing(std::isfinite(lineSpacing) ? std::clamp(lineSpacing, 0.0, 100.0) : 1.0),
      FAlignment(alignment),
      FCalc((flags & DT_CALCRECT) != 0),
      FWrap((flags & DT_WORDBREAK) != 0),
      FPrefix((flags & DT_NOPREFIX) == 0),
      FBaseFont(canvas.Font()),
      FEntryBrushColor(canvas.Brush().Color()),
      FEntryBrushStyle(canvas.Brush().Style()),
      FBaseHeight(canvas.TextHeight(u"Wy")),
      FNominalSize(BaseSize()) {
  FPenX = FWidestX = rect.Left;
  FPenY = FLineTop = FBottom = FTop = rect.Top;
}

int TMarkupRenderer::BaseSize() const {
  // A positive Height is a cell height and 0 the default font: both count by their character height.
  if (FBaseFont.Height() < 0) return FBaseFont.Size();
  return std::max(1, MulDiv(FBaseFont.Spec().PixelSize(), 72, FBaseFont.PixelsPerInch()));
}

TMarkupStyle TMarkupRenderer::SaveStyle() const {
  TMarkupStyle s;
  s.Font = FCanvas.Font();
  s.BrushColor = FCanvas.Brush().Color();
  s.BrushStyle = FCanvas.Brush().Style();
  s.NominalSize = FNominalSize;
  s.Level = FLevel;
  s.Symbol = FSymbol;
  return s;
}

void TMarkupRenderer::RestoreStyle(const TMarkupStyle& s) {
  FCanvas.SetFont(s.Font);
  FCanvas.Brush().SetColor(s.BrushColor);
  FCanvas.Brush().SetStyle(s.BrushStyle);
  FNominalSize = s.NominalSize;
  FLevel = s.Level;
  FSymbol = s.Symbol;
}

void TMarkupRenderer::UpdateMetrics() {
  TFont& font = FCanvas.Font();
  font.SetOrientation(0);
  const int n = FLevel < 0 ? -FLevel : FLevel;
  int size = int(RoundHalfEven(std::pow(0.8, n) * FNominalSize));
  // Outside symbol mode small script stays readable; a font is never smaller than 1 point.
  size = std::max(size, FSymbol ? MinPointSize : 7);
  // At the base size the base font's own height is kept (points round to pixels only roughly).
  if (size == BaseSize()) font.SetHeight(FBaseFont.Height());
  else font.SetSize(size);

  const double lineTop = double(FLineTop), shift = (1 - std::pow(0.85, n)) * FBaseHeight;
  double y;
  if (!FSymbol) {
    y = FLevel == 0 ? lineTop : FLevel > 0 ? lineTop - shift : lineTop + 2 * shift;
  } else if (FLevel == 0) {
    y = lineTop + FBaseHeight - FCanvas.TextHeight(u"D");
  } else {
    y = (FLevel > 0 ? lineTop - shift : lineTop + 2 * shift) - 0.2 * size;
  }
  FPenY = int64_t(RoundHalfEven(y));
  FLineHeight = int64_t(RoundHalfEven(FCanvas.TextHeight(u"Wy") * FLineSpacing));
  FRise = std::max(FRise, FLineTop - FPenY);
  if (FMeasuring) return;
  FBottom = std::max(FBottom, FPenY + FLineHeight);
  FTop = std::min(FTop, FPenY);
}

}  // namespace kv
