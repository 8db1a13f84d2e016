/*
 * Draws into an in-memory 32-bit RGB image through Cairo, either on a surface it owns or straight
 * into a TBitmap's rows. Fills go to the Cairo context directly. Outlines go through Paint, which
 * strokes directly for pmCopy and otherwise rasterises into an A8 mask, then mixes each covered
 * pixel by hand with MixPixel. Code that touches pixel memory itself flushes the surface before
 * reading and marks it dirty after writing, so Cairo and the raw words stay in step. Antialiasing
 * is off except for text, and the clip is kept both in the context and in FClip for the
 * hand-written pixel loops.
 */
#include "platform/device/CairoDevice.h"

#include "platform/device/PangoText.h"
#include "platform/graphics/Bitmap.h"
#include "platform/io/AtomicSave.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace kv {

namespace {

// ColorToRGB resolves the colour first, then each 0..255 channel is scaled to Cairo's 0..1 range.
void SetSourceColor(cairo_t* cr, TColor color) {
  const TColor c = ColorToRGB(color);
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// Only the low 24 bits are kept, so callers can OR in an opaque alpha byte or compare against
// masked pixel words.
uint32_t RgbWord(TColor color) { return ColorToPixel(ColorToRGB(color)) & 0xFFFFFF; }

// One 8 x 8 tile of a hatched brush: lines in the brush colour, the rest transparent.
cairo_surface_t* HatchTile(const TBrushData& brush) {
  // ARGB32 lets the off pixels be 0, fully transparent, so what lies under the fill shows through
  // between the lines. The stride is in bytes and is divided by 4 because rows are addressed as
  // 32-bit words.
  cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
  auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(tile));
  const int stride = cairo_image_surface_get_stride(tile) / 4;
  const uint32_t ink = 0xFF000000u | RgbWord(brush.Color);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      bool on = false;
      switch (brush.Style) {
        // The lines sit on row 7 and column 7: bsCross marks both, and bsFDiagonal marks (0,0),
        // (1,1) … (7,7).
        case TBrushStyle::bsHorizontal: on = y == 7; break;
        case TBrushStyle::bsVertical: on = x == 7; break;
        case TBrushStyle::bsFDiagonal: on = x == y; break;
        case TBrushStyle::bsBDiagonal: on = x + y == 7; break;
        case TBrushStyle::bsCross: on = x == 7 || y == 7; break;
        case TBrushStyle::bsDiagCross: on = x == y || x + y == 7; break;
        default: break;
      }
      data[y * stride + x] = on ? ink : 0;
    }
  // The tile was written through its raw data, so Cairo has to be told before it reads it.
  cairo_surface_mark_dirty(tile);
  return tile;
}

// The pattern's 64 colours are read row by row (index y * 8 + x); RGB24 makes the tile opaque.
cairo_surface_t* PatternTile(const TBrushPattern& pattern) {
  cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8);
  auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(tile));
  const int stride = cairo_image_surface_get_stride(tile) / 4;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) data[y * stride + x] = 0xFF000000u | RgbWord(pattern[size_t(y * 8 + x)]);
  cairo_surface_mark_dirty(tile);
  return tile;
}

// Consumes the tile: the pattern holds its own reference to it and the context holds one to the
// pattern, so releasing both here leaves the context as the only owner. NEAREST keeps the 8-pixel
// cells sharp, and REPEAT tiles them from the user-space origin.
void SetTileSource(cairo_t* cr, cairo_surface_t* tile) {
  cairo_pattern_t* p = cairo_pattern_create_for_surface(tile);
  cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(p, CAIRO_FILTER_NEAREST);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
  cairo_surface_destroy(tile);
}

