// The picture of the display styles in docs/images/lookup-styles.png: one row per style, three items
// with markup captions and glyphs (one from an image list, one of its own, one disabled), drawn by
// the lookup's DrawItem on the Cairo device. The test draws it again and compares with the stored
// picture within a budget of differing pixels; KV_UPDATE_IMAGES=1 rewrites the stored picture.
#include "LookUpFixtures.h"
#include "platform/device/CairoDevice.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "text/markup/MarkupDraw.h"

#include "support/PictureCompare.h"

#include <gtest/gtest.h>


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
  ExpectLooksAsStored(page, PicturePath);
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
