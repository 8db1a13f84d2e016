// Reading and writing of the BMP format (internal to TBitmap).
// Read: core (12-byte) and info headers of 40 to 124 bytes; 1, 4, 8, 16, 24 and 32 bits per
// pixel, uncompressed or with bit-field masks; bottom-up and top-down. RLE, JPEG and PNG
// compression are refused. Written: 1 bit with a black/white palette (monochrome images whose
// pixels are all black or white), else 24 or 32 bits, bottom-up.
#pragma once

#include "platform/graphics/Bitmap.h"

#include <cstdint>
#include <vector>

namespace kv {

struct TBmpImage {
  int Width = 0;
  int Height = 0;
  std::vector<uint32_t> Pixels;  // 0xFFRRGGBB, top row first
  TPixelFormat Format = TPixelFormat::pf24bit;
};

// Reads one image at the stream's position; raises EInvalidGraphic.
TBmpImage ReadBmp(TStream& stream, bool withFileHeader);
void WriteBmp(TStream& stream, int width, int height, const uint32_t* pixels, TPixelFormat format);

}  // namespace kv
