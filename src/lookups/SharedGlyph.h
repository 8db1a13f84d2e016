// The shared glyph bitmap: a glyph taken from an image list is rendered into one process-wide
// bitmap (sized to the list, filled with clFuchsia as the transparent colour, the image drawn on
// it). It is valid until the next request, so callers draw it at once.
#pragma once

#include <cstdint>

namespace kv {

class TBitmap;
class TCustomImageList;

// Image index of images in the shared bitmap; nil when the index is outside the list. key gets
// the glyph's identity: the image list's address minus the index.
TBitmap* SharedImageGlyph(const TCustomImageList& images, int32_t index, int64_t* key = nullptr);
// The key SharedImageGlyph gives, without rendering.
int64_t ImageGlyphKey(const TCustomImageList& images, int32_t index);
// Frees the bitmap (unit shutdown).
void FreeSharedGlyph();

}  // namespace kv
