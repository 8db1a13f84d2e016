// The platform's bitmap: a width x height block of opaque RGB pixels with a canvas that draws
// into them, reading and writing of the BMP format, a transparent colour and a monochrome form.
//
// Pixels are stored as 0xFFRRGGBB words, row by row from the top, so a Cairo image surface can
// draw into them directly; Pixel/SetPixel speak the platform's TColor (0x00BBGGRR).
#pragma once

#include "platform/graphics/Colors.h"
#include "platform/graphics/Types.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Object.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class TCanvas;
class TPaintDevice;
class TStream;

// A bitmap file or resource that cannot be read (the message names what is wrong).
KV_DECLARE_EXCEPTION(EInvalidGraphic, Exception);

// Bits per pixel the bitmap is written with (and was read from).
enum class TPixelFormat : uint8_t { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit };
// tmAuto: the transparent colour is the bottom-left pixel; tmFixed: TransparentColor as set.
enum class TTransparentMode : uint8_t { tmAuto, tmFixed };

class TBitmap : public TObject {
  KV_CLASS(TBitmap, TObject)
 public:
  TBitmap();
  TBitmap(int width, int height);
  TBitmap(const TBitmap& other);
  TBitmap& operator=(const TBitmap& other);
  ~TBitmap() override;

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  bool Empty() const { return FWidth == 0 || FHeight == 0; }
  // Keeps the pixels that still fit; new pixels are white. Negative sizes count as 0; a size
  // beyond MaxBitmapPixels raises EInvalidGraphic.
  void SetSize(int width, int height);
  void SetWidth(int value) { SetSize(value, FHeight); }
  void SetHeight(int value) { SetSize(FWidth, value); }
  static constexpr int64_t MaxBitmapPixels = int64_t(1) << 26;

  // clNone outside the bitmap; writes outside are ignored.
  TColor Pixel(int x, int y) const;
  void SetPixel(int x, int y, TColor color);
  // Row y as 0xFFRRGGBB words; after writing through it call Changed().
  uint32_t* ScanLine(int y);
  const uint32_t* ScanLine(int y) const;
  void Changed();

  // Switching on turns every pixel black or white (at least half bright becomes white);
  // drawing later may bring colours back, as on a colour device.
  bool Monochrome() const { return FPixelFormat == TPixelFormat::pf1bit; }
  void SetMonochrome(bool value);
  TPixelFormat PixelFormat() const { return FPixelFormat; }
  void SetPixelFormat(TPixelFormat value);

  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value) { FTransparent = value; }
  TTransparentMode TransparentMode() const { return FTransparentMode; }
  void SetTransparentMode(TTransparentMode value) { FTransparentMode = value; }
  // The bottom-left pixel in tmAuto mode (clNone for an empty bitmap).
  TColor TransparentColor() const;
  // Sets the colour and switches to tmFixed.
  void SetTransparentColor(TColor value);

  // The canvas that draws into this bitmap (created on first use).
  TCanvas& Canvas();

  // Copies size, pixels and settings.
  void Assign(const TBitmap& source);
  // A monochrome bitmap of the same size: white where the pixel has the given colour, black
  // elsewhere (the platform's mask: white marks what is left out).
  std::unique_ptr<TBitmap> CreateMask(TColor transparentColor) const;

  // BMP file (with its file header) or, with LoadFromDIB, the DIB of a bitmap resource (no
  // file header). Reading checks every size against the bytes there are and raises
  // EInvalidGraphic; the bitmap is unchanged when reading fails.
  void LoadFromStream(TStream& stream) { Load(stream, true); }
  void LoadFromDIB(TStream& stream) { Load(stream, false); }
  void LoadFromFile(const String& fileName);
  // Writes 1 bit per pixel when monochrome (and every pixel is black or white), 32 for pf32bit,
  // 24 otherwise.
  void SaveToStream(TStream& stream) const;
  void SaveToFile(const String& fileName) const;

  // Same size and colours.
  bool SamePixels(const TBitmap& other) const;

 private:
  void Rebind();
  void Load(TStream& stream, bool withFileHeader);

  int FWidth = 0;
  int FHeight = 0;
  std::vector<uint32_t> FPixels;
  TPixelFormat FPixelFormat = TPixelFormat::pfDevice;
  bool FTransparent = false;
  TTransparentMode FTransparentMode = TTransparentMode::tmAuto;
  TColor FTransparentColor = clNone;
  std::unique_ptr<TPaintDevice> FDevice;
  std::unique_ptr<TCanvas> FCanvas;
};

// 0xFFRRGGBB <-> 0x00BBGGRR.
constexpr uint32_t ColorToPixel(TColor rgb) {
  return 0xFF000000u | (uint32_t(GetRValue(rgb)) << 16) | (uint32_t(GetGValue(rgb)) << 8) | GetBValue(rgb);
}
constexpr TColor PixelToColor(uint32_t px) { return RGB(uint8_t(px >> 16), uint8_t(px >> 8), uint8_t(px)); }
// At least half as bright as white (by luminance): where monochrome conversions draw the line.
constexpr bool IsBrightPixel(uint32_t px) {
  return ((px >> 16) & 0xFF) * 299 + ((px >> 8) & 0xFF) * 587 + (px & 0xFF) * 114 >= 128 * 1000;
}

}  // namespace kv
