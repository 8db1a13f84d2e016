/*
 * Renders one image of an image list into a single process-wide bitmap, which is made on first
 * use, resized to the list on every call and freed at shutdown.
 */
#include "lookups/SharedGlyph.h"

#include "platform/actions/CustomImageList.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

#include <memory>

namespace kv {

namespace {
std::unique_ptr<TBitmap> gGlyph;
int64_t gGlyphKey = -1;
}  // namespace

int64_t ImageGlyphKey(const TCustomImageList& images, int32_t index) {
  // For example, a list at address 5000 and index 3 give 4997.
  return static_cast<int64_t>(reinterpret_cast<intptr_t>(&images)) - index;
}

TBitmap* SharedImageGlyph(const TCustomImageList& images, int32_t index, int64_t* key) {
  // An index outside the list returns nil and leaves the bitmap and its key as they were.
  if (index < 0 || index >= images.Count()) return nullptr;
  if (!gGlyph) gGlyph = std::make_unique<TBitmap>();
  gGlyph->SetSize(images.Width(), images.Height());
  TCanvas& canvas = gGlyph->Canvas();
  canvas.Brush().SetColor(clFuchsia);
  canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  canvas.FillRect(TRect{0, 0, images.Width(), images.Height()});
  images.Images().Draw(canvas, 0, 0, index, true);
  gGlyph->SetTransparentColor(clFuchsia);
  gGlyph->SetTransparent(true);
  gGlyphKey = ImageGlyphKey(images, index);
  if (key) *key = gGlyphKey;
  return gGlyph.get();
}

void FreeSharedGlyph() {
  gGlyph.reset();
  gGlyphKey = -1;
}

}  // namespace kv
