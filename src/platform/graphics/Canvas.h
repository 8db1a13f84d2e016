// The platform's canvas: the drawing calls controls make, with a current font, pen and brush,
// a pen position, an origin and a stack of clip rectangles. It draws through a paint device it
// does not own (a recording device in tests, a Cairo image, a window).
#pragma once

#include "platform/graphics/Brush.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/PaintDevice.h"
#include "platform/graphics/Pen.h"
#include "platform/graphics/Types.h"
#include "platform/rtl/Object.h"

#include <cstdint>
#include <span>
#include <vector>

namespace kv {

class TBitmap;

// Flags of DrawText, with the platform's values.
constexpr uint32_t DT_TOP = 0x0000;
constexpr uint32_t DT_LEFT = 0x0000;
constexpr uint32_t DT_CENTER = 0x0001;
constexpr uint32_t DT_RIGHT = 0x0002;
constexpr uint32_t DT_VCENTER = 0x0004;         // with DT_SINGLELINE
constexpr uint32_t DT_BOTTOM = 0x0008;          // with DT_SINGLELINE
constexpr uint32_t DT_WORDBREAK = 0x0010;       // wrap at spaces; a longer word overflows
constexpr uint32_t DT_SINGLELINE = 0x0020;      // line breaks do not break
constexpr uint32_t DT_EXPANDTABS = 0x0040;      // tab stops every 8 average characters
constexpr uint32_t DT_TABSTOP = 0x0080;         // bits 8-15 give the characters per tab stop
constexpr uint32_t DT_NOCLIP = 0x0100;
constexpr uint32_t DT_EXTERNALLEADING = 0x0200;
constexpr uint32_t DT_CALCRECT = 0x0400;        // measure only: Right and Bottom receive the extent
constexpr uint32_t DT_NOPREFIX = 0x0800;        // "&" is an ordinary character
constexpr uint32_t DT_INTERNAL = 0x1000;
constexpr uint32_t DT_EDITCONTROL = 0x2000;
constexpr uint32_t DT_PATH_ELLIPSIS = 0x4000;
constexpr uint32_t DT_END_ELLIPSIS = 0x8000;
constexpr uint32_t DT_MODIFYSTRING = 0x10000;
constexpr uint32_t DT_RTLREADING = 0x20000;     // right-to-left reading order
constexpr uint32_t DT_WORD_ELLIPSIS = 0x40000;
constexpr uint32_t DT_HIDEPREFIX = 0x100000;    // "&" is removed but nothing is underlined
constexpr uint32_t DT_PREFIXONLY = 0x200000;    // only the accelerator's underline is drawn

class TCanvas : public TObject {
  KV_CLASS(TCanvas, TObject)
 public:
  TCanvas() = default;
  explicit TCanvas(TPaintDevice* device) { SetDevice(device); }
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TPaintDevice* Device() const { return FDevice; }
  // Not owned. Drawing without a device raises EInvalidOperation.
  void SetDevice(TPaintDevice* device);

  TFont& Font() { return FFont; }
  const TFont& Font() const { return FFont; }
  TPen& Pen() { return FPen; }
  const TPen& Pen() const { return FPen; }
  TBrush& Brush() { return FBrush; }
  const TBrush& Brush() const { return FBrush; }
  void SetFont(const TFont& font) { FFont.Assign(font); }
  void SetPen(const TPen& pen) { FPen.Assign(pen); }
  void SetBrush(const TBrush& brush) { FBrush.Assign(brush); }

  // Text drawn from now on reads right to left (the platform's RTL-reading text flag).
  bool RightToLeftReading() const { return FRightToLeft; }
  void SetRightToLeftReading(bool value) { FRightToLeft = value; }

  TPoint PenPos() const { return FPenPos; }
  void SetPenPos(TPoint p) { FPenPos = p; }
  // Where logical (0, 0) lands on the device; controls draw in their own coordinates.
  TPoint Origin() const { return FOrigin; }
  void SetOrigin(TPoint origin);

