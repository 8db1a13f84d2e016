/*
 * Builds a black-and-white mask of an image's pixels that are neither the transparent colour nor
 * bright, then paints it twice to give the disabled look: in white shifted one pixel right and
 * down, then in gray in place.
 */
#include "platform/graphics/Emboss.h"

namespace kv {

std::unique_ptr<TBitmap> CreateEmbossMask(const TBitmap& bitmap, TColor transparentColor) {
  auto mask = std::make_unique<TBitmap>(bitmap.Width(), bitmap.Height());
  const TColor key = ColorToRGB(transparentColor);
  for (int y = 0; y < bitmap.Height(); ++y) {
    const uint32_t* in = bitmap.ScanLine(y);
    uint32_t* out = mask->ScanLine(y);
    for (int x = 0; x < bitmap.Width(); ++x) {
      const bool ink = PixelToColor(in[x]) != key && !IsBrightPixel(in[x]);
      out[x] = ink ? 0xFF000000u : 0xFFFFFFFFu;
    }
  }
  mask->SetMonochrome(true);
  return mask;
}

void DrawEmbossed(TCanvas& canvas, const TRect& dest, const TBitmap& bitmap, TColor transparentColor) {
  if (bitmap.Empty()) return;
  const auto mask = CreateEmbossMask(bitmap, transparentColor);
  // The white pass goes first so the gray pass covers it, leaving white showing only along the
  // lower-right edges of the ink.
  canvas.DrawMask(OffsetRect(dest, 1, 1), *mask, clWhite);
  canvas.DrawMask(dest, *mask, clGray);
}

}  // namespace kv
