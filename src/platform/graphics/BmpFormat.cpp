/*
 * Converts between the BMP/DIB byte layout and the 0xFFRRGGBB pixel vectors TBitmap uses, with
 * every multi-byte field little-endian. ReadBmp walks the optional 14-byte file header, the info
 * header, optional bit-field masks and palette, then the padded pixel rows. Each size is checked
 * against the bytes left before anything is allocated or read. WriteBmp builds the whole file in
 * memory, either 1-bit with a black/white palette or uncompressed 24 or 32 bit, and writes it with
 * one call.
 */
#include "platform/graphics/BmpFormat.h"

#include "platform/io/Stream.h"

#include <bit>
#include <cstring>

namespace kv {

namespace {

constexpr uint32_t BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3, BI_ALPHABITFIELDS = 6;

[[noreturn]] void Invalid(const char16_t* why) { throw EInvalidGraphic(String(u"Bitmap image is not valid: ") + why); }

uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }

void ReadExact(TStream& s, void* buf, int64_t n) {
  // A negative count or one beyond the bytes left throws EInvalidGraphic before any read is
  // attempted.
  if (n < 0 || s.Remaining() < n || s.Read(buf, n) != n) Invalid(u"the data ends too early");
}

// One colour channel described by a bit mask.
struct TChannel {
  uint32_t Mask = 0;
  int Shift = 0;
  uint32_t Max = 0;
  explicit TChannel(uint32_t mask = 0) : Mask(mask) {
    if (!mask) return;
    // Shift is the position of the lowest set bit and Max is the mask shifted down: 0x7C00 gives
    // Shift 10 and Max 31.
    Shift = std::countr_zero(mask);
    const uint32_t bits = mask >> Shift;
    Max = bits;  // non-contiguous masks still give a value between 0 and Max
  }
  uint32_t Get(uint32_t px) const {
    if (!Max) return 0;
    // Scales the channel to 0..255 with rounding: with Max 31, a value of 31 gives (31 * 255 + 15)
    // / 31 = 255 and 16 gives (4080 + 15) / 31 = 132.
    return uint32_t((uint64_t((px & Mask) >> Shift) * 255 + Max / 2) / Max) & 0xFF;
  }
};

void PutLE16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
void PutLE32(std::vector<uint8_t>& b, uint32_t v) {
  PutLE16(b, v & 0xFFFF);
  PutLE16(b, v >> 16);
}

}  // namespace

