// The platform's look of a disabled image: the dark parts of the image drawn in gray over a
// white copy shifted one pixel right and down, the rest left out.
#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

#include <memory>

namespace kv {

// Monochrome copy used as the mask of the embossed drawing: black for the "ink" (pixels darker
// than half brightness that are not the transparent colour), white elsewhere.
std::unique_ptr<TBitmap> CreateEmbossMask(const TBitmap& bitmap, TColor transparentColor);

// Draws the bitmap stretched into dest in the embossed form: the mask in white shifted by one
// pixel right and down, then in clGray in place. The background is not painted.
void DrawEmbossed(TCanvas& canvas, const TRect& dest, const TBitmap& bitmap, TColor transparentColor);

}  // namespace kv
