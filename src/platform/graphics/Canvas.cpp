/*
 * Turns the canvas's logical drawing calls into device calls: each coordinate is shifted by
 * FOrigin, and the current pen, brush and font data go along with the call. Clip rectangles form a
 * stack in device coordinates, each one intersected with the one below it. ApplyClip hands the top
 * rectangle, or none, to the device whenever the stack or the device changes. Drawing goes through
 * Dev, so a canvas without a device raises EInvalidOperation only when asked to draw.
 */
#include "platform/graphics/Canvas.h"

#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Exception.h"
#include "platform/classes/PropertyRegistry.h"

namespace kv {

KV_REGISTER(TCanvas) {}

TPaintDevice& TCanvas::Dev() const {
  if (!FDevice) throw EInvalidOperation(u"Canvas does not allow drawing");
  return *FDevice;
}

void TCanvas::SetDevice(TPaintDevice* device) {
  FDevice = device;
  // A new device gets the current clip stack at once; with a null device nothing is sent.
  ApplyClip();
}

// The clip stack is not moved: it holds device coordinates, so clips pushed earlier stay where
// they were on the device.
void TCanvas::SetOrigin(TPoint origin) {
  FOrigin = origin;
}

std::vector<TPoint> TCanvas::ToDevice(std::span<const TPoint> points) const {
  std::vector<TPoint> out(points.begin(), points.end());
  for (auto& p : out) p = ToDevice(p);
  return out;
}

void TCanvas::ApplyClip() {
  if (FDevice) FDevice->SetClipRect(FClips.empty() ? nullptr : &FClips.back());
}

TRect TCanvas::ClipRect() const {
  // Converts the device-space clip back to logical space; with origin (10, 5) the device rectangle
  // (10, 5, 110, 55) becomes (0, 0, 100, 50).
  const TRect r = FClips.empty() ? (FDevice ? FDevice->Bounds() : TRect{}) : FClips.back();
  return OffsetRect(r, -FOrigin.X, -FOrigin.Y);
}

void TCanvas::PushClipRect(const TRect& rect) {
  const TRect r = ToDevice(rect);
  FClips.push_back(FClips.empty() ? r : IntersectRect(FClips.back(), r));
  ApplyClip();
}

void TCanvas::PopClipRect() {
  // Popping an empty stack is ignored, so an unmatched pop still leaves the device unclipped.
  if (!FClips.empty()) FClips.pop_back();
  ApplyClip();
}

void TCanvas::LineTo(int x, int y) {
  const TPoint pts[2] = {ToDevice(FPenPos), ToDevice(TPoint{x, y})};
  Dev().Polyline(pts, FPen.Data());
  // The pen position stays in logical coordinates; only the points sent to the device are shifted.
  FPenPos = {x, y};
}

void TCanvas::Polyline(std::span<const TPoint> points) {
  if (points.size() < 2) return;
  Dev().Polyline(ToDevice(points), FPen.Data());
}

void TCanvas::Polygon(std::span<const TPoint> points) {
  if (points.size() < 2) return;
  Dev().Polygon(ToDevice(points), FPen.Data(), FBrush.Data());
}

void TCanvas::Rectangle(const TRect& rect) { Dev().Rectangle(ToDevice(rect), FPen.Data(), FBrush.Data()); }

void TCanvas::FillRect(const TRect& rect) {
  if (IsRectEmpty(rect)) return;
  Dev().FillRect(ToDevice(rect), FBrush.Data());
}

void TCanvas::FrameRect(const TRect& rect) {
  if (IsRectEmpty(rect)) return;
  Dev().FrameRect(ToDevice(rect), FBrush.Data());
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) {
  Dev().RoundRect(ToDevice(TRect{x1, y1, x2, y2}), x3, y3, FPen.Data(), FBrush.Data());
}

void TCanvas::Ellipse(const TRect& rect) { Dev().Ellipse(ToDevice(rect), FPen.Data(), FBrush.Data()); }

void TCanvas::DrawFocusRect(const TRect& rect) {
  if (IsRectEmpty(rect)) return;
  Dev().DrawFocusRect(ToDevice(rect));
}

TColor TCanvas::Pixels(int x, int y) { return Dev().GetPixel(x + FOrigin.X, y + FOrigin.Y); }

void TCanvas::SetPixels(int x, int y, TColor color) { Dev().SetPixel(x + FOrigin.X, y + FOrigin.Y, color); }

TTextStyle TCanvas::TextStyle() const {
  TTextStyle s;
  s.Color = FFont.Color();
  // A clear brush gives clNone, which leaves the text background unpainted.
  s.Background = FBrush.Style() == TBrushStyle::bsClear ? clNone : FBrush.Color();
  s.RightToLeft = FRightToLeft;
  return s;
}

void TCanvas::TextOut(int x, int y, StringView text) {
  const TPoint p = ToDevice(TPoint{x, y});
  Dev().TextOut(p.X, p.Y, FFont.Spec(), TextStyle(), text);
  // The pen advances by the measured width, which is zero for empty text without asking the
  // device.
  FPenPos = {x + TextWidth(text), y};
}

void TCanvas::TextRect(const TRect& rect, int x, int y, StringView text) {
  if (FBrush.Style() != TBrushStyle::bsClear) FillRect(rect);
  TTextStyle s = TextStyle();
  // The brush fill above already covers the rectangle, so the text itself gets no background.
  s.Background = clNone;
  const TRect clip = ToDevice(rect);
  // The clip points at a local rectangle, so it is only valid for the duration of the device call
  // below.
  s.Clip = &clip;
  const TPoint p = ToDevice(TPoint{x, y});
  Dev().TextOut(p.X, p.Y, FFont.Spec(), s, text);
}

int TCanvas::TextWidth(StringView text) { return text.empty() ? 0 : Dev().TextWidth(FFont.Spec(), text); }

int TCanvas::TextHeight(StringView) { return GetTextMetrics().Height; }

TSize TCanvas::TextExtent(StringView text) { return {TextWidth(text), TextHeight(text)}; }

TTextMetrics TCanvas::GetTextMetrics() { return Dev().GetTextMetrics(FFont.Spec()); }

void TCanvas::Draw(int x, int y, const TBitmap& bitmap) {
  StretchDraw(TRect{x, y, x + bitmap.Width(), y + bitmap.Height()}, bitmap);
}

void TCanvas::StretchDraw(const TRect& dest, const TBitmap& bitmap) {
  if (bitmap.Empty() || IsRectEmpty(dest)) return;
  Dev().DrawBitmap(ToDevice(dest), bitmap, TRect{0, 0, bitmap.Width(), bitmap.Height()}, bitmap.Transparent(),
                   bitmap.TransparentColor());
}

void TCanvas::DrawTransparent(const TRect& dest, const TBitmap& bitmap, TColor transparentColor) {
  if (bitmap.Empty() || IsRectEmpty(dest)) return;
  Dev().DrawBitmap(ToDevice(dest), bitmap, TRect{0, 0, bitmap.Width(), bitmap.Height()}, true, transparentColor);
}

void TCanvas::CopyRect(const TRect& dest, const TBitmap& bitmap, const TRect& source) {
  const TRect src = IntersectRect(source, TRect{0, 0, bitmap.Width(), bitmap.Height()});
  // Checking source for emptiness also keeps s1 - s0 in scale from being zero.
  if (IsRectEmpty(src) || IsRectEmpty(dest) || IsRectEmpty(source)) return;
  // A source reaching outside the bitmap shrinks the destination by the same proportion.
  auto scale = [](int d0, int d1, int s0, int s1, int v) {
    // Maps a source coordinate linearly onto dest, in 64 bits so large products do not overflow;
    // dest 0..100 over source -10..10 of a bitmap 10 wide clips src to 0..10 and gives d 50..100.
    return d0 + int(int64_t(v - s0) * (d1 - d0) / (s1 - s0));
  };
  const TRect d{scale(dest.Left, dest.Right, source.Left, source.Right, src.Left),
                scale(dest.Top, dest.Bottom, source.Top, source.Bottom, src.Top),
                scale(dest.Left, dest.Right, source.Left, source.Right, src.Right),
                scale(dest.Top, dest.Bottom, source.Top, source.Bottom, src.Bottom)};
  if (IsRectEmpty(d)) return;
  // Transparency is switched off here, whatever the bitmap's Transparent setting.
  Dev().DrawBitmap(ToDevice(d), bitmap, src, false, clNone);
}

void TCanvas::DrawMask(const TRect& dest, const TBitmap& mask, TColor color) {
  if (mask.Empty() || IsRectEmpty(dest)) return;
  Dev().DrawMask(ToDevice(dest), mask, color);
}

}  // namespace kv