TBmpImage ReadBmp(TStream& stream, bool withFileHeader) {
  const int64_t start = stream.Position();
  int64_t pixelOffset = -1;  // from start
  if (withFileHeader) {
    uint8_t fh[14];
    ReadExact(stream, fh, 14);
    if (fh[0] != 'B' || fh[1] != 'M') Invalid(u"no BM signature");
    pixelOffset = U32(fh + 10);
  }
  uint8_t sizeBytes[4];
  ReadExact(stream, sizeBytes, 4);
  const uint32_t headerSize = U32(sizeBytes);
  // 12 is the core header; 40 up to 124 covers the info header and its longer forms.
  if (headerSize != 12 && (headerSize < 40 || headerSize > 124)) Invalid(u"unknown header size");
  // Zeroed so fields a shorter header lacks read as 0; 124 is the largest size accepted.
  uint8_t h[124] = {};
  std::memcpy(h, sizeBytes, 4);
  ReadExact(stream, h + 4, headerSize - 4);

  int64_t width, height;
  unsigned bpp;
  uint32_t compression = BI_RGB, colorsUsed = 0;
  const bool core = headerSize == 12;
  if (core) {
    // The core header stores width and height as unsigned 16-bit values, so its rows are never
    // top-down.
    width = U16(h + 4);
    height = U16(h + 6);
    bpp = U16(h + 10);
  } else {
    width = int32_t(U32(h + 4));
    height = int32_t(U32(h + 8));
    bpp = U16(h + 14);
    compression = U32(h + 16);
    colorsUsed = U32(h + 32);
  }
  const bool topDown = height < 0;
  if (topDown) height = -height;
  if (width <= 0 || height <= 0) Invalid(u"empty or negative size");
  // Both are at most 2^31, so the product fits in int64_t.
  if (width * height > TBitmap::MaxBitmapPixels) Invalid(u"the image is too large");
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) Invalid(u"unsupported bits per pixel");
  if (compression == BI_RLE8 || compression == BI_RLE4) Invalid(u"run-length compression is not supported");
  if (compression != BI_RGB && compression != BI_BITFIELDS && compression != BI_ALPHABITFIELDS)
    Invalid(u"unsupported compression");
  if (compression != BI_RGB && bpp != 16 && bpp != 32) Invalid(u"bit fields need 16 or 32 bits per pixel");

  TChannel red, green, blue;
  // Defaults for uncompressed data: 5 bits per channel at 16 bpp and 8 at 32 bpp; bit-field
  // compression replaces them below.
  if (bpp == 16) red = TChannel(0x7C00), green = TChannel(0x03E0), blue = TChannel(0x001F);
  if (bpp == 32) red = TChannel(0xFF0000), green = TChannel(0x00FF00), blue = TChannel(0x0000FF);
  if (compression != BI_RGB) {
    uint8_t m[12];
    // A header of at least 52 bytes holds the three masks at offset 40; a shorter one is followed
    // by them, and by an alpha mask that is read and skipped for BI_ALPHABITFIELDS.
    if (headerSize >= 52) std::memcpy(m, h + 40, 12);
    else {
      ReadExact(stream, m, 12);
      if (compression == BI_ALPHABITFIELDS) {
        uint8_t alpha[4];
        ReadExact(stream, alpha, 4);
      }
    }
    red = TChannel(U32(m)), green = TChannel(U32(m + 4)), blue = TChannel(U32(m + 8));
  }

  std::vector<uint32_t> palette;
  if (bpp <= 8) {
    const uint32_t maxColors = 1u << bpp;
    // A count of 0, or one beyond what bpp can index, means the full 2^bpp entries.
    const uint32_t count = colorsUsed == 0 || colorsUsed > maxColors ? maxColors : colorsUsed;
    // Core entries are 3 bytes (blue, green, red); info entries add a fourth byte that is not
    // used.
    const unsigned entry = core ? 3 : 4;
    std::vector<uint8_t> raw(size_t(count) * entry);
    ReadExact(stream, raw.data(), int64_t(raw.size()));
    palette.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
      const uint8_t* e = raw.data() + size_t(i) * entry;
      palette[i] = 0xFF000000u | (uint32_t(e[2]) << 16) | (uint32_t(e[1]) << 8) | e[0];
    }
  }

  if (pixelOffset >= 0) {
    // The offset must lie past the headers and palette already read and within the stream; without
    // a file header the pixels follow directly.
    if (pixelOffset < stream.Position() - start || pixelOffset > stream.Size() - start)
      Invalid(u"the pixel data offset is outside the file");
    stream.SetPosition(start + pixelOffset);
  }
  // Rows are padded to 4 bytes: 10 pixels at 24 bpp take 240 bits, and (240 + 31) / 32 * 4 = 32
  // bytes.
  const int64_t stride = (width * bpp + 31) / 32 * 4;
  // All rows are checked to exist before the pixel vector is allocated.
  if (stride * height > stream.Remaining()) Invalid(u"the pixel data ends too early");

  TBmpImage img;
  img.Width = int(width);
  img.Height = int(height);
  img.Pixels.resize(size_t(width * height));
  switch (bpp) {
    case 1: {
      // Monochrome only when the two colours are black and white; any other pair is a colour image.
      bool blackWhite = true;
      for (uint32_t c : palette) blackWhite = blackWhite && ((c & 0xFFFFFF) == 0 || (c & 0xFFFFFF) == 0xFFFFFF);
      img.Format = blackWhite ? TPixelFormat::pf1bit : TPixelFormat::pfDevice;
      break;
    }
    case 4: img.Format = TPixelFormat::pf4bit; break;
    case 8: img.Format = TPixelFormat::pf8bit; break;
    case 16: img.Format = TPixelFormat::pf16bit; break;
    case 24: img.Format = TPixelFormat::pf24bit; break;
    default: img.Format = TPixelFormat::pf32bit; break;
  }
  std::vector<uint8_t> row(static_cast<size_t>(stride));
  for (int64_t r = 0; r < height; ++r) {
    ReadExact(stream, row.data(), stride);
    // Bottom-up data stores the last row first, so file row r goes to image row height - 1 - r.
    uint32_t* out = img.Pixels.data() + size_t((topDown ? r : height - 1 - r) * width);
    for (int64_t x = 0; x < width; ++x) {
      uint32_t px;
      if (bpp <= 8) {
        const int64_t bit = x * bpp;
        // Pixels are packed from the high bit down: at 4 bpp, x = 3 starts at bit 12, so byte 1
        // shifted by 8 - 4 - 4 = 0, the low nibble.
        const unsigned index = (row[size_t(bit / 8)] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
        px = index < palette.size() ? palette[index] : 0xFF000000u;
      } else if (bpp == 24) {
        const uint8_t* p = row.data() + x * 3;
        px = 0xFF000000u | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
      } else {
        const uint32_t v = bpp == 16 ? U16(row.data() + x * 2) : U32(row.data() + x * 4);
        px = 0xFF000000u | (red.Get(v) << 16) | (green.Get(v) << 8) | blue.Get(v);
      }
      out[x] = px;
    }
  }
  return img;
}

