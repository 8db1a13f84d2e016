// Drawing one lookup item in a combo or list box row, shared by the lookup combo box and the lookup
// list box: the text and glyph a display style shows, by DrawCaptionGlyph.
#pragma once

#include "lookups/LookUpTypes.h"
#include "platform/graphics/Types.h"
#include "platform/rtl/KVString.h"

#include <cstdint>

namespace kv {

class TBitmap;
class TCanvas;

// Draws text and glyph in rect (already filled) as style shows them: the text styles their text
// without a glyph, the glyph styles the glyph at pictureWidth (dsGlyph without text), dsPicture
// nothing and the other picture styles their text alone. disabled draws the item grey.
void DrawLookUpBoxItem(TCanvas& canvas, TDisplayStyle style, int margin, const TRect& rect, const TBitmap* glyph,
                       StringView text, TAlignment alignment, bool disabled, int32_t pictureWidth);

// A box row (already filled) drawn as above with a clear brush, at the box's margin for fontSize,
// inside rect less 2 pixels each side; the brush is left solid for the next fill.
void DrawBoxItem(TCanvas& canvas, TDisplayStyle style, int fontSize, const TRect& rect, const TBitmap* glyph,
                 StringView text, TAlignment alignment, bool disabled, int32_t pictureWidth);

// The picture width of a box: PictureWidth when above 0, else 30 for picture styles, 16 for glyph
// styles, 0 otherwise.
int32_t BoxPictureWidth(TDisplayStyle style, int32_t pictureWidth);

// The text of an item in a box of style: the IdStr, the Id in decimal, or the caption.
String BoxItemText(TDisplayStyle style, const String& caption, const String& idStr, int32_t id);

}  // namespace kv
