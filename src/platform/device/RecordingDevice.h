// A paint device that draws nothing and keeps a display list of every call, with fixed font
// metrics, so that tests can assert what was drawn and compute layouts by hand.
//
// Font metrics (P = the font's character height in pixels: -Height for a negative Height,
// four fifths of a positive Height, 11 for Height 0; the name does not matter):
//   advance of every UTF-16 unit = P / 2 (integer division), plus 1 when bold
//   line height (TextHeight)     = P + P / 4   (ascent P, descent P / 4)
//   internal leading             = P / 4, external leading 0
//   average character width      = the advance
// Examples at 96 pixels per inch: 8 pt -> P 11, advance 5 (bold 6), height 13;
// 10 pt -> P 13, advance 6, height 16; 7 pt -> P 9, advance 4, height 11.
//
// Pixels remembers only what SetPixel wrote (DefaultPixel elsewhere inside the bounds).
#pragma once

#include "platform/graphics/PaintDevice.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace kv {

enum class TDrawKind : uint8_t {
  Text, FillRect, FrameRect, Rectangle, RoundRect, Ellipse, Polygon, Polyline, FocusRect, Bitmap, Mask, Pixel
};

// One recorded call.
struct TDrawItem {
  TDrawKind Kind = TDrawKind::Text;
  TRect Rect;                  // shapes, fills, bitmaps; text: its cell (X, Y, X + width, Y + height)
  std::vector<TPoint> Points;  // polygons and polylines
  // Text.
  int X = 0;
  int Y = 0;
  String Text;
  TFontSpec Font;
  TColor Color = clNone;       // text colour; pixel colour; mask colour
  TColor Background = clNone; // text background, clNone when transparent
  bool RightToLeft = false;
  // Shapes.
  TPenData Pen;
  TBrushData Brush;
  int CornerWidth = 0;
  int CornerHeight = 0;
  // Bitmaps and masks: a copy of the image as it was when drawn.
  std::shared_ptr<const TBitmap> Image;
  TRect Source;
  bool Transparent = false;
  TColor TransparentColor = clNone;
  // The clip in force (device clip narrowed by a text rectangle), when there was one.
  bool Clipped = false;
  TRect Clip;

  // Points at 96 pixels per inch, as TFont::Size would answer for the recorded Height.
  int FontSize() const;
  bool Bold() const { return Font.Style.Contains(TFontStyle::fsBold); }
  bool Italic() const { return Font.Style.Contains(TFontStyle::fsItalic); }
  bool Underline() const { return Font.Style.Contains(TFontStyle::fsUnderline); }
  bool StrikeOut() const { return Font.Style.Contains(TFontStyle::fsStrikeOut); }
};

class TRecordingDevice : public TPaintDevice {
 public:
  // Bounds of 0 x 0 mean "no size": ClipRect of a canvas is then empty.
  explicit TRecordingDevice(int width = 0, int height = 0) : FWidth(width), FHeight(height) {}

  const std::vector<TDrawItem>& Items() const { return FItems; }
  // Only the text items, in drawing order.
  std::vector<TDrawItem> Texts() const;
  // All drawn text runs joined, in drawing order.
  String AllText() const;
  void Clear() { FItems.clear(); }

  TColor DefaultPixel = clWhite;

  // Fixed metrics (see above), usable by tests without a device.
  static int Advance(const TFontSpec& font);
  static TTextMetrics Metrics(const TFontSpec& font);

  TTextMetrics GetTextMetrics(const TFontSpec& font) override { return Metrics(font); }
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
  TRect Bounds() const override { return {0, 0, FWidth, FHeight}; }

 private:
  TDrawItem& Add(TDrawKind kind);

  int FWidth;
  int FHeight;
  std::vector<TDrawItem> FItems;
  std::map<std::pair<int, int>, TColor> FPixels;
  bool FClipped = false;
  TRect FClip;
};

}  // namespace kv
