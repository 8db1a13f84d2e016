// Measuring and drawing of lookup items in the eleven display styles.
#include "lookups/CustomLookUp.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "text/markup/MarkupDraw.h"

#include <algorithm>

namespace kv {

namespace {

// Lookup lists draw glyphs themselves and size pictures to 30; they are known by class name, as
// they live in a folder above this one.
bool IsLookUpList(const TComponent* control) { return InheritsFromName(control, u"TCustomLookUpList"); }

// UNDEFINED_INT becomes empty text, so an item without an Id draws no number in the Id styles.
String IdText(int32_t id) { return id == UNDEFINED_INT ? String() : IntToStr(id); }

// Sets the lookup's display style for a scope without telling the dependants.
class TStyleScope {
 public:
  // The old value is saved before the new style is written, and the destructor writes it back. The
  // lookup's style therefore returns to its previous value when MeasureItem leaves, however it
  // leaves.
  TStyleScope(TDisplayStyle& slot, TDisplayStyle style) : FSlot(slot), FSaved(slot) { slot = style; }
  ~TStyleScope() { FSlot = FSaved; }
  // Copying would let two scopes restore the same slot, so copying is deleted.
  TStyleScope(const TStyleScope&) = delete;
  TStyleScope& operator=(const TStyleScope&) = delete;

 private:
  TDisplayStyle& FSlot;
  TDisplayStyle FSaved;
};

}  // namespace

// Builds the sizes from the caption extent and the glyph or picture size, depending on style.
// textWidth only ever grows. pictureWidth and itemHeight are filled only when the caller passes a
// value below 1. The order is the property, then the fallback, then the measured value. For
// example, dsCaptionGlyph with a caption 14 high and a 16x16 glyph, and no property or fallback,
// gives h = max(14, 16) = 16 and itemHeight 16.
void TCustomLookUp::MeasureItem(TComponent* control, TCanvas* canvas, TDisplayStyle style, int32_t index,
                                int32_t& textWidth, int32_t& itemHeight, int32_t& pictureWidth) {
  TStyleScope scope(FDisplayStyle, style);
  // An index out of range leaves every size as passed, but OnMeasureItem still fires below.
  TCustomLookUpItem* item = index >= 0 && index < GetCount() ? GetItem(index) : nullptr;
  if (item) {
    int32_t w = 0, h = 0, gw = 0, gh = 0;
    auto measureCaption = [&] {
      if (!canvas) return;
      const TSize extent = MarkupTextExtent(*canvas, item->GetCaption(), 32767, false);
      w = extent.cx;
      h = extent.cy;
    };
    auto measureGlyph = [&] {
      if (TBitmap* glyph = item->GetLookUpGlyph()) {
        gw = glyph->Width();
        gh = glyph->Height();
      }
    };
    auto measurePicture = [&] {
      // This uses the caption height h, so it must run after measureCaption. A caption 18 high in
      // dsCaptionPicture gives an 18x18 picture. In dsPicture h is still 0, so the picture
      // measures 0 except in a lookup list, where it is 30.
      if (item->GetPicture()) gw = gh = IsLookUpList(control) ? 30 : h;
    };
    switch (style) {
      case dsCaption:
        measureCaption();
        break;
      case dsGlyph:
        measureGlyph();
        break;
      case dsCaptionGlyph:
        measureCaption();
        measureGlyph();
        break;
      case dsPicture:
        measurePicture();
        break;
      case dsCaptionPicture:
        measureCaption();
        measurePicture();
        break;
      // The Id and IdStr styles measure nothing here, so w, h and gw stay 0.
      default:
        break;
    }
    textWidth = std::max(textWidth, w);
    h = std::max(h, gh);
    // If a caller reuses the same variable for every item, the first item that sets it fixes the
    // value for the items after it.
    if (pictureWidth < 1) {
      if (PictureWidth >= 1)
        pictureWidth = PictureWidth;
      else if (FallbackPictureWidth() >= 1)
        pictureWidth = FallbackPictureWidth();
      else
        pictureWidth = gw;
    }
    if (itemHeight < 1) {
      if (ItemHeight >= 1)
        itemHeight = ItemHeight;
      else if (FallbackItemHeight() >= 1)
        itemHeight = FallbackItemHeight();
      else
        itemHeight = h;
    }
  }
  // This fires while the scope still holds the measured style, so the handler sees that style.
  FireEvent(OnMeasureItem, control, canvas, style, index, textWidth, itemHeight, pictureWidth);
}

void TCustomLookUp::DrawItem(TComponent* control, TCanvas* canvas, TDisplayStyle style, int32_t index, int32_t margin,
                             const TRect& rect, TAlignment alignment, uint32_t state, int32_t pictureWidth) {
  // If the handler reports that it drew the item, the default drawing is skipped completely.
  if (FireEvent(OnDrawItem, control, canvas, style, index, margin, rect, alignment, state, pictureWidth)) return;
  if (!canvas || index < 0 || index >= GetCount()) return;
  TCustomLookUpItem* item = GetItem(index);
  if (!item) return;
  // In a lookup list no glyph is passed and the width is 0, because those lists draw glyphs
  // themselves.
  const bool list = IsLookUpList(control);
  TBitmap* glyph = list ? nullptr : item->GetLookUpGlyph();
  // A positive pictureWidth from the caller wins over the lookup's own GetPictureWidth.
  const int32_t w = list ? 0 : (pictureWidth > 0 ? pictureWidth : GetPictureWidth());
  String text;
  bool withGlyph = false;
  int32_t glyphWidth = 0;
  switch (style) {
    case dsCaption:
      text = item->GetCaption();
      break;
    case dsGlyph:
      withGlyph = true, glyphWidth = w;
      break;
    case dsCaptionGlyph:
      text = item->GetCaption(), withGlyph = true, glyphWidth = w;
      break;
    case dsIdStr:
      text = item->GetIdStr();
      break;
    case dsIdStrGlyph:
      text = item->GetIdStr(), withGlyph = true, glyphWidth = w;
      break;
    case dsId:
      text = IdText(item->GetLookUpId());
      break;
    case dsIdGlyph:
      text = IdText(item->GetLookUpId()), withGlyph = true, glyphWidth = w;
      break;
    case dsPicture:
      withGlyph = true, glyphWidth = w;
      break;
    case dsCaptionPicture:
      // glyphWidth stays 0 for the caption and Id picture styles, so DrawCaptionGlyph gets no
      // width from the lookup.
      text = item->GetCaption(), withGlyph = true;  // the bitmap's own width
      break;
    case dsIdStrPicture:
      text = item->GetIdStr(), withGlyph = true;
      break;
    case dsIdPicture:
      text = IdText(item->GetLookUpId()), withGlyph = true;
      break;
  }
  // Text-only styles pass no glyph even when the item has one.
  DrawCaptionGlyph(*canvas, margin, rect, withGlyph ? glyph : nullptr, text, alignment, state, glyphWidth, 0);
}

}  // namespace kv
