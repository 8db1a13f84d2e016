// A paint device that writes pages of a PDF document with Cairo: shapes and text as vectors
// (text through Pango, so it measures as the Cairo image device does), bitmaps as images.
// Coordinates are the printer's dots; the device maps them to the page at its resolution, with
// (0, 0) at the physical offset of the printable area.
//
// What only a screen does is left out: pixels cannot be read (GetPixel answers clNone), the focus
// frame and mixing pen modes draw nothing, hatched brushes fill solid.
#pragma once

#include "platform/graphics/PaintDevice.h"

#include <memory>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace kv {

class TAtomicFile;
struct TPdfWriteTarget;

// The geometry of a PDF page in dots.
struct TPdfPageSetup {
  int PhysicalWidth = 0;   // the whole paper
  int PhysicalHeight = 0;
  int DpiX = 300;
  int DpiY = 300;
  int OffsetX = 0;         // where the device's (0, 0) lies on the paper
  int OffsetY = 0;
};

class TPdfDevice : public TPaintDevice {
 public:
  // Starts the document (its first page) in a temporary file beside fileName; nothing replaces
  // fileName before Finish. Raises EFCreateError when the file cannot be made.
  TPdfDevice(const String& fileName, const TPdfPageSetup& setup, const String& title);
  // Without Finish the temporary is removed and fileName is left as it was.
  ~TPdfDevice() override;
  TPdfDevice(const TPdfDevice&) = delete;
  TPdfDevice& operator=(const TPdfDevice&) = delete;

  // Ends the current page and starts the next.
  void NewPage();
  // Ends the last page and puts the document in place of fileName; raises EWriteError when the
  // document could not be written.
  void Finish();
  int PageCount() const { return FPages; }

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
  void DrawFocusRect(const TRect&) override {}
  void DrawBitmap(const TRect& dest, const TBitmap& bitmap, const TRect& source, bool transparent,
                  TColor transparentColor) override;
  void DrawMask(const TRect& dest, const TBitmap& mask, TColor color) override;
  TColor GetPixel(int, int) override { return clNone; }
  void SetPixel(int x, int y, TColor color) override;
  void SetClipRect(const TRect* clip) override;
  TRect Bounds() const override;

 private:
  void StartPage();
  bool Fill(const TBrushData& brush);
  bool Stroke(const TPenData& pen);

  TPdfPageSetup FSetup;
  std::unique_ptr<TAtomicFile> FFile;
  std::unique_ptr<TPdfWriteTarget> FTarget;  // what the surface writes through
  cairo_surface_t* FSurface = nullptr;
  cairo_t* FCr = nullptr;
  int FPages = 1;
  bool FWriteFailed = false;
  bool FFinished = false;
};

}  // namespace kv
