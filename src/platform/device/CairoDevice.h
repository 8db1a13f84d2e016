// A paint device that paints pixels with Cairo and text with Pango: into an image of its own
// (saved as PNG) or into the pixels of a TBitmap (the bitmap's canvas).
//
// Shapes are drawn without anti-aliasing and cover the pixels the platform's drawing covers;
// text is anti-aliased in gray. Mix modes other than copy combine colours bit by bit.
#pragma once

#include "platform/graphics/PaintDevice.h"

#include <string>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace kv {

// The bitmap device factory that paints with Cairo (for SetBitmapDeviceFactory).
std::unique_ptr<TPaintDevice> CreateCairoBitmapDevice(TBitmap& bitmap);

class TCairoDevice : public TPaintDevice {
 public:
  // An image of its own, filled with background. Images are at most 32767 pixels a side
  // (EInvalidGraphic beyond).
  TCairoDevice(int width, int height, TColor background = clWhite);
  // Draws into the bitmap's pixels; the bitmap must outlive the device and keep its size.
  explicit TCairoDevice(TBitmap& bitmap);
  ~TCairoDevice() override;
  TCairoDevice(const TCairoDevice&) = delete;
  TCairoDevice& operator=(const TCairoDevice&) = delete;

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  // Row y of the image as 0x??RRGGBB words (the top byte is not meaningful).
  const uint32_t* ScanLine(int y);
  // The image as PNG bytes; SavePng writes them to a file, replacing it only when complete.
  std::string EncodePng();
  void SavePng(const String& fileName);

  TTextMetrics GetTextMetrics(const TFontSpec& font) override;
  int TextWidth(const TFontSpec& font, StringView text) override;
  void TextOut(int x, int y, const TFontSpec& font, const TTextStyle& style, StringView text) override;
  void FillRect(const TRect& rect, const TBrushData& brush) override;
  void FrameRect(const TRect& rect, const TBrushData& brush) override;
  void Rectangle(const TRect& rect, const TPenData& pen, const TBrushData& brush) override;
  void RoundRect(const TRect& rect, int cornerWidth, int cornerHeight, const TPenData& pen,
                 const TBrushData& brush) override;
  void Ellipse(const TRect& rect, const TPenData& pen, const TBrushData& brush) override;
  void Polygon(std::span<const TPoint> points, const TPenData& pen, const TBrushData& brush) override;
  void Polyline(std::span<const TPoint> points, const TPenData& pen) override;
  void DrawFocusRect(const TRect& rect) override;
  void DrawBitmap(const TRect& dest, const TBitmap& bitmap, const TRect& source, bool transparent,
                  TColor transparentColor) override;
  void DrawMask(const TRect& dest, const TBitmap& mask, TColor color) override;
  TColor GetPixel(int x, int y) override;
  void SetPixel(int x, int y, TColor color) override;
  void SetClipRect(const TRect* clip) override;
  void Sync() override;
  TRect Bounds() const override { return {0, 0, FWidth, FHeight}; }

 private:
  void Start();
  template <class Fn>
  void Paint(TColor color, TPenMode mode, Fn&& path);
  bool SetBrushSource(const TBrushData& brush);
  uint32_t* Pixel(int x, int y);
  bool Inside(int x, int y) const;

  int FWidth = 0;
  int FHeight = 0;
  cairo_surface_t* FSurface = nullptr;
  cairo_t* FCr = nullptr;
  bool FClipped = false;
  TRect FClip;
};

}  // namespace kv
