/*
 * Tests DrawCaptionGlyph and DrawGlyphImage on a recording device, which keeps each text, bitmap,
 * fill and mask call with its position instead of painting. The fixture font gives an advance of 6
 * and a line height of 16. The 16 x 16 glyph has a magenta bottom-left pixel, and the drawings use
 * that colour as transparent. Find returns the nth recorded item of a kind, so each case reads
 * positions straight from the record.
 */
#include "platform/device/RecordingDevice.h"
#include "text/markup/MarkupDraw.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

// 10-point font: advance 6, line height 16. The glyph is 16 x 16, its bottom-left pixel magenta.
struct CaptionFixture : ::testing::Test {
  TRecordingDevice Device;
  TCanvas Canvas{&Device};
  TBitmap Glyph{16, 16};
  CaptionFixture() {
    Canvas.Font().SetSize(10);
    Canvas.Brush().SetStyle(TBrushStyle::bsClear);
    Glyph.SetPixel(0, 15, clFuchsia);
  }
  // nth counts down on every match of the kind; the result is nullptr when fewer such items were
  // recorded.
  const TDrawItem* Find(TDrawKind kind, int nth = 0) const {
    for (const auto& item : Device.Items())
      if (item.Kind == kind && nth-- == 0) return &item;
    return nullptr;
  }
};

}  // namespace

TEST_F(CaptionFixture, CaptionAndGlyphPositions) {
  struct TCase {
    const char* Name;
    TAlignment Alignment;
    String Caption;
    bool WithGlyph;
    uint32_t State;
    int GlyphWidth;
    TPoint CaptionAt;  // X < 0: no caption drawn
    TRect GlyphAt;
  };
  using A = TAlignment;
  // In the 200 x 20 rectangle with the 4 passed as second argument: left puts the glyph at 0 and
  // the caption at 16 + 4 = 20; right puts the glyph at 184 and the 24-pixel caption at 184 - 4 -
  // 24 = 156; centre trims to "Item" and centres 16 + 4 + 24 = 44 pixels from 78. Tops are (20 -
  // 16) / 2 = 2. A scaled glyph is 14 x 14, moving the caption to 18; an 8-wide source is drawn 7
  // wide at 4. Without a glyph, "Item" centres at (200 - 24) / 2 = 88.
  const TCase cases[] = {
      {"left", A::taLeftJustify, u"Item", true, 0, 0, {20, 2}, {0, 2, 16, 18}},
      {"right", A::taRightJustify, u"Item", true, 0, 0, {156, 2}, {184, 2, 200, 18}},
      {"centre trims", A::taCenter, u"  Item ", true, 0, 0, {98, 2}, {78, 2, 94, 18}},
      {"centre without caption", A::taCenter, u" ", true, 0, 0, {-1, 0}, {92, 2, 108, 18}},
      {"scaled glyph", A::taLeftJustify, u"Item", true, cgsScaledGlyph, 0, {18, 2}, {0, 3, 14, 17}},
      {"scaled, narrower source", A::taLeftJustify, u"Item", true, cgsScaledGlyph, 8, {18, 2}, {4, 3, 11, 17}},
      {"no glyph, left", A::taLeftJustify, u"!BItem", false, 0, 0, {0, 2}, {}},
      {"no glyph, centre", A::taCenter, u"Item", false, 0, 0, {88, 2}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Device.Clear();
    DrawCaptionGlyph(Canvas, 4, {0, 0, 200, 20}, c.WithGlyph ? &Glyph : nullptr, c.Caption, c.Alignment, c.State,
                     c.GlyphWidth, 0);
    const TDrawItem* text = Find(TDrawKind::Text);
    // A negative CaptionAt.X means no text call may be recorded.
    if (c.CaptionAt.X < 0) {
      EXPECT_EQ(text, nullptr);
    } else {
      ASSERT_NE(text, nullptr);
      EXPECT_EQ((TPoint{text->X, text->Y}), c.CaptionAt);
    }
    const TDrawItem* glyph = Find(TDrawKind::Bitmap);
    if (!c.WithGlyph) {
      EXPECT_EQ(glyph, nullptr);
      continue;
    }
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->Rect, c.GlyphAt);
    // The glyph is drawn transparent, keyed on its bottom-left colour.
    EXPECT_TRUE(glyph->Transparent);
    EXPECT_EQ(glyph->TransparentColor, clFuchsia);
  }
}

