// The built-in glyph strip of the extended check boxes ("CHECKBOX"): square cells as high as the
// strip, four per style (unchecked, checked, unchecked disabled, checked disabled). It is loaded
// once at start-up from the bitmap compiled into the library; when that fails the strip stays
// empty and boxes without glyphs of their own draw no box.
#pragma once

#include "platform/graphics/Bitmap.h"

namespace kv {

// The cells of one style, in the strip's order.
enum TCheckBoxCell : int { cbcUnchecked = 0, cbcChecked = 1, cbcUncheckedDisabled = 2, cbcCheckedDisabled = 3 };

// The strip as loaded (empty when it could not be read).
const TBitmap& CheckBoxStrip();
// Side of one cell: the strip's height (0 when empty).
int CheckBoxCellSize();
// Number of styles: width / (4 x height), 0 when empty.
int CheckBoxStyleCount();
// One cell of style (1-based) as a bitmap of its own, transparent by its bottom-left pixel; nullptr
// when the strip is empty or the style is out of range.
const TBitmap* CheckBoxCell(int style, TCheckBoxCell cell);

// Loads the strip from the embedded bitmap (start-up), or empties it. A strip that cannot be read
// leaves the strip empty without a report: the boxes still work, they only draw no glyph.
void LoadCheckBoxStrip();
void UnloadCheckBoxStrip();
// Replaces the strip (tests: an empty or foreign strip).
void SetCheckBoxStrip(const TBitmap& strip);

// The one off-screen bitmap every extended check box paints into before copying to the screen;
// it only grows, to the largest box painted so far.
TBitmap& CheckBoxPaintBitmap(int width, int height);

}  // namespace kv