  void MoveTo(int x, int y) { FPenPos = {x, y}; }
  // Line from the pen position to (x, y), which itself is not painted; the pen moves there.
  void LineTo(int x, int y);
  void Polyline(std::span<const TPoint> points);
  void Polygon(std::span<const TPoint> points);
  void Rectangle(int x1, int y1, int x2, int y2) { Rectangle(TRect{x1, y1, x2, y2}); }
  void Rectangle(const TRect& rect);
  void FillRect(const TRect& rect);
  void FrameRect(const TRect& rect);
  // Corners are ellipses of x3 by y3 pixels.
  void RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
  void Ellipse(int x1, int y1, int x2, int y2) { Ellipse(TRect{x1, y1, x2, y2}); }
  void Ellipse(const TRect& rect);
  void DrawFocusRect(const TRect& rect);

  TColor Pixels(int x, int y);
  void SetPixels(int x, int y, TColor color);

  // Text is drawn with the font; its background is painted with the brush colour unless the
  // brush is clear. TextOut moves the pen position to the end of the text.
  void TextOut(int x, int y, StringView text);
  // Fills the rectangle with the brush (unless clear) and draws the text at (x, y) clipped to it.
  void TextRect(const TRect& rect, int x, int y, StringView text);
  int TextWidth(StringView text);
  // The height of a line of the font, whatever the text.
  int TextHeight(StringView text);
  TSize TextExtent(StringView text);
  TTextMetrics GetTextMetrics();
  // The platform's DrawText (flags DT_...): lines, word wrap, alignment, accelerators, tabs.
  // Answers the height of the text; with DT_CALCRECT nothing is drawn and Right/Bottom of rect
  // receive the extent.
  int DrawText(StringView text, TRect& rect, uint32_t flags);

  // Bitmaps are drawn transparently when their Transparent property is set.
  void Draw(int x, int y, const TBitmap& bitmap);
  void StretchDraw(const TRect& dest, const TBitmap& bitmap);
  // The whole bitmap stretched into dest, leaving out the pixels of the transparent colour.
  void DrawTransparent(const TRect& dest, const TBitmap& bitmap, TColor transparentColor);
  // Part of a bitmap copied (stretched) into dest, opaque.
  void CopyRect(const TRect& dest, const TBitmap& bitmap, const TRect& source);
  // Paints color wherever the stretched mask is black.
  void DrawMask(const TRect& dest, const TBitmap& mask, TColor color);

  // The current clip rectangle in logical coordinates; the device's bounds when nothing clips
  // (an empty rectangle for a device without bounds).
  TRect ClipRect() const;
  bool Clipped() const { return !FClips.empty(); }
  // Narrows the clip to its intersection with rect until the matching PopClipRect.
  void PushClipRect(const TRect& rect);
  void PopClipRect();

 private:
  TPaintDevice& Dev() const;
  TRect ToDevice(const TRect& r) const { return OffsetRect(r, FOrigin.X, FOrigin.Y); }
  TPoint ToDevice(TPoint p) const { return {p.X + FOrigin.X, p.Y + FOrigin.Y}; }
  std::vector<TPoint> ToDevice(std::span<const TPoint> points) const;
  void ApplyClip();
  TTextStyle TextStyle() const;

  TPaintDevice* FDevice = nullptr;
  TFont FFont;
  TPen FPen;
  TBrush FBrush;
  TPoint FPenPos;
  TPoint FOrigin;
  bool FRightToLeft = false;
  std::vector<TRect> FClips;  // device coordinates, each inside the previous
};

// Narrows a canvas's clip for the life of the scope.
class TClipScope {
 public:
  TClipScope(TCanvas& canvas, const TRect& rect) : FCanvas(canvas) { canvas.PushClipRect(rect); }
  ~TClipScope() { FCanvas.PopClipRect(); }
  TClipScope(const TClipScope&) = delete;
  TClipScope& operator=(const TClipScope&) = delete;

 private:
  TCanvas& FCanvas;
};

// Saves a canvas's font, pen and brush and puts them back when the scope ends, also when it
// ends by an exception.
class TCanvasStateScope {
 public:
  explicit TCanvasStateScope(TCanvas& canvas)
      : FCanvas(canvas), FFont(canvas.Font()), FPen(canvas.Pen()), FBrush(canvas.Brush()) {}
  ~TCanvasStateScope() {
    FCanvas.SetFont(FFont);
    FCanvas.SetPen(FPen);
    FCanvas.SetBrush(FBrush);
  }
  TCanvasStateScope(const TCanvasStateScope&) = delete;
  TCanvasStateScope& operator=(const TCanvasStateScope&) = delete;

 private:
  TCanvas& FCanvas;
  TFont FFont;
  TPen FPen;
  TBrush FBrush;
};

}  // namespace kv
