/*
 * Paint device that writes a PDF through Cairo into a TAtomicFile, drawing in device pixels that
 * the page setup's dots per inch scale to points. The constructor opens the surface and starts the
 * first page. NewPage ends one page and starts the next; Finish ends the last page, flushes the
 * document, and either commits the file or throws. Cairo's stream callback reports write failures
 * through a flag that Finish checks. Text goes through TPangoText, and shapes go through fill and
 * stroke helpers that report whether anything is to be drawn.
 */
#include "platform/device/PdfDevice.h"

#include "platform/device/PangoText.h"
#include "platform/graphics/Bitmap.h"
#include "platform/io/AtomicSave.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kv {

// Closure handed to Cairo's stream callback: the file to append to and the device's flag that
// marks a failed write.
struct TPdfWriteTarget {
  TAtomicFile* File;
  bool* Failed;
};

namespace {

void SetColor(cairo_t* cr, TColor color) {
  const TColor c = ColorToRGB(color);
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// An exception must not cross Cairo's C callback, so any write error becomes the flag plus a Cairo
// write-error status.
cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
  auto* target = static_cast<TPdfWriteTarget*>(closure);
  try {
    target->File->Write(data, length);
    return CAIRO_STATUS_SUCCESS;
  } catch (...) {
    *target->Failed = true;
    return CAIRO_STATUS_WRITE_ERROR;
  }
}

}  // namespace

