// Drawing of one item of a list (caption beside a glyph) and of glyph images, enabled and
// disabled.
#include "text/markup/MarkupDraw.h"

#include "platform/graphics/Emboss.h"
#include "platform/rtl/FloatText.h"

namespace kv {

namespace {

// Halves round to even: 2.5 gives 2 and 3.5 gives 4.
int Round(double v) { return int(RoundHalfEven(v)); }

// This pixel is passed on as the glyph's transparent colour.
TColor BottomLeft(const TBitmap& bitmap) { return bitmap.Pixel(0, bitmap.Height() - 1); }

}  // namespace

void DrawGlyphDisabled(TCanvas& canvas, const TRect& rect, const TBitmap& glyph) {
  if (glyph.Empty()) return;
  {
    // The scope puts the brush back after the fill, before the emboss draws.
    TCanvasStateScope keep(canvas);
    canvas.Brush().SetColor(clBtnFace);
    canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    canvas.FillRect(rect);
  }
  DrawEmbossed(canvas, rect, glyph, BottomLeft(glyph));
}

void DrawGlyphImage(TCanvas& canvas, const TRect& rect, const TBitmap& glyph, bool enabled) {
  if (glyph.Empty()) return;
  const int h = glyph.Height();
  // k is the number of images side by side: 48x16 gives k 3 and w 16; 20x16 gives 1.25, so k 1;
  // 8x16 rounds 0.5 to 0, which is raised to 1.
  const int k = std::max(1, Round(double(glyph.Width()) / h));
  const int w = glyph.Width() / k;
  if (w == 0) return;
  // Disabled takes the second image only when there is one; with k 1 the first is embossed
  // instead.
  const int index = enabled || k < 2 ? 0 : 1;
  TBitmap image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.ScanLine(y)[x] = glyph.ScanLine(y)[index * w + x];
  // Example: a 20-high rect and a 15-high image give 2.5, which rounds to 2.
  const int top = rect.Top + Round((rect.Height() - h) / 2.0);
  const TRect dest{rect.Left, top, rect.Left + w, top + h};
  // The transparent colour comes from the whole glyph's bottom-left pixel, also when the second
  // image is drawn.
  if (!enabled && k < 2) DrawGlyphDisabled(canvas, dest, image);
  else canvas.DrawTransparent(dest, image, BottomLeft(glyph));
}

void DrawCaptionGlyph(TCanvas& canvas, int margin, const TRect& rect, const TBitmap* glyph, StringView captionText,
                      TAlignment alignment, uint32_t state, int glyphWidth, uint32_t flags) {
  // An empty bitmap is treated as no glyph, so it takes no room and adds no margin.
  if (glyph && glyph->Empty()) glyph = nullptr;
  const int rectHeight = rect.Height();
  int gw = 0, gh = 0;
  // A scaled glyph is truncated, e.g. 0.7 × 25 gives 17.
  if (glyph && (state & cgsScaledGlyph)) gw = gh = int(0.7 * rectHeight);
  else if (glyph) gw = glyph->Width(), gh = glyph->Height();
  const bool grayed = (state & (cgsGrayed | cgsDisabled)) != 0;

  TCanvasStateScope keep(canvas);
  if (grayed) canvas.Font().SetColor(clGrayText);
  // Centred captions are trimmed so that spaces at either end do not shift the centre.
  const String caption = alignment == TAlignment::taCenter ? Trim(captionText) : String(captionText);
  const int tw = MarkupTextWidth(canvas, caption);
  const int gap = gw > 0 ? gw + margin : 0;
  int captionX, glyphX;
  switch (alignment) {
    case TAlignment::taRightJustify:
      captionX = rect.Right - gap - tw;
      glyphX = rect.Right - gw;
      break;
    case TAlignment::taCenter:
      if (caption.empty()) {
        captionX = rect.Left;
        glyphX = rect.Left + Round((rect.Width() - gw) / 2.0);
      } else {
        // Glyph, margin and caption are centred as one block: Left 0, width 100, gw 16, margin 4
        // (gap 20) and tw 40 give captionX 40 and glyphX 20, so the block spans 20 to 80.
        captionX = rect.Left + Round((rect.Width() - gap - tw) / 2.0) + gap;
        // A wrapped caption wider than the room beside the glyph starts right after the glyph.
        if (flags & DT_WORDBREAK) captionX = std::max(captionX, rect.Left + gap);
        glyphX = captionX - gap;
      }
      break;
    default:
      captionX = rect.Left + gap;
      glyphX = rect.Left;
      break;
  }

  if (!caption.empty()) {
    if (flags & DT_WORDBREAK) {
      // The caption wraps in the room beside the glyph, never over it.
      TRect band{captionX, rect.Top, rect.Right, rect.Bottom};
      if (alignment == TAlignment::taRightJustify) band.Left = rect.Left, band.Right = rect.Right - gap;
      // The band is only as wide as the caption on one line, clipped to rect.
      if (alignment == TAlignment::taCenter) band.Right = std::min(rect.Right, captionX + tw);
      const int h = MarkupTextExtent(canvas, caption, band.Width(), true).cy;
      // Centres the wrapped block by integer division; a block taller than the item moves up.
      band.Top += (rectHeight - h) / 2;
      DrawMarkupText(canvas, caption, band, 1.0, flags, alignment);
    } else {
      // A single line is centred using the canvas height of "Wy".
      MarkupTextOut(canvas, captionX, rect.Top + (rectHeight - canvas.TextHeight(u"Wy")) / 2, caption);
    }
  }

  if (glyph) {
    const int top = rect.Top + Round((rectHeight - gh) / 2.0);
    const int sourceWidth = glyphWidth > 0 ? glyphWidth : glyph->Width();
    // The width follows the source aspect at height gh: glyphWidth 32, a bitmap 16 high and gh 14
    // give 28. The result is centred in the gw slot, here 7 pixels to the left of glyphX.
    const int drawnWidth = Round(double(sourceWidth) * gh / glyph->Height());
    const int left = glyphX + Round((gw - drawnWidth) / 2.0);
    const TRect dest{left, top, left + drawnWidth, top + gh};
    if (grayed) DrawGlyphDisabled(canvas, dest, *glyph);
    else canvas.DrawTransparent(dest, *glyph, BottomLeft(*glyph));
  }
}

}  // namespace kv