void SetPenStyle(cairo_t* cr, const TPenData& pen) {
  // A width of 0 still draws a one-pixel line.
  const double w = std::max(1, pen.Width);
  cairo_set_line_width(cr, w);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  // Dash lengths in pixels for a one-pixel pen.
  static const double dash[] = {18, 6}, dot[] = {3, 3}, dashDot[] = {9, 6, 3, 6}, dashDotDot[] = {9, 3, 3, 3, 3, 3};
  const double* d = nullptr;
  int n = 0;
  switch (pen.Style) {
    case TPenStyle::psDash: d = dash, n = 2; break;
    case TPenStyle::psDot: d = dot, n = 2; break;
    case TPenStyle::psDashDot: d = dashDot, n = 4; break;
    case TPenStyle::psDashDotDot: d = dashDotDot, n = 6; break;
    default: break;
  }
  if (!n) {
    cairo_set_dash(cr, nullptr, 0, 0);
    return;
  }
  double scaled[6];
  // Wide pens stretch the pattern by their width: a psDash pen of width 3 gets 54 on and 18 off,
  // while width 1 keeps 18 and 6.
  for (int i = 0; i < n; ++i) scaled[i] = d[i] * (pen.Width > 1 ? w : 1);
  cairo_set_dash(cr, scaled, n, 0);
}

// Path of a rectangle through the centres of its outline pixels (inset for wide inside-frame pens).
void RectPath(cairo_t* cr, const TRect& r, const TPenData& pen) {
  // A normal pen runs through the centres of the outline pixels, so rect (0,0,10,10) becomes
  // 0.5,0.5 with size 9 x 9. A psInsideFrame pen of width 4 is inset by 2 so the whole stroke
  // stays inside rect.
  const double inset = pen.Style == TPenStyle::psInsideFrame ? std::max(1, pen.Width) / 2.0 : 0.5;
  cairo_rectangle(cr, r.Left + inset, r.Top + inset, r.Width() - 2 * inset, r.Height() - 2 * inset);
}

// A unit circle is scaled to the radii. Restoring the context undoes the transform but keeps the
// arc already added to the path. A zero radius adds nothing.
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  // A new sub-path keeps the arc from being joined by a line to the current point.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

void RoundRectPath(cairo_t* cr, double l, double t, double r, double b, double rx, double ry) {
  // Radii are capped at half a side, and a zero radius falls back to a plain rectangle.
  rx = std::min(rx, (r - l) / 2);
  ry = std::min(ry, (b - t) / 2);
  if (rx <= 0 || ry <= 0) {
    cairo_rectangle(cr, l, t, r - l, b - t);
    return;
  }
  // Each corner is a quarter ellipse around its own centre, taken clockwise in Cairo's y-down
  // space: top-right from -90°, then bottom-right, bottom-left and top-left. cairo_arc joins each
  // start to the previous end, which draws the straight sides.
  auto corner = [&](double cx, double cy, double a0) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, a0, a0 + M_PI / 2);
    cairo_restore(cr);
  };
  cairo_new_sub_path(cr);
  corner(r - rx, t + ry, -M_PI / 2);
  corner(r - rx, b - ry, 0);
  corner(l + rx, b - ry, M_PI / 2);
  corner(l + rx, t + ry, M_PI);
  cairo_close_path(cr);
}

// The PNG write callback appends each chunk to the std::string given as the closure, and never
// reports failure.
cairo_status_t AppendPng(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Cairo draws on images of at most 32767 pixels a side.
void CheckSize(int width, int height) {
  // The pixel count is also capped by TBitmap::MaxBitmapPixels. The int64 product keeps 30000 x
  // 30000 from overflowing int.
  if (width > 32767 || height > 32767 || int64_t(width) * height > TBitmap::MaxBitmapPixels)
    throw EInvalidGraphic(u"Image is too large to draw on (" + IntToStr(width) + u" x " + IntToStr(height) + u")");
}

}  // namespace

std::unique_ptr<TPaintDevice> CreateCairoBitmapDevice(TBitmap& bitmap) { return std::make_unique<TCairoDevice>(bitmap); }

// Negative sizes become 0, and the new surface is painted once with background.
TCairoDevice::TCairoDevice(int width, int height, TColor background)
    : FWidth(std::max(width, 0)), FHeight(std::max(height, 0)) {
  CheckSize(FWidth, FHeight);
  FSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, FWidth, FHeight);
  Start();
  SetSourceColor(FCr, background);
  cairo_paint(FCr);
}