TPdfDevice::TPdfDevice(const String& fileName, const TPdfPageSetup& setup, const String& title) : FSetup(setup) {
  // Clamped to at least 1 so the page size and the per-page scale never divide by zero.
  FSetup.DpiX = std::max(FSetup.DpiX, 1);
  FSetup.DpiY = std::max(FSetup.DpiY, 1);
  FFile = std::make_unique<TAtomicFile>(fileName);
  FTarget = std::make_unique<TPdfWriteTarget>(TPdfWriteTarget{FFile.get(), &FWriteFailed});
  // Page size in points: 4960 pixels wide at 600 dpi is 4960 * 72 / 600 = 595.2 points. Each side
  // passed on is at least one point.
  const double w = FSetup.PhysicalWidth * 72.0 / FSetup.DpiX, h = FSetup.PhysicalHeight * 72.0 / FSetup.DpiY;
  FSurface = cairo_pdf_surface_create_for_stream(WriteToFile, FTarget.get(), std::max(w, 1.0), std::max(h, 1.0));
  if (cairo_surface_status(FSurface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(FSurface);
    FSurface = nullptr;
    throw EFCreateError(u"The PDF document cannot be started: " + fileName);
  }
  if (!title.empty()) cairo_pdf_surface_set_metadata(FSurface, CAIRO_PDF_METADATA_TITLE, StringToUtf8(title).c_str());
  cairo_pdf_surface_set_metadata(FSurface, CAIRO_PDF_METADATA_CREATOR, "KV");
  FCr = cairo_create(FSurface);
  StartPage();
}

TPdfDevice::~TPdfDevice() {
  if (FCr) cairo_destroy(FCr);
  if (FSurface) {
    // An unfinished document still flushes into the temporary, which the file then removes.
    cairo_surface_finish(FSurface);
    cairo_surface_destroy(FSurface);
  }
}

// Resets matrix and clip for each page, scales pixels to points, then shifts by the offset so
// device point (-OffsetX, -OffsetY) lands at the page's top-left; Bounds reports that same
// rectangle.
void TPdfDevice::StartPage() {
  cairo_identity_matrix(FCr);
  cairo_reset_clip(FCr);
  cairo_scale(FCr, 72.0 / FSetup.DpiX, 72.0 / FSetup.DpiY);
  cairo_translate(FCr, FSetup.OffsetX, FSetup.OffsetY);
}

void TPdfDevice::NewPage() {
  cairo_show_page(FCr);
  // Counts only the pages ended by NewPage.
  ++FPages;
  StartPage();
}

// Does nothing once a call has succeeded. It shows the last page and releases context and surface
// before deciding. A failed write or a surface error throws and leaves the file uncommitted.
void TPdfDevice::Finish() {
  if (FFinished) return;
  cairo_show_page(FCr);
  cairo_destroy(FCr);
  FCr = nullptr;
  cairo_surface_finish(FSurface);
  const bool ok = !FWriteFailed && cairo_surface_status(FSurface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(FSurface);
  FSurface = nullptr;
  if (!ok) throw EWriteError(u"The PDF document could not be written: " + FFile->FileName());
  FFile->Commit();
  FFinished = true;
}

TRect TPdfDevice::Bounds() const {
  return {-FSetup.OffsetX, -FSetup.OffsetY, FSetup.PhysicalWidth - FSetup.OffsetX,
          FSetup.PhysicalHeight - FSetup.OffsetY};
}

TTextMetrics TPdfDevice::GetTextMetrics(const TFontSpec& font) { return TPangoText::Instance().Metrics(font); }

int TPdfDevice::TextWidth(const TFontSpec& font, StringView text) { return TPangoText::Instance().Width(font, text); }

void TPdfDevice::TextOut(int x, int y, const TFontSpec& font, const TTextStyle& style, StringView text) {
  // FCr is null after Finish, so drawing calls made after it do nothing.
  if (!FCr) return;
  TPangoText& pango = TPangoText::Instance();
  cairo_save(FCr);
  // The clip is set before the translation and rotation, so it is in unrotated device coordinates.
  if (style.Clip) {
    cairo_rectangle(FCr, style.Clip->Left, style.Clip->Top, style.Clip->Width(), style.Clip->Height());
    cairo_clip(FCr);
  }
  cairo_translate(FCr, x, y);
  // Orientation is in tenths of a degree: 900 rotates by -pi/2 in Cairo's y-down space, so the
  // text runs upward.
  if (font.Orientation % 3600 != 0) cairo_rotate(FCr, -double(font.Orientation) * M_PI / 1800.0);
  if (style.Background != clNone) {
    SetColor(FCr, style.Background);
    // The background cell is the run's width by the face's height, in the rotated frame.
    cairo_rectangle(FCr, 0, 0, pango.Width(font, text), pango.Metrics(font).Height);
    cairo_fill(FCr);
  }
  SetColor(FCr, style.Color);
  pango.Draw(FCr, 0, 0, font, text, style.RightToLeft);
  cairo_restore(FCr);
}

// Sets the brush colour as the source and reports whether there is anything to fill.
bool TPdfDevice::Fill(const TBrushData& brush) {
  if (!brush.Visible()) return false;
  SetColor(FCr, brush.Color);
  return true;
}

bool TPdfDevice::Stroke(const TPenData& pen) {
  // Only copy-mode pens stroke here, so other modes draw no outline; the width is at least one
  // pixel.
  if (!pen.Visible() || pen.Mode != TPenMode::pmCopy) return false;
  SetColor(FCr, pen.Color);
  cairo_set_line_width(FCr, std::max(1, pen.Width));
  return true;
}

void TPdfDevice::FillRect(const TRect& r, const TBrushData& brush) {
  if (!FCr || !Fill(brush)) return;
  cairo_rectangle(FCr, r.Left, r.Top, r.Width(), r.Height());
  cairo_fill(FCr);
}

void TPdfDevice::FrameRect(const TRect& r, const TBrushData& brush) {
  if (!FCr || !Fill(brush)) return;
  cairo_rectangle(FCr, r.Left, r.Top, r.Width(), r.Height());
  // The inner rectangle under the even-odd rule leaves a one-pixel frame: a 10 by 10 rectangle
  // fills 100 - 64 = 36 pixels. The winding rule is then restored for later fills.
  cairo_rectangle(FCr, r.Left + 1, r.Top + 1, r.Width() - 2, r.Height() - 2);
  cairo_set_fill_rule(FCr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(FCr);
  cairo_set_fill_rule(FCr, CAIRO_FILL_RULE_WINDING);
}

void TPdfDevice::Rectangle(const TRect& r, const TPenData& pen, const TBrushData& brush) {
  if (!FCr) return;
  if (Fill(brush)) {
    cairo_rectangle(FCr, r.Left, r.Top, r.Width(), r.Height());
    cairo_fill(FCr);
  }
  if (Stroke(pen)) {
    // The half-pixel inset centres a one-pixel line on the outer pixels: Left 0 and Width 10 give
    // a path from 0.5 to 9.5, covering pixels 0 to 9.
    cairo_rectangle(FCr, r.Left + 0.5, r.Top + 0.5, r.Width() - 1, r.Height() - 1);
    cairo_stroke(FCr);
  }
}

// Corner sizes are not used; the shape is drawn as a plain rectangle.
void TPdfDevice::RoundRect(const TRect& r, int, int, const TPenData& pen, const TBrushData& brush) {
  Rectangle(r, pen, brush);
}

void TPdfDevice::Ellipse(const TRect& r, const TPenData& pen, const TBrushData& brush) {
  if (!FCr || r.Width() <= 0 || r.Height() <= 0) return;
  // A unit circle scaled to the rectangle. The scale is undone before fill or stroke, so the pen
  // width stays even all round.
  auto path = [&] {
    cairo_save(FCr);
    cairo_translate(FCr, (r.Left + r.Right) / 2.0, (r.Top + r.Bottom) / 2.0);
    cairo_scale(FCr, r.Width() / 2.0, r.Height() / 2.0);
    // The new sub-path keeps a line from the current point from joining the arc's start.
    cairo_new_sub_path(FCr);
    cairo_arc(FCr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(FCr);
  };
  if (Fill(brush)) {
    path();
    cairo_fill(FCr);
  }
  if (Stroke(pen)) {
    path();
    cairo_stroke(FCr);
  }
}

void TPdfDevice::Polygon(std::span<const TPoint> points, const TPenData& pen, const TBrushData& brush) {
  if (!FCr || points.empty()) return;
  auto path = [&] {
    // The half-pixel offset puts each vertex at the centre of its pixel.
    cairo_move_to(FCr, points[0].X + 0.5, points[0].Y + 0.5);
    for (const TPoint& p : points.subspan(1)) cairo_line_to(FCr, p.X + 0.5, p.Y + 0.5);
    cairo_close_path(FCr);
  };
  if (Fill(brush)) {
    path();
    cairo_fill(FCr);
  }
  if (Stroke(pen)) {
    path();
    cairo_stroke(FCr);
  }
}

void TPdfDevice::Polyline(std::span<const TPoint> points, const TPenData& pen) {
  // Fewer than two points, or a pen that does not stroke, draws nothing.
  if (!FCr || points.size() < 2 || !Stroke(pen)) return;
  cairo_move_to(FCr, points[0].X + 0.5, points[0].Y + 0.5);
  for (const TPoint& p : points.subspan(1)) cairo_line_to(FCr, p.X + 0.5, p.Y + 0.5);
  cairo_stroke(FCr);
}

void TPdfDevice::DrawBitmap(const TRect& dest, const TBitmap& bitmap, const TRect& source, bool transparent,
                            TColor transparentColor) {
  if (!FCr || bitmap.Empty() || source.Width() <= 0 || source.Height() <= 0) return;
  // A copy of the bitmap with an alpha channel: the transparent colour's pixels become clear.
  const int w = bitmap.Width(), h = bitmap.Height();
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(image));
  const int stride = cairo_image_surface_get_stride(image) / 4;
  // Only the low 24 bits are compared, so the top byte of the bitmap's words is ignored.
  const uint32_t clear = ColorToPixel(ColorToRGB(transparentColor)) & 0xFFFFFF;
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = bitmap.ScanLine(y);
    for (int x = 0; x < w; ++x) {
      const uint32_t px = row[x] & 0xFFFFFF;
      // Transparent pixels become all zero, which is clear in Cairo's premultiplied format; every
      // other pixel is fully opaque.
      data[y * stride + x] = transparent && px == clear ? 0 : 0xFF000000u | px;
    }
  }
  cairo_surface_mark_dirty(image);
  cairo_save(FCr);
  // Clipping to dest keeps source pixels outside the source rectangle from showing.
  cairo_rectangle(FCr, dest.Left, dest.Top, dest.Width(), dest.Height());
  cairo_clip(FCr);
  cairo_translate(FCr, dest.Left, dest.Top);
  cairo_scale(FCr, double(dest.Width()) / source.Width(), double(dest.Height()) / source.Height());
  cairo_set_source_surface(FCr, image, -source.Left, -source.Top);
  // Nearest filtering keeps stretched pixels square instead of blending them.
  cairo_pattern_set_filter(cairo_get_source(FCr), CAIRO_FILTER_NEAREST);
  cairo_paint(FCr);
  cairo_restore(FCr);
  cairo_surface_destroy(image);
}

void TPdfDevice::DrawMask(const TRect& dest, const TBitmap& mask, TColor color) {
  if (!FCr || mask.Empty()) return;
  const int w = mask.Width(), h = mask.Height();
  cairo_surface_t* alpha = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  unsigned char* data = cairo_image_surface_get_data(alpha);
  const int stride = cairo_image_surface_get_stride(alpha);
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = mask.ScanLine(y);
    // Mask pixels whose low 24 bits are zero become opaque and paint in the colour; all others
    // stay clear.
    for (int x = 0; x < w; ++x) data[y * stride + x] = (row[x] & 0xFFFFFF) == 0 ? 255 : 0;
  }
  cairo_surface_mark_dirty(alpha);
  cairo_save(FCr);
  cairo_translate(FCr, dest.Left, dest.Top);
  // Stretches the whole mask over dest.
  cairo_scale(FCr, double(dest.Width()) / w, double(dest.Height()) / h);
  SetColor(FCr, color);
  cairo_mask_surface(FCr, alpha, 0, 0);
  cairo_restore(FCr);
  cairo_surface_destroy(alpha);
}

void TPdfDevice::SetPixel(int x, int y, TColor color) {
  if (!FCr) return;
  SetColor(FCr, color);
  // Fills exactly one device pixel.
  cairo_rectangle(FCr, x, y, 1, 1);
  cairo_fill(FCr);
}

void TPdfDevice::SetClipRect(const TRect* clip) {
  if (!FCr) return;
  // The old clip is always dropped; a null clip leaves drawing unclipped. A new clip is set in the
  // page's current transform.
  cairo_reset_clip(FCr);
  if (clip) {
    cairo_rectangle(FCr, clip->Left, clip->Top, clip->Width(), clip->Height());
    cairo_clip(FCr);
  }
}

}  // namespace kv