TEST_F(CaptionFixture, GrayedItemsAndWrappedCaptions) {
  Canvas.Font().SetColor(clRed);
  DrawCaptionGlyph(Canvas, 4, {0, 0, 200, 20}, &Glyph, u"Item", TAlignment::taLeftJustify, cgsGrayed, 0, 0);
  // The grayed caption is drawn in clGrayText, while the canvas font keeps red afterwards.
  EXPECT_EQ(Find(TDrawKind::Text)->Color, clGrayText);
  EXPECT_EQ(Canvas.Font().Color(), clRed);
  // A grayed glyph is drawn as a clBtnFace fill, a white mask shifted by one pixel and a gray mask
  // in place, with no bitmap call.
  ASSERT_NE(Find(TDrawKind::FillRect), nullptr);
  EXPECT_EQ(Find(TDrawKind::FillRect)->Color, clBtnFace);
  EXPECT_EQ(Find(TDrawKind::FillRect)->Rect, (TRect{0, 2, 16, 18}));
  EXPECT_EQ(Find(TDrawKind::Mask, 0)->Rect, (TRect{1, 3, 17, 19}));
  EXPECT_EQ(Find(TDrawKind::Mask, 0)->Color, clWhite);
  EXPECT_EQ(Find(TDrawKind::Mask, 1)->Rect, (TRect{0, 2, 16, 18}));
  EXPECT_EQ(Find(TDrawKind::Mask, 1)->Color, clGray);
  EXPECT_EQ(Find(TDrawKind::Bitmap), nullptr);

  // Wrapped: the caption's height centres it; right-aligned it keeps clear of the glyph.
  Device.Clear();
  // "aaa bbb ccc" in width 60 wraps into "aaa bbb " and "ccc"; two lines of 16 take 32 pixels,
  // centred in 40 from y 4.
  DrawCaptionGlyph(Canvas, 4, {0, 0, 60, 40}, nullptr, u"aaa bbb ccc", TAlignment::taLeftJustify, 0, 0, DT_WORDBREAK);
  ASSERT_EQ(Device.Texts().size(), 2u);
  EXPECT_EQ((TPoint{Device.Texts()[0].X, Device.Texts()[0].Y}), (TPoint{0, 4}));
  EXPECT_EQ((TPoint{Device.Texts()[1].X, Device.Texts()[1].Y}), (TPoint{0, 20}));
  Device.Clear();
  // The glyph goes to 80 - 16 = 64 at y (40 - 16) / 2 = 12; text then ends at 64 - 4 = 60, so the
  // 48-pixel first line starts at 12 and the 18-pixel "ccc" at 42.
  DrawCaptionGlyph(Canvas, 4, {0, 0, 80, 40}, &Glyph, u"aaa bbb ccc", TAlignment::taRightJustify, 0, 0, DT_WORDBREAK);
  ASSERT_EQ(Device.Texts().size(), 2u);
  EXPECT_EQ((TPoint{Device.Texts()[0].X, Device.Texts()[0].Y}), (TPoint{12, 4}));
  EXPECT_EQ((TPoint{Device.Texts()[1].X, Device.Texts()[1].Y}), (TPoint{42, 20}));
  EXPECT_EQ(Find(TDrawKind::Bitmap)->Rect, (TRect{64, 12, 80, 28}));
}

TEST_F(CaptionFixture, GlyphImagesByState) {
  TBitmap strip(32, 16);  // two images: red, then blue; bottom-left magenta
  strip.Canvas().Brush().SetColor(clRed);
  strip.Canvas().FillRect({0, 0, 16, 16});
  strip.Canvas().Brush().SetColor(clBlue);
  strip.Canvas().FillRect({16, 0, 32, 16});
  strip.SetPixel(0, 15, clFuchsia);
  // The strip holds two 16-pixel images: enabled draws the first (red), disabled the second
  // (blue), each at the left and centred vertically at 10 + (20 - 16) / 2 = 12.
  for (bool enabled : {true, false}) {
    Device.Clear();
    DrawGlyphImage(Canvas, {10, 10, 60, 30}, strip, enabled);
    const TDrawItem* image = Find(TDrawKind::Bitmap);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Rect, (TRect{10, 12, 26, 28}));
    EXPECT_EQ(image->Image->Width(), 16);
    EXPECT_EQ(image->Image->Pixel(5, 5), enabled ? clRed : clBlue);
    EXPECT_EQ(image->TransparentColor, clFuchsia);
  }
  Device.Clear();
  // A 16-wide bitmap holds one image, so the disabled look is embossed from fills and masks
  // instead of a bitmap.
  DrawGlyphImage(Canvas, {10, 10, 60, 30}, Glyph, false);  // one image: embossed
  EXPECT_EQ(Find(TDrawKind::Bitmap), nullptr);
  EXPECT_EQ(Find(TDrawKind::FillRect)->Rect, (TRect{10, 12, 26, 28}));
  EXPECT_NE(Find(TDrawKind::Mask, 1), nullptr);
}
