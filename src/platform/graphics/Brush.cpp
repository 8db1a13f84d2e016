/*
 * Each setter copies FData, edits the copy and passes old and new data to Update in one call;
 * SetBitmap samples an 8 x 8 pattern from the bitmap.
 */
#include "platform/graphics/Brush.h"

#include "platform/graphics/Bitmap.h"
#include "platform/classes/PropertyRegistry.h"

namespace kv {

KV_REGISTER(TBrush) {}

void TBrush::SetColor(TColor value) {
  TBrushData d = FData;
  d.Color = value;
  if (d.Style == TBrushStyle::bsClear) d.Style = TBrushStyle::bsSolid;
  Update(FData, d);
}

void TBrush::SetBitmap(const TBitmap* bitmap) {
  TBrushData d = FData;
  if (!bitmap || bitmap->Empty()) {
    d.Pattern.reset();
  } else {
    auto pattern = std::make_shared<TBrushPattern>();
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) (*pattern)[size_t(y * 8 + x)] = bitmap->Pixel(x % bitmap->Width(), y % bitmap->Height());
    d.Pattern = std::move(pattern);
  }
  Update(FData, d);
}

}  // namespace kv