// Drawing writes straight into the bitmap's memory, read as rows of FWidth * 4 bytes. An empty
// bitmap gets a 0 x 0 surface, so a context still exists.
TCairoDevice::TCairoDevice(TBitmap& bitmap) : FWidth(bitmap.Width()), FHeight(bitmap.Height()) {
  CheckSize(FWidth, FHeight);
  if (bitmap.Empty())
    FSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 0, 0);
  else
    FSurface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(bitmap.ScanLine(0)),
                                                   CAIRO_FORMAT_RGB24, FWidth, FHeight, FWidth * 4);
  Start();
}

void TCairoDevice::Start() {
  // The surface is destroyed here before throwing because a throwing constructor never reaches the
  // destructor.
  if (cairo_surface_status(FSurface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(FSurface);
    throw EInvalidGraphic(u"Image cannot be created (" + IntToStr(FWidth) + u" x " + IntToStr(FHeight) + u")");
  }
  FCr = cairo_create(FSurface);
  // Without antialiasing, shape edges land on whole pixels.
  cairo_set_antialias(FCr, CAIRO_ANTIALIAS_NONE);
}

TCairoDevice::~TCairoDevice() {
  cairo_destroy(FCr);
  cairo_surface_destroy(FSurface);
}

// The pixel loops bypass Cairo's clip, so FClip is applied here by hand.
bool TCairoDevice::Inside(int x, int y) const {
  if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return false;
  return !FClipped || PtInRect(FClip, {x, y});
}

// Does no bounds check; each caller checks x and y first.
uint32_t* TCairoDevice::Pixel(int x, int y) {
  auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(FSurface));
  return data + size_t(y) * size_t(cairo_image_surface_get_stride(FSurface) / 4) + size_t(x);
}

const uint32_t* TCairoDevice::ScanLine(int y) {
  if (y < 0 || y >= FHeight) throw ERangeError(u"Scan line index out of range");
  // Pending Cairo drawing must reach memory before the caller reads the row.
  cairo_surface_flush(FSurface);
  return Pixel(0, y);
}

// Tells Cairo that the surface memory was changed outside it.
void TCairoDevice::Sync() { cairo_surface_mark_dirty(FSurface); }

// Paints what path draws (it fills or strokes on the context it is given) in color: directly
// for the copy mode, else through a mask whose covered pixels are mixed bit by bit.
template <class Fn>
void TCairoDevice::Paint(TColor color, TPenMode mode, Fn&& path) {
  // pmNop leaves the image untouched.
  if (mode == TPenMode::pmNop) return;
  if (mode == TPenMode::pmCopy) {
    cairo_save(FCr);
    SetSourceColor(FCr, color);
    path(FCr);
    cairo_restore(FCr);
    return;
  }
  // The mask spans the whole image and is drawn opaque without antialiasing, so its bytes are 0 or
  // 255 and the 128 threshold splits them cleanly. The mask's own context has no clip, which is
  // why Inside is checked per pixel below.
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, FWidth, FHeight);
  cairo_t* m = cairo_create(mask);
  cairo_set_antialias(m, CAIRO_ANTIALIAS_NONE);
  cairo_set_source_rgba(m, 0, 0, 0, 1);
  path(m);
  cairo_destroy(m);
  cairo_surface_flush(mask);
  // The surface is flushed before the read-modify-write of its words.
  cairo_surface_flush(FSurface);
  const unsigned char* bits = cairo_image_surface_get_data(mask);
  const int stride = cairo_image_surface_get_stride(mask);
  const uint32_t pen = RgbWord(color);
  // Every pixel of the image is visited, so the cost follows the image area whatever the shape.
  // The alpha byte is forced on each mixed pixel.
  for (int y = 0; y < FHeight; ++y)
    for (int x = 0; x < FWidth; ++x)
      if (bits[y * stride + x] >= 128 && Inside(x, y)) {
        uint32_t* px = Pixel(x, y);
        *px = 0xFF000000u | MixPixel(mode, pen, *px);
      }
  cairo_surface_mark_dirty(FSurface);
  cairo_surface_destroy(mask);
}

