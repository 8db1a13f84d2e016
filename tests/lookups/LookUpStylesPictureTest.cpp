// The picture of the display styles in docs/images/lookup-styles.png: one row per style, three items
// with markup captions and glyphs (one from an image list, one of its own, one disabled), drawn by
// the lookup's DrawItem on the Cairo device. The test draws it again and compares with the stored
// picture within a budget of differing pixels; KV_UPDATE_IMAGES=1 rewrites the stored picture.
#include "LookUpFixtures.h"
#include "platform/device/CairoDevice.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "text/markup/MarkupDraw.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace kv::test {
namespace {

const char* const PicturePath = KV_SOURCE_DIR "/docs/images/lookup-styles.png";

// A 16 x 16 glyph on a fuchsia ground (its bottom-left pixel: the transparent colour).
TBitmap Glyph(TColor color, bool round) {
  TBitmap glyph(16, 16);
  TCanvas& c = glyph.Canvas();
  c.Brush().SetColor(clFuchsia);
  c.FillRect(TRect{0, 0, 16, 16});
  c.Brush().SetColor(color);
  c.Pen().SetColor(clBlack);
  if (round)
    c.Ellipse(1, 1, 15, 15);
  else
    c.Rectangle(2, 2, 14, 14);
  return glyph;
}

void DrawStyles(TCanvas& c) {
  TImageListComponent images(nullptr);
  images.Images().AddMasked(Glyph(clLime, true), clFuchsia);
  TLookUp lookUp(nullptr);
  lookUp.SetImages(&images);
  lookUp.AddItem(u"!BTak!b", u"T|YRED", u"", 1)->SetImageIndex(0);
  const TBitmap own = Glyph(clRed, false);
  lookUp.AddItem(u"!C255¤Nie!c, &never", u"N|NRED", u"", 0)->SetGlyph(&own);
  TLookUpItem* off = lookUp.AddItem(u"!ISum!i of x!+2!=", u"ALL", u"", 7);
  const TBitmap blue = Glyph(clBlue, true);
  off->SetGlyph(&blue);
  off->SetEnabled(false);

  c.Font().SetName(u"Tahoma");
  c.Font().SetSize(9);
  c.Brush().SetColor(clWindow);
  c.FillRect(TRect{0, 0, 640, 8 + 11 * 28});
  for (int style = dsCaption; style <= dsIdPicture; ++style) {
    const int y = 8 + style * 28;
    c.Font().SetColor(clGrayText);
    c.Brush().SetStyle(TBrushStyle::bsClear);
    c.TextOut(8, y + 5, EnumInfoOf<TDisplayStyle>().NameOf(style));
    for (int32_t i = 0; i < lookUp.GetCount(); ++i) {
      const TRect cell{136 + i * 168, y, 136 + i * 168 + 160, y + 26};
      c.Brush().SetStyle(TBrushStyle::bsSolid);
      c.Brush().SetColor(clSilver);
      c.FrameRect(cell);
      c.Brush().SetStyle(TBrushStyle::bsClear);
      c.Font().SetColor(clWindowText);
      const uint32_t state = lookUp.GetItem(i)->GetEnabled() ? 0 : cgsDisabled;
      lookUp.DrawItem(nullptr, &c, static_cast<TDisplayStyle>(style), i, 4, InflateRect(cell, -4, -1),
                      TAlignment::taLeftJustify, state, 0);
    }
  }
}

TEST(LookUpStylesPicture, LooksAsStored) {
  TCairoDevice page(640, 8 + 11 * 28);
  TCanvas canvas(&page);
  DrawStyles(canvas);
  if (std::getenv("KV_UPDATE_IMAGES")) {
    std::filesystem::create_directories(std::filesystem::path(PicturePath).parent_path());
    page.SavePng(Utf8ToString(PicturePath));
    GTEST_SKIP() << "rewrote " << PicturePath;
  }
  cairo_surface_t* stored = cairo_image_surface_create_from_png(PicturePath);
  ASSERT_EQ(cairo_surface_status(stored), CAIRO_STATUS_SUCCESS) << PicturePath << " (KV_UPDATE_IMAGES=1 writes it)";
  ASSERT_EQ(cairo_image_surface_get_width(stored), page.Width());
  ASSERT_EQ(cairo_image_surface_get_height(stored), page.Height());
  cairo_surface_flush(stored);
  const auto* data = cairo_image_surface_get_data(stored);
  const int stride = cairo_image_surface_get_stride(stored);
  // Small differences of anti-aliasing are allowed; glyphs or captions moved or missing are not.
  int differing = 0;
  for (int y = 0; y < page.Height(); ++y) {
    const uint32_t* now = page.ScanLine(y);
    const auto* was = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < page.Width(); ++x) {
      int worst = 0;
      for (int shift : {0, 8, 16})
        worst = std::max(worst, std::abs(int((now[x] >> shift) & 0xFF) - int((was[x] >> shift) & 0xFF)));
      if (worst > 64) ++differing;
    }
  }
  cairo_surface_destroy(stored);
  EXPECT_LE(differing, page.Width() * page.Height() / 200) << "pixels that differ from " << PicturePath;
}

// The glyph columns do not depend on fonts: a glyph style puts the image list's green glyph at the
// left of the first cell, a text-only style puts nothing there.
TEST(LookUpStylesPicture, GlyphsStandWhereTheStyleSaysWithoutLookingAtText) {
  TCairoDevice page(640, 8 + 11 * 28);
  TCanvas canvas(&page);
  DrawStyles(canvas);
  auto pixel = [&](int x, int y) { return page.ScanLine(y)[x] & 0xFFFFFF; };
  const int glyphX = 136 + 4 + 8, rowMiddle = 8 + 13;
  EXPECT_EQ(pixel(glyphX, dsCaptionGlyph * 28 + rowMiddle), 0x00FF00u);
  EXPECT_EQ(pixel(glyphX, dsIdGlyph * 28 + rowMiddle), 0x00FF00u);
  EXPECT_EQ(pixel(glyphX, dsIdStr * 28 + rowMiddle) == 0x00FF00u, false);
  EXPECT_EQ(pixel(136 + 168 + 4 + 8, dsGlyph * 28 + rowMiddle), 0xFF0000u);  // the red square of its own
}

}  // namespace
}  // namespace kv::test
