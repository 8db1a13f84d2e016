/*
 * Records every paint call as an item through Add, which stamps the item with the device clip in
 * force at that moment. Text sizes come from fixed formulas, so tests can predict layouts.
 * SetPixel both records an item and writes a sparse map that GetPixel reads back. SetClipRect
 * affects only items recorded after it.
 */
#include "platform/device/RecordingDevice.h"

#include "platform/graphics/Bitmap.h"

namespace kv {

// Turns the pixel height back into points at 96 pixels per inch: Height -16 gives 16 * 72 / 96 =
// 12 pt.
int TDrawItem::FontSize() const { return -MulDiv(Font.Height, 72, 96); }

int TRecordingDevice::Advance(const TFontSpec& font) {
  // P 13 gives an advance of 6, or 7 when bold.
  return font.PixelSize() / 2 + (font.Style.Contains(TFontStyle::fsBold) ? 1 : 0);
}

TTextMetrics TRecordingDevice::Metrics(const TFontSpec& font) {
  const int p = font.PixelSize();
  TTextMetrics m;
  // Ascent plus descent makes the height: P 11 gives ascent 11, descent 2, height 13.
  m.Ascent = p;
  m.Descent = p / 4;
  m.Height = p + p / 4;
  m.InternalLeading = p / 4;
  m.AveCharWidth = Advance(font);
  return m;
}

int TRecordingDevice::TextWidth(const TFontSpec& font, StringView text) {
  // Every UTF-16 unit of the view gets the same advance: "Hello" at P 13 is 5 * 6 = 30.
  return int(text.size()) * Advance(font);
}

TDrawItem& TRecordingDevice::Add(TDrawKind kind) {
  // emplace_back may reallocate, so the returned reference holds only until the next Add; every
  // caller fills it at once.
  TDrawItem& item = FItems.emplace_back();
  item.Kind = kind;
  // The clip is copied into the item, so a later SetClipRect does not change what earlier items
  // recorded.
  item.Clipped = FClipped;
  item.Clip = FClip;
  return item;
}

std::vector<TDrawItem> TRecordingDevice::Texts() const {
  std::vector<TDrawItem> out;
  for (const auto& item : FItems)
    if (item.Kind == TDrawKind::Text) out.push_back(item);
  return out;
}

String TRecordingDevice::AllText() const {
  String s;
  for (const auto& item : FItems)
    if (item.Kind == TDrawKind::Text) s += item.Text;
  return s;
}

void TRecordingDevice::TextOut(int x, int y, const TFontSpec& font, const TTextStyle& style, StringView text) {
  TDrawItem& item = Add(TDrawKind::Text);
  item.X = x;
  item.Y = y;
  item.Text = text;
  item.Font = font;
  item.Color = style.Color;
  item.Background = style.Background;
  item.RightToLeft = style.RightToLeft;
  item.Rect = {x, y, x + TextWidth(font, text), y + Metrics(font).Height};
  if (style.Clip) {
    // A text's own clip is intersected with the device clip; with no device clip it stands alone.
    item.Clip = item.Clipped ? IntersectRect(item.Clip, *style.Clip) : *style.Clip;
    item.Clipped = true;
  }
}

void TRecordingDevice::FillRect(const TRect& rect, const TBrushData& brush) {
  TDrawItem& item = Add(TDrawKind::FillRect);
  item.Rect = rect;
  item.Brush = brush;
  item.Color = brush.Color;
}

void TRecordingDevice::FrameRect(const TRect& rect, const TBrushData& brush) {
  TDrawItem& item = Add(TDrawKind::FrameRect);
  item.Rect = rect;
  item.Brush = brush;
  item.Color = brush.Color;
}

void TRecordingDevice::Rectangle(const TRect& rect, const TPenData& pen, const TBrushData& brush) {
  TDrawItem& item = Add(TDrawKind::Rectangle);
  item.Rect = rect;
  item.Pen = pen;
  item.Brush = brush;
}

void TRecordingDevice::RoundRect(const TRect& rect, int cornerWidth, int cornerHeight, const TPenData& pen,
                                 const TBrushData& brush) {
  TDrawItem& item = Add(TDrawKind::RoundRect);
  item.Rect = rect;
  item.CornerWidth = cornerWidth;
  item.CornerHeight = cornerHeight;
  item.Pen = pen;
  item.Brush = brush;
}

void TRecordingDevice::Ellipse(const TRect& rect, const TPenData& pen, const TBrushData& brush) {
  TDrawItem& item = Add(TDrawKind::Ellipse);
  item.Rect = rect;
  item.Pen = pen;
  item.Brush = brush;
}

void TRecordingDevice::Polygon(std::span<const TPoint> points, const TPenData& pen, const TBrushData& brush) {
  TDrawItem& item = Add(TDrawKind::Polygon);
  item.Points.assign(points.begin(), points.end());
  item.Pen = pen;
  item.Brush = brush;
}

void TRecordingDevice::Polyline(std::span<const TPoint> points, const TPenData& pen) {
  TDrawItem& item = Add(TDrawKind::Polyline);
  item.Points.assign(points.begin(), points.end());
  item.Pen = pen;
  item.Color = pen.Color;
}

void TRecordingDevice::DrawFocusRect(const TRect& rect) { Add(TDrawKind::FocusRect).Rect = rect; }

void TRecordingDevice::DrawBitmap(const TRect& dest, const TBitmap& bitmap, const TRect& source, bool transparent,
                                  TColor transparentColor) {
  TDrawItem& item = Add(TDrawKind::Bitmap);
  item.Rect = dest;
  item.Image = std::make_shared<const TBitmap>(bitmap);
  item.Source = source;
  item.Transparent = transparent;
  item.TransparentColor = transparentColor;
}

void TRecordingDevice::DrawMask(const TRect& dest, const TBitmap& mask, TColor color) {
  TDrawItem& item = Add(TDrawKind::Mask);
  item.Rect = dest;
  item.Image = std::make_shared<const TBitmap>(mask);
  item.Color = color;
}

TColor TRecordingDevice::GetPixel(int x, int y) {
  // Points outside the bounds answer clNone only on a sized device; on a 0 x 0 device every point
  // reads from the map or DefaultPixel.
  if (FWidth > 0 && FHeight > 0 && !PtInRect(Bounds(), {x, y})) return clNone;
  const auto it = FPixels.find({x, y});
  return it == FPixels.end() ? DefaultPixel : it->second;
}

void TRecordingDevice::SetPixel(int x, int y, TColor color) {
  // A pixel outside the device clip is neither stored nor recorded.
  if (FClipped && !PtInRect(FClip, {x, y})) return;
  // The last write to a point wins in the map, while every write is still kept as its own Pixel
  // item.
  FPixels[{x, y}] = color;
  TDrawItem& item = Add(TDrawKind::Pixel);
  item.Rect = {x, y, x + 1, y + 1};
  item.Color = color;
}

void TRecordingDevice::SetClipRect(const TRect* clip) {
  FClipped = clip != nullptr;
  // Removing the clip also empties FClip, so unclipped items carry an empty Clip.
  FClip = clip ? *clip : TRect{};
}

}  // namespace kv