bool TCairoDevice::SetBrushSource(const TBrushData& brush) {
  // A pattern wins over the style, bsClear answers false so callers skip the fill, and the
  // remaining non-solid styles use a hatch tile.
  if (brush.Pattern) SetTileSource(FCr, PatternTile(*brush.Pattern));
  else if (brush.Style == TBrushStyle::bsClear) return false;
  else if (brush.Style == TBrushStyle::bsSolid) SetSourceColor(FCr, brush.Color);
  else SetTileSource(FCr, HatchTile(brush));
  return true;
}

TTextMetrics TCairoDevice::GetTextMetrics(const TFontSpec& font) { return TPangoText::Instance().Metrics(font); }

int TCairoDevice::TextWidth(const TFontSpec& font, StringView text) { return TPangoText::Instance().Width(font, text); }

void TCairoDevice::TextOut(int x, int y, const TFontSpec& font, const TTextStyle& style, StringView text) {
  TPangoText& pango = TPangoText::Instance();
  // save/restore undo the clip, the translation and the rotation together.
  cairo_save(FCr);
  if (style.Clip) {
    cairo_rectangle(FCr, style.Clip->Left, style.Clip->Top, style.Clip->Width(), style.Clip->Height());
    cairo_clip(FCr);
  }
  // The cell turns around its top-left corner with the font's orientation.
  cairo_translate(FCr, x, y);
  // Orientation is in tenths of a degree, counter-clockwise. It is negated for Cairo's downward y
  // axis, so 900 turns the text to run upward.
  if (font.Orientation % 3600 != 0) cairo_rotate(FCr, -double(font.Orientation) * M_PI / 1800.0);
  if (style.Background != clNone) {
    SetSourceColor(FCr, style.Background);
    // The background box is drawn at the cell origin after the rotation, so it turns with the
    // text.
    cairo_rectangle(FCr, 0, 0, pango.Width(font, text), pango.Metrics(font).Height);
    cairo_fill(FCr);
  }
  SetSourceColor(FCr, style.Color);
  // Text alone is antialiased; cairo_restore brings back CAIRO_ANTIALIAS_NONE.
  cairo_set_antialias(FCr, CAIRO_ANTIALIAS_GRAY);
  pango.Draw(FCr, 0, 0, font, text, style.RightToLeft);
  cairo_restore(FCr);
}

void TCairoDevice::FillRect(const TRect& rect, const TBrushData& brush) {
  cairo_save(FCr);
  if (SetBrushSource(brush)) {
    cairo_rectangle(FCr, rect.Left, rect.Top, rect.Width(), rect.Height());
    cairo_fill(FCr);
  }
  cairo_restore(FCr);
}