void WriteBmp(TStream& stream, int width, int height, const uint32_t* pixels, TPixelFormat format) {
  // One bit per pixel holds only black and white; anything else keeps its colours in 24 bits.
  bool blackWhite = format == TPixelFormat::pf1bit;
  for (size_t i = 0; blackWhite && i < size_t(width) * size_t(height); ++i)
    blackWhite = (pixels[i] & 0xFFFFFF) == 0 || (pixels[i] & 0xFFFFFF) == 0xFFFFFF;
  const unsigned bpp = blackWhite ? 1 : format == TPixelFormat::pf32bit ? 32 : 24;
  const int64_t stride = (int64_t(width) * bpp + 31) / 32 * 4;
  const uint32_t paletteSize = bpp == 1 ? 8 : 0;
  // 14-byte file header, 40-byte info header and, at 1 bpp, two 4-byte palette entries: an offset
  // of 62 or 54.
  const uint32_t offset = 14 + 40 + paletteSize;
  const int64_t imageSize = stride * height;
  std::vector<uint8_t> b;
  b.reserve(size_t(offset + imageSize));
  b.push_back('B');
  b.push_back('M');
  PutLE32(b, uint32_t(offset + imageSize));
  PutLE32(b, 0);
  PutLE32(b, offset);
  PutLE32(b, 40);
  PutLE32(b, uint32_t(width));
  PutLE32(b, uint32_t(height));
  PutLE16(b, 1);
  PutLE16(b, bpp);
  PutLE32(b, BI_RGB);
  PutLE32(b, uint32_t(imageSize));
  PutLE32(b, 0);
  PutLE32(b, 0);
  PutLE32(b, bpp == 1 ? 2 : 0);
  PutLE32(b, 0);
  if (bpp == 1) {
    // Black is index 0 and white index 1, so a set bit below marks a white pixel.
    PutLE32(b, 0x00000000);
    PutLE32(b, 0x00FFFFFF);
  }
  // A positive height in the header means bottom-up rows, so the last image row is written first.
  for (int y = height - 1; y >= 0; --y) {
    const uint32_t* in = pixels + size_t(y) * size_t(width);
    const size_t rowStart = b.size();
    // Zero-filling clears the padding, the 1-bit pixels that stay black and the fourth byte of
    // each 32-bit pixel.
    b.resize(rowStart + size_t(stride), 0);
    uint8_t* out = b.data() + rowStart;
    for (int x = 0; x < width; ++x) {
      const uint32_t px = in[x];
      if (bpp == 1) {
        if ((px & 0xFFFFFF) == 0xFFFFFF) out[x / 8] |= uint8_t(0x80 >> (x % 8));
      } else {
        uint8_t* p = out + size_t(x) * (bpp / 8);
        p[0] = uint8_t(px), p[1] = uint8_t(px >> 8), p[2] = uint8_t(px >> 16);
      }
    }
  }
  stream.WriteBuffer(b.data(), int64_t(b.size()));
}

}  // namespace kv
