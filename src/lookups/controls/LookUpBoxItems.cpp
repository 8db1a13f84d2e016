/*
 * Shared helpers for the lookup-backed boxes: a range-checked item lookup, a test for whether the
 * lookup draws a row itself, and wrappers that adapt a box row to the lookup's DrawItem and
 * MeasureItem. Each index is checked against the lookup's GetCount, so an entry past the lookup's
 * items, such as an add/edit entry, never reaches the lookup.
 */
#include "lookups/controls/LookUpBoxItems.h"

#include "lookups/LookUpItem.h"
#include "platform/backend/Backend.h"
#include "platform/graphics/Canvas.h"

namespace kv {

TCustomLookUpItem* LookUpItemAt(TCustomLookUp* lookUp, int32_t index) {
  return lookUp && index >= 0 && index < lookUp->GetCount() ? lookUp->GetItem(index) : nullptr;
}

bool LookUpDrawsItem(TCustomLookUp* lookUp, int32_t index) {
  return lookUp && lookUp->DrawStyle() == ldsLookUpDraw && index >= 0 && index < lookUp->GetCount();
}

void DrawItemByLookUp(TCustomLookUp& lookUp, TComponent* box, TCanvas& canvas, TDisplayStyle style, int32_t index,
                      int fontSize, const TRect& rect, TAlignment alignment, bool selected, bool disabled,
                      int32_t pictureWidth) {
  // The state bits the lookup's drawing reads: 1 selected, 4 disabled.
  uint32_t bits = selected ? 0x0001 : 0;
  if (disabled) bits |= 0x0004;
  // The margin comes from the font size: size 10 gives 10 / 5 + 1 = 3. The rect shrinks by 2
  // pixels on each side, so a 100×20 row reaches the lookup as 96×16.
  lookUp.DrawItem(box, &canvas, style, index, fontSize / 5 + 1, InflateRect(rect, -2, -2), alignment, bits,
                  pictureWidth);
}

int MeasureItemByLookUp(TCustomLookUp& lookUp, TComponent* box, const TFont& font, TDisplayStyle style,
                        int32_t index, int itemHeight, int32_t pictureWidth) {
  int32_t textWidth = 0, height = itemHeight;
  // A picture width of 0 with itemHeight 18 is measured as 18, a square picture cell.
  if (pictureWidth < 1) pictureWidth = itemHeight;
  TCanvas canvas(&CurrentBackend().MeasureDevice());
  canvas.SetFont(font);
  lookUp.MeasureItem(box, &canvas, style, index, textWidth, height, pictureWidth);
  // Only the height goes back to the box; the text width the lookup fills in is dropped.
  return height;
}

TRect BoxItemRect(TDisplayStyle style, const TRect& rect) {
  return IsPictureStyle(style) ? Rect(rect.Left - 1, rect.Top - 1, rect.Right, rect.Bottom + 1) : rect;
}

}  // namespace kv