// Even-odd filling of the outer and inner rectangles leaves a one-pixel ring. For (0,0,5,5), only
// the border pixels of the 5 x 5 square are filled.
void TCairoDevice::FrameRect(const TRect& rect, const TBrushData& brush) {
  cairo_save(FCr);
  if (SetBrushSource(brush)) {
    cairo_rectangle(FCr, rect.Left, rect.Top, rect.Width(), rect.Height());
    cairo_rectangle(FCr, rect.Left + 1, rect.Top + 1, rect.Width() - 2, rect.Height() - 2);
    cairo_set_fill_rule(FCr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(FCr);
  }
  cairo_restore(FCr);
}

void TCairoDevice::Rectangle(const TRect& rect, const TPenData& pen, const TBrushData& brush) {
  if (IsRectEmpty(rect)) return;
  // Without a pen the filled area is one pixel smaller, as on the platform.
  const TRect fill = pen.Visible() ? rect : TRect{rect.Left, rect.Top, rect.Right - 1, rect.Bottom - 1};
  FillRect(fill, brush);
  if (!pen.Visible()) return;
  // The fill is done on FCr first; the outline goes through Paint so the pen mode applies to it
  // alone.
  Paint(pen.Color, pen.Mode, [&](cairo_t* cr) {
    SetPenStyle(cr, pen);
    RectPath(cr, rect, pen);
    cairo_stroke(cr);
  });
}

void TCairoDevice::RoundRect(const TRect& rect, int cornerWidth, int cornerHeight, const TPenData& pen,
                             const TBrushData& brush) {
  if (IsRectEmpty(rect)) return;
  cairo_save(FCr);
  if (SetBrushSource(brush)) {
    // The corner sizes are diameters and are halved into radii. The outline below is inset by 0.5
    // so it runs through pixel centres.
    RoundRectPath(FCr, rect.Left, rect.Top, rect.Right, rect.Bottom, cornerWidth / 2.0, cornerHeight / 2.0);
    cairo_fill(FCr);
  }
  cairo_restore(FCr);
  if (!pen.Visible()) return;
  Paint(pen.Color, pen.Mode, [&](cairo_t* cr) {
    SetPenStyle(cr, pen);
    RoundRectPath(cr, rect.Left + 0.5, rect.Top + 0.5, rect.Right - 0.5, rect.Bottom - 0.5, cornerWidth / 2.0,
                  cornerHeight / 2.0);
    cairo_stroke(cr);
  });
}

void TCairoDevice::Ellipse(const TRect& rect, const TPenData& pen, const TBrushData& brush) {
  if (IsRectEmpty(rect)) return;
  // Width 10 gives a fill radius of 5 and an outline radius of 4.5, centring the stroke on the
  // outermost pixels.
  const double cx = (rect.Left + rect.Right) / 2.0, cy = (rect.Top + rect.Bottom) / 2.0;
  cairo_save(FCr);
  if (SetBrushSource(brush)) {
    EllipsePath(FCr, cx, cy, rect.Width() / 2.0, rect.Height() / 2.0);
    cairo_fill(FCr);
  }
  cairo_restore(FCr);
  if (!pen.Visible()) return;
  Paint(pen.Color, pen.Mode, [&](cairo_t* cr) {
    SetPenStyle(cr, pen);
    EllipsePath(cr, cx, cy, (rect.Width() - 1) / 2.0, (rect.Height() - 1) / 2.0);
    cairo_stroke(cr);
  });
}

void TCairoDevice::Polygon(std::span<const TPoint> points, const TPenData& pen, const TBrushData& brush) {
  // With fewer than two points nothing is drawn. On an empty path the first line_to acts as a
  // move_to. Even-odd filling leaves self-overlapping parts empty.
  if (points.size() < 2) return;
  auto path = [&](cairo_t* cr) {
    cairo_new_path(cr);
    for (const TPoint& p : points) cairo_line_to(cr, p.X + 0.5, p.Y + 0.5);
    cairo_close_path(cr);
  };
  cairo_save(FCr);
  if (SetBrushSource(brush)) {
    path(FCr);
    cairo_set_fill_rule(FCr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(FCr);
  }
  cairo_restore(FCr);
  if (!pen.Visible()) return;
  Paint(pen.Color, pen.Mode, [&](cairo_t* cr) {
    SetPenStyle(cr, pen);
    path(cr);
    cairo_stroke(cr);
  });
}

void TCairoDevice::Polyline(std::span<const TPoint> points, const TPenData& pen) {
  if (points.size() < 2 || !pen.Visible()) return;
  Paint(pen.Color, pen.Mode, [&](cairo_t* cr) {
    SetPenStyle(cr, pen);
    // Each segment runs from its first pixel up to (not including) its last, through pixel
    // centres, so that joined segments and XOR lines paint every pixel once.
    for (size_t i = 1; i < points.size(); ++i) {
      const double x1 = points[i - 1].X + 0.5, y1 = points[i - 1].Y + 0.5;
      const double x2 = points[i].X + 0.5, y2 = points[i].Y + 0.5;
      const double len = std::hypot(x2 - x1, y2 - y1);
      if (len == 0) continue;
      const double dx = (x2 - x1) / len * 0.5, dy = (y2 - y1) / len * 0.5;
      cairo_move_to(cr, x1 - dx, y1 - dy);
      cairo_line_to(cr, x2 - dx, y2 - dy);
      cairo_stroke(cr);
    }
  });
}

// XOR with 0xFFFFFF inverts the pixels of the frame where x + y is even, so drawing the same
// rectangle twice restores the image. It works on memory directly, so only FClip limits it.
void TCairoDevice::DrawFocusRect(const TRect& rect) {
  cairo_surface_flush(FSurface);
  auto invert = [&](int64_t x, int64_t y) {
    if ((x + y) % 2 == 0 && Inside(int(x), int(y))) *Pixel(int(x), int(y)) ^= 0x00FFFFFFu;
  };
  // Only the part of the frame on the image is walked.
  const int64_t l = rect.Left, t = rect.Top, r = int64_t(rect.Right) - 1, b = int64_t(rect.Bottom) - 1;
  for (int64_t x = std::max<int64_t>(l, 0); x <= std::min<int64_t>(r, FWidth - 1); ++x) {
    invert(x, t);
    // For a frame one row high (b == t) the row is inverted once, not twice, which would cancel.
    if (b > t) invert(x, b);
  }
  // Rows t and b were done above, so the sides run from t + 1 to b - 1.
  for (int64_t y = std::max<int64_t>(t + 1, 0); y <= std::min<int64_t>(b - 1, FHeight - 1); ++y) {
    invert(l, y);
    if (r > l) invert(r, y);
  }
  cairo_surface_mark_dirty(FSurface);
}

void TCairoDevice::DrawBitmap(const TRect& dest, const TBitmap& bitmap, const TRect& source, bool transparent,
                              TColor transparentColor) {
  // An empty destination or source draws nothing.
  if (IsRectEmpty(dest) || IsRectEmpty(source)) return;
  const int w = source.Width(), h = source.Height();
  // An opaque draw reads the bitmap's own rows in place (they are 0x??RRGGBB words, as Cairo's
  // RGB24 takes them): no copy per draw, which is what double-buffered controls do on every paint.
  const uint32_t* rows = bitmap.ScanLine(source.Top) + source.Left;
  // Drawing in place needs an opaque draw, a source inside the bitmap, Cairo's RGB24 stride for
  // the width equal to the packed row, and a bitmap that is not this device's own surface.
  const bool inPlace = !transparent && source.Left >= 0 && source.Right <= bitmap.Width() && source.Bottom <= bitmap.Height() &&
                       cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, bitmap.Width()) == bitmap.Width() * 4 &&
                       static_cast<const void*>(cairo_image_surface_get_data(FSurface)) != static_cast<const void*>(bitmap.ScanLine(0));
  if (inPlace) {
    cairo_surface_t* view = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(rows)), CAIRO_FORMAT_RGB24, w, h, bitmap.Width() * 4);
    cairo_save(FCr);
    cairo_rectangle(FCr, dest.Left, dest.Top, dest.Width(), dest.Height());
    cairo_clip(FCr);
    cairo_translate(FCr, dest.Left, dest.Top);
    // Scaling is set only when the destination size differs from the source.
    if (dest.Width() != w || dest.Height() != h) cairo_scale(FCr, double(dest.Width()) / w, double(dest.Height()) / h);
    cairo_set_source_surface(FCr, view, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(FCr), CAIRO_FILTER_NEAREST);
    cairo_paint(FCr);
    cairo_restore(FCr);
    cairo_surface_destroy(view);  // Cairo is done with the rows: the paint above was synchronous
    return;
  }
  // Otherwise the source is copied into a new image. When transparent, pixels equal to the key
  // colour get alpha 0; all others get an opaque alpha byte.
  cairo_surface_t* image = cairo_image_surface_create(transparent ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, w, h);
  auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(image));
  const int stride = cairo_image_surface_get_stride(image) / 4;
  const uint32_t key = RgbWord(transparentColor);
  for (int y = 0; y < h; ++y) {
    const uint32_t* in = bitmap.ScanLine(source.Top + y) + source.Left;
    for (int x = 0; x < w; ++x) {
      const uint32_t px = in[x] & 0xFFFFFF;
      data[y * stride + x] = transparent && px == key ? 0 : 0xFF000000u | px;
    }
  }
  cairo_surface_mark_dirty(image);
  cairo_save(FCr);
  cairo_rectangle(FCr, dest.Left, dest.Top, dest.Width(), dest.Height());
  cairo_clip(FCr);
  cairo_translate(FCr, dest.Left, dest.Top);
  cairo_scale(FCr, double(dest.Width()) / w, double(dest.Height()) / h);
  cairo_set_source_surface(FCr, image, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(FCr), CAIRO_FILTER_NEAREST);
  cairo_paint(FCr);
  cairo_restore(FCr);
  cairo_surface_destroy(image);
}

