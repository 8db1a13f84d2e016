// The surface a canvas draws on. TCanvas turns its calls into these primitives, in device
// coordinates, with the pen, brush and font of the moment; a device either keeps a record of
// them (tests), paints pixels (Cairo image, PNG) or draws in a window.
//
// Colours reach the device as the canvas holds them (system colours included); a device that
// paints resolves them with ColorToRGB. Rectangles follow the platform: Right and Bottom are
// outside. Every text call names its font; the device answers the metrics the canvas uses.
#pragma once

#include "platform/graphics/Brush.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Pen.h"
#include "platform/graphics/Types.h"
#include "platform/rtl/Hook.h"
#include "platform/rtl/KVString.h"

#include <functional>
#include <memory>
#include <span>

namespace kv {

class TBitmap;

struct TTextMetrics {
  int Height = 0;           // ascent + descent: the height of one line of text
  int Ascent = 0;
  int Descent = 0;
  int InternalLeading = 0;  // Height minus the character height
  int ExternalLeading = 0;
  int AveCharWidth = 0;
};

// How one piece of text is drawn.
struct TTextStyle {
  TColor Color = clBlack;
  TColor Background = clNone;  // clNone: the background is left as it is
  bool RightToLeft = false;    // right-to-left reading order
  const TRect* Clip = nullptr; // additional clipping for this piece only (text rectangles)
};

class TPaintDevice {
 public:
  virtual ~TPaintDevice() = default;

  virtual TTextMetrics GetTextMetrics(const TFontSpec& font) = 0;
  // Advance of the text along its baseline, in pixels.
  virtual int TextWidth(const TFontSpec& font, StringView text) = 0;
  // Draws one line of text whose cell's top-left corner is (x, y); with a background colour the
  // cell (text width by line height) is filled first.
  virtual void TextOut(int x, int y, const TFontSpec& font, const TTextStyle& style, StringView text) = 0;

  virtual void FillRect(const TRect& rect, const TBrushData& brush) = 0;
  // A one-pixel frame painted with the brush.
  virtual void FrameRect(const TRect& rect, const TBrushData& brush) = 0;
  // Shapes: the interior is filled with the brush (when visible), the outline stroked with the
  // pen (when visible). Rectangle and Ellipse cover Left..Right-1 like the platform's.
  virtual void Rectangle(const TRect& rect, const TPenData& pen, const TBrushData& brush) = 0;
  virtual void RoundRect(const TRect& rect, int cornerWidth, int cornerHeight, const TPenData& pen,
                         const TBrushData& brush) = 0;
  virtual void Ellipse(const TRect& rect, const TPenData& pen, const TBrushData& brush) = 0;
  virtual void Polygon(std::span<const TPoint> points, const TPenData& pen, const TBrushData& brush) = 0;
  // Connected line segments; the last point itself is not painted (as LineTo).
  virtual void Polyline(std::span<const TPoint> points, const TPenData& pen) = 0;
  // The dotted focus frame, drawn by inverting pixels: drawing it twice removes it.
  virtual void DrawFocusRect(const TRect& rect) = 0;

  // Copies the source part of the bitmap into dest, stretched; with transparent set, pixels of
  // the transparent colour are left out.
  virtual void DrawBitmap(const TRect& dest, const TBitmap& bitmap, const TRect& source, bool transparent,
                          TColor transparentColor) = 0;
  // Paints color wherever the (stretched) mask is black; white mask pixels leave the surface.
  virtual void DrawMask(const TRect& dest, const TBitmap& mask, TColor color) = 0;

  // clNone outside the surface.
  virtual TColor GetPixel(int x, int y) = 0;
  virtual void SetPixel(int x, int y, TColor color) = 0;

  // Limits every following drawing to the rectangle; nullptr removes the limit.
  virtual void SetClipRect(const TRect* clip) = 0;
  // The pixels behind the device were written directly (a bitmap's ScanLine); a device that
  // keeps its own copy or cache of them brings it in line.
  virtual void Sync() {}
  // The drawable area (0, 0, width, height); a device without a size answers an empty rectangle.
  virtual TRect Bounds() const { return {}; }
};

// Makes the device behind a bitmap's canvas, one that paints into the bitmap's pixels. Graphics has
// no painting device of its own: the device layer installs one (InitializeUnits installs the Cairo
// device), and a test may install a recording one.
using TBitmapDeviceFactory = std::function<std::unique_ptr<TPaintDevice>(TBitmap& bitmap)>;

// A copy of the factory in force (empty until one is installed).
TBitmapDeviceFactory BitmapDeviceFactory();
// Installs a factory and answers the previous one. Canvases made before keep their devices.
TBitmapDeviceFactory SetBitmapDeviceFactory(TBitmapDeviceFactory factory);
// Installs a factory for the lifetime of the scope and puts the previous one back afterwards.
using TBitmapDeviceFactoryScope = THookScope<SetBitmapDeviceFactory>;

// A device for the bitmap from the factory in force. Without a factory, EInvalidGraphic says so:
// a canvas that silently drew nothing would be harder to find.
std::unique_ptr<TPaintDevice> CreateBitmapPaintDevice(TBitmap& bitmap);

}  // namespace kv
