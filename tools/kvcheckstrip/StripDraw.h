// Drawing of the check boxes' glyph strip: fourteen styles of four 18-pixel cells (unchecked,
// checked, unchecked disabled, checked disabled) on a magenta ground that the boxes leave out.
#pragma once

#include "platform/graphics/Bitmap.h"

namespace kv::strip {

constexpr int CellSize = 18;
constexpr int StyleCount = 14;
constexpr TColor Ground = clFuchsia;

// The whole strip, 1008 x 18.
TBitmap DrawStrip();

}  // namespace kv::strip