// Black mask pixels (RGB 0) become opaque in the A8 mask and everything else transparent. color is
// painted through that mask, scaled from the whole mask onto dest.
void TCairoDevice::DrawMask(const TRect& dest, const TBitmap& mask, TColor color) {
  if (IsRectEmpty(dest) || mask.Empty()) return;
  const int w = mask.Width(), h = mask.Height();
  cairo_surface_t* alpha = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  unsigned char* bits = cairo_image_surface_get_data(alpha);
  const int stride = cairo_image_surface_get_stride(alpha);
  for (int y = 0; y < h; ++y) {
    const uint32_t* in = mask.ScanLine(y);
    for (int x = 0; x < w; ++x) bits[y * stride + x] = (in[x] & 0xFFFFFF) == 0 ? 0xFF : 0;
  }
  cairo_surface_mark_dirty(alpha);
  cairo_save(FCr);
  cairo_rectangle(FCr, dest.Left, dest.Top, dest.Width(), dest.Height());
  cairo_clip(FCr);
  SetSourceColor(FCr, color);
  cairo_translate(FCr, dest.Left, dest.Top);
  cairo_scale(FCr, double(dest.Width()) / w, double(dest.Height()) / h);
  cairo_pattern_t* p = cairo_pattern_create_for_surface(alpha);
  cairo_pattern_set_filter(p, CAIRO_FILTER_NEAREST);
  cairo_mask(FCr, p);
  cairo_pattern_destroy(p);
  cairo_restore(FCr);
  cairo_surface_destroy(alpha);
}

