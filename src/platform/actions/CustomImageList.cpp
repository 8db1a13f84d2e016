/*
 * Registers the image list's properties and converts its images to and from one BMP strip stored
 * as a binary property. Width and Height go through range-checking setters, and Bitmap is written
 * only when the list holds images.
 */
#include "platform/actions/CustomImageList.h"

#include "platform/classes/PropertyRegistry.h"
#include "platform/io/Stream.h"

#include <cstring>
#include <vector>

namespace kv {

KV_REGISTER(TCustomImageList) {
  P.Integer(u"Width", &TCustomImageList::Width, &TCustomImageList::SetWidth).Default(16);
  P.Integer(u"Height", &TCustomImageList::Height, &TCustomImageList::SetHeight).Default(16);
  P.Binary(u"Bitmap", &TCustomImageList::ReadBitmap, &TCustomImageList::WriteBitmap,
           [](const TCustomImageList& list) { return list.Count() > 0; });
}

KV_REGISTER(TImageListComponent) {}

void TCustomImageList::SetWidth(int32_t value) {
  if (value == Width()) return;
  // An equal value returns early, so the list is not cleared; a value such as 0 or 40000 throws
  // before anything changes.
  if (value < 1 || value > 32767) throw EPropertyError(u"An image list's width must lie in 1..32767");
  FImages.SetSize(value, Height());
}

void TCustomImageList::SetHeight(int32_t value) {
  if (value == Height()) return;
  if (value < 1 || value > 32767) throw EPropertyError(u"An image list's height must lie in 1..32767");
  FImages.SetSize(Width(), value);
}

void TCustomImageList::ReadBitmap(TStream& stream) {
  int32_t size = 0;
  // The count is copied from 4 raw bytes, so it uses the host's byte order, the same way
  // WriteBitmap writes it.
  stream.ReadBuffer(&size, 4);
  if (size < 0 || size > stream.Remaining())
    throw EReadError(u"The image list's bitmap announces " + IntToStr(size) + u" bytes, " +
                     IntToStr(stream.Remaining()) + u" remain");
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (size > 0) stream.ReadBuffer(bytes.data(), size);
  // Decoding goes into a temporary list, so FImages is cleared only after the strip has loaded; a
  // zero-length strip leaves the list empty.
  TImageList images(Width(), Height());
  if (size > 0) {
    TReadOnlyMemoryStream bmp(bytes.data(), size);
    TBitmap strip;
    strip.LoadFromStream(bmp);
    if (!strip.Empty()) images.Add(strip);
  }
  FImages.Clear();
  for (int i = 0; i < images.Count(); ++i) {
    TBitmap one;
    images.GetBitmap(i, one);
    FImages.Add(one);
  }
}

void TCustomImageList::WriteBitmap(TStream& stream) const {
  const int w = Width(), h = Height(), n = Count();
  // Three 16x16 images give a 48x16 strip, with image i in columns i*16 to i*16+15; each row copy
  // moves w 32-bit pixels.
  TBitmap strip(w * n, h);
  TBitmap one;
  for (int i = 0; i < n; ++i) {
    FImages.GetBitmap(i, one);
    for (int y = 0; y < h; ++y) std::memcpy(strip.ScanLine(y) + i * w, one.ScanLine(y), sizeof(uint32_t) * w);
  }
  strip.Changed();
  TMemoryStream bmp;
  strip.SaveToStream(bmp);
  const int32_t size = static_cast<int32_t>(bmp.Size());
  stream.WriteBuffer(&size, 4);
  stream.WriteBuffer(bmp.Memory(), size);
}

}  // namespace kv
