// The BMP reader on arbitrary bytes: with a file header (bit 0 of the first byte clear) or as a
// resource's DIB. Whatever reads must write and read back to the same pixels.
#include "platform/graphics/Bitmap.h"
#include "platform/io/Stream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool dib = data[0] & 1;
  TReadOnlyMemoryStream in(data + 1, int64_t(size - 1));
  TBitmap bmp;
  try {
    dib ? bmp.LoadFromDIB(in) : bmp.LoadFromStream(in);
  } catch (const EInvalidGraphic&) {
    return 0;
  }
  TMemoryStream out;
  bmp.SaveToStream(out);
  out.SetPosition(0);
  TBitmap back;
  back.LoadFromStream(out);
  if (!back.SamePixels(bmp)) std::abort();
  return 0;
}