TColor TCairoDevice::GetPixel(int x, int y) {
  // Outside the image the answer is clNone; the clip is not consulted here.
  if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return clNone;
  cairo_surface_flush(FSurface);
  return PixelToColor(*Pixel(x, y));
}

void TCairoDevice::SetPixel(int x, int y, TColor color) {
  // Unlike GetPixel, SetPixel honours the clip. Only the written pixel is marked dirty.
  if (!Inside(x, y)) return;
  cairo_surface_flush(FSurface);
  *Pixel(x, y) = ColorToPixel(ColorToRGB(color));
  cairo_surface_mark_dirty_rectangle(FSurface, x, y, 1, 1);
}

void TCairoDevice::SetClipRect(const TRect* clip) {
  // The clip is kept in FClip for the pixel loops as well as in the context. A negative size
  // clamps to 0, so an inverted rectangle clips everything, and nullptr removes the clip.
  FClipped = clip != nullptr;
  FClip = clip ? *clip : TRect{};
  cairo_reset_clip(FCr);
  if (clip) {
    cairo_rectangle(FCr, clip->Left, clip->Top, std::max(0, clip->Width()), std::max(0, clip->Height()));
    cairo_clip(FCr);
  }
}

std::string TCairoDevice::EncodePng() {
  std::string png;
  // Pending drawing is flushed so the PNG holds it, and a failed encode throws EWriteError.
  cairo_surface_flush(FSurface);
  if (cairo_surface_write_to_png_stream(FSurface, AppendPng, &png) != CAIRO_STATUS_SUCCESS)
    throw EWriteError(u"Image cannot be encoded as PNG");
  return png;
}

// The PNG is built fully in memory before anything is written to the file.
void TCairoDevice::SavePng(const String& fileName) { SaveFileAtomically(fileName, EncodePng()); }

}  // namespace kv
