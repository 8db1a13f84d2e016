/*
 * Draws the wizard's 16 by 16 button glyphs: back and forward arrows, a cancel cross and a finish
 * tick. Every glyph is drawn with two-pixel strokes on an olive background, which is then made the
 * transparent colour.
 */
#include "shell/WizardGlyphs.h"

#include "platform/graphics/Canvas.h"

#include <initializer_list>

namespace kv {

TBitmap MakeWizardGlyph(TWizardGlyph glyph) {
  TBitmap bmp(16, 16);
  TCanvas& c = bmp.Canvas();
  c.Brush().SetColor(clOlive);
  c.FillRect(Rect(0, 0, 16, 16));
  c.Pen().SetWidth(2);
  // The first point moves the pen; each later point draws a line from the previous one.
  auto stroke = [&](TColor color, std::initializer_list<TPoint> points) {
    c.Pen().SetColor(color);
    bool first = true;
    for (TPoint p : points) {
      if (first)
        c.MoveTo(p.X, p.Y);
      else
        c.LineTo(p.X, p.Y);
      first = false;
    }
  };
  switch (glyph) {
    case TWizardGlyph::Back:
      stroke(clNavy, {{13, 8}, {3, 8}});
      // The arrow head is a separate polyline, so the shaft and the head are drawn as two strokes.
      stroke(clNavy, {{7, 3}, {2, 8}, {7, 13}});
      break;
    case TWizardGlyph::Forward:
      stroke(clNavy, {{3, 8}, {13, 8}});
      stroke(clNavy, {{9, 3}, {14, 8}, {9, 13}});
      break;
    case TWizardGlyph::Cancel:
      stroke(clRed, {{3, 3}, {13, 13}});
      stroke(clRed, {{13, 3}, {3, 13}});
      break;
    case TWizardGlyph::Finish: stroke(clGreen, {{2, 8}, {6, 12}, {14, 3}}); break;
  }
  // Every olive pixel becomes transparent, so no stroke may use olive or it would vanish.
  bmp.SetTransparentColor(clOlive);
  bmp.SetTransparent(true);
  return bmp;
}

}  // namespace kv
