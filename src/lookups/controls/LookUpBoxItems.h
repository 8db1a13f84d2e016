// The part the lookup combo box and the lookup list box share when their items come from a lookup:
// finding the item behind a row, drawing a row through the lookup when it draws its own items, and
// measuring a row through the lookup.
#pragma once

#include "lookups/CustomLookUp.h"

#include <cstdint>

namespace kv {

class TCanvas;
class TFont;
class TCustomLookUpItem;

// The item of lookUp at index; nil without a lookup or for an index out of its range.
TCustomLookUpItem* LookUpItemAt(TCustomLookUp* lookUp, int32_t index);

// Whether lookUp draws the row at index itself (its DrawStyle is ldsLookUpDraw and the index is its own).
bool LookUpDrawsItem(TCustomLookUp* lookUp, int32_t index);

// Hands the row (rect already filled) to the lookup's DrawItem, with the box's margin for fontSize,
// the rect less 2 pixels each side, and the selected and disabled bits.
void DrawItemByLookUp(TCustomLookUp& lookUp, TComponent* box, TCanvas& canvas, TDisplayStyle style, int32_t index,
                      int fontSize, const TRect& rect, TAlignment alignment, bool selected, bool disabled,
                      int32_t pictureWidth);

// The height of the row at index by the lookup's MeasureItem, starting from itemHeight; a picture
// width below 1 counts as itemHeight. Measured on the display's measuring device, as the box's own
// canvas has none between paints.
int MeasureItemByLookUp(TCustomLookUp& lookUp, TComponent* box, const TFont& font, TDisplayStyle style,
                        int32_t index, int itemHeight, int32_t pictureWidth);

// Picture styles take one more pixel on the left, top and bottom of a row.
TRect BoxItemRect(TDisplayStyle style, const TRect& rect);

}  // namespace kv
