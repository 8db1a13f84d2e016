// Picture widths, item heights, measuring and drawing of lookup items.
#include "LookUpFixtures.h"
#include "platform/device/RecordingDevice.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// Each row gives a display style, an image list width (or none) and the PictureWidth property, and
// expects the width GetPictureWidth answers. Glyph styles take the list's width, or 16 without a
// list. Picture styles answer 30 even with a 40-wide list. Text-only styles answer 0 even with a
// list. A nonzero PictureWidth wins in any style, as the rows giving 25 and 9 show.
TEST(LookUpMeasures, PictureWidthByDisplayStyleAndImageList) {
  const struct {
    TDisplayStyle Style;
    int ImagesWidth;  // 0: no image list
    int PictureWidth;
    int Expected;
  } cases[] = {
      {dsCaptionGlyph, 20, 0, 20}, {dsCaptionGlyph, 0, 0, 16}, {dsPicture, 0, 0, 30},  {dsCaption, 0, 0, 0},
      {dsCaption, 20, 0, 0},       {dsGlyph, 12, 0, 12},       {dsIdGlyph, 0, 0, 16},  {dsIdStrPicture, 40, 0, 30},
      {dsIdStr, 0, 0, 0},          {dsCaption, 0, 25, 25},     {dsGlyph, 20, 9, 9},
  };
  for (const auto& c : cases) {
    // A fresh lookup and image list per row, so one row's style or list cannot carry into the
    // next.
    TLookUp lookUp(nullptr);
    TImageListComponent images(nullptr);
    // A zero ImagesWidth leaves the lookup without any image list, which is what the 16 and 30
    // defaults depend on.
    if (c.ImagesWidth) {
      images.SetWidth(c.ImagesWidth);
      lookUp.SetImages(&images);
    }
    lookUp.SetDisplayStyle(c.Style);
    lookUp.PictureWidth = c.PictureWidth;
    EXPECT_EQ(lookUp.GetPictureWidth(), c.Expected) << "style " << c.Style << " images " << c.ImagesWidth;
  }
}

// Without a source the sub-lookup uses the base rule, 16 for dsCaptionGlyph. Once a source is set,
// the source's PictureWidth is taken even at 0, and only the sub's own nonzero PictureWidth
// overrides it.
TEST(LookUpMeasures, ASubLookUpTakesItsSourcesPictureWidthEvenWhenZero) {
  TLookUp source(nullptr);
  TSubLookUp sub(nullptr);
  sub.SetDisplayStyle(dsCaptionGlyph);
  EXPECT_EQ(sub.GetPictureWidth(), 16);  // no source: the base rule
  sub.SetLookUp(&source);
  EXPECT_EQ(sub.GetPictureWidth(), 0);
  source.PictureWidth = 22;
  EXPECT_EQ(sub.GetPictureWidth(), 22);
  sub.PictureWidth = 5;
  EXPECT_EQ(sub.GetPictureWidth(), 5);
  // The source's 40 reaches the sub only after the sub's own ItemHeight is made negative on the
  // next lines.
  source.ItemHeight = 40;
  EXPECT_NE(sub.GetItemHeight(), 40);  // only a negative ItemHeight defers to the source
  sub.ItemHeight = -1;
  EXPECT_EQ(sub.GetItemHeight(), 40);
}

// dsCaption gives a font-derived height, checked only to lie strictly between 0 and 24. dsGlyph
// gives 16 without a list and the list's 24 with one. dsIdPicture gives 30 although the list is 24
// high. A set ItemHeight of 12 overrides all of them.
TEST(LookUpMeasures, ItemHeightByDisplayStyle) {
  TLookUp lookUp(nullptr);
  TImageListComponent images(nullptr);
  images.SetHeight(24);
  lookUp.SetDisplayStyle(dsCaption);
  const int32_t textHeight = lookUp.GetItemHeight();
  EXPECT_GT(textHeight, 0);
  EXPECT_LT(textHeight, 24);
  lookUp.SetDisplayStyle(dsGlyph);
  EXPECT_EQ(lookUp.GetItemHeight(), 16);
  lookUp.SetImages(&images);
  EXPECT_EQ(lookUp.GetItemHeight(), 24);
  lookUp.SetDisplayStyle(dsIdPicture);
  EXPECT_EQ(lookUp.GetItemHeight(), 30);
  lookUp.ItemHeight = 12;
  EXPECT_EQ(lookUp.GetItemHeight(), 12);
}

// One item with bold markup on its caption, IdStr "S", Id 7 and a 32 by 16 glyph strip. The
// measuring and drawing tests below read its sizes.
std::unique_ptr<TLookUp> GlyphLookUp() {
  auto lookUp = std::make_unique<TLookUp>(nullptr);
  TLookUpItem* item = lookUp->AddItem(u"!BSeven!b", u"S", u"", 7);
  TBitmap strip(32, 16);  // two images: enabled and disabled
  item->SetGlyph(&strip);
  return lookUp;
}

TEST(LookUpMeasures, MeasureItemByStyle) {
  auto lookUp = GlyphLookUp();
  TRecordingDevice device;
  TCanvas canvas(&device);
  canvas.Font().SetSize(8);  // advance 5, bold 6, height 13
  const struct {
    TDisplayStyle Style;
    int TextWidth, ItemHeight, PictureWidth;
  } cases[] = {
      {dsCaption, 30, 13, 0},
      {dsGlyph, 0, 16, 32},
      {dsCaptionGlyph, 30, 16, 32},
      {dsId, 0, 0, 0},
  };
  // TextWidth 30 is the five letters of "Seven" at the bold advance of 6, the !B markup making
  // them bold and adding no width. The glyph styles report the strip's full 32 as picture width
  // and 16 as height. The dsId row expects all three measures to stay 0.
  for (const auto& c : cases) {
    int32_t w = 0, h = 0, pw = 0;
    lookUp->MeasureItem(nullptr, &canvas, c.Style, 0, w, h, pw);
    EXPECT_EQ(w, c.TextWidth) << c.Style;
    EXPECT_EQ(h, c.ItemHeight) << c.Style;
    EXPECT_EQ(pw, c.PictureWidth) << c.Style;
  }
  EXPECT_EQ(lookUp->DisplayStyle(), dsCaptionGlyph);  // put back after measuring

  // Measures given by the caller and the properties win over the item's.
  int32_t w = 100, h = 5, pw = 3;
  lookUp->ItemHeight = 20;
  lookUp->MeasureItem(nullptr, &canvas, dsCaptionGlyph, 0, w, h, pw);
  EXPECT_EQ(w, 100);
  EXPECT_EQ(h, 5);
  EXPECT_EQ(pw, 3);
  h = 0;
  lookUp->MeasureItem(nullptr, &canvas, dsCaptionGlyph, 0, w, h, pw);
  EXPECT_EQ(h, 20);

  // The handler runs after the default measuring, for an invalid index too.
  std::vector<int32_t> seen;
  // Index 5 does not exist in this one-item lookup, yet the handler is still called, and its 99 is
  // what the caller gets back.
  lookUp->OnMeasureItem = [&](TComponent*, TCanvas*, TDisplayStyle, int32_t index, int32_t&, int32_t& itemHeight,
                              int32_t&) {
    seen.push_back(index);
    itemHeight = 99;
  };
  h = 0;
  lookUp->MeasureItem(nullptr, &canvas, dsCaption, 5, w, h, pw);
  EXPECT_EQ(seen, std::vector<int32_t>{5});
  EXPECT_EQ(h, 99);
}

// What DrawItem drew: the text runs and the destination of the glyph.
struct TDrawn {
  String Text;
  TRect Glyph;
  bool HasGlyph = false;
};

// Draws item 0 into a 200 by 20 rectangle on a recording device. It collects every text run and
// the rectangle of the last bitmap drawn. A pictureWidth of 0 leaves the width to the lookup.
TDrawn Draw(TCustomLookUp& lookUp, TDisplayStyle style, int32_t pictureWidth = 0) {
  TRecordingDevice device(200, 40);
  TCanvas canvas(&device);
  lookUp.DrawItem(nullptr, &canvas, style, 0, 2, TRect{0, 0, 200, 20}, TAlignment::taLeftJustify, 0, pictureWidth);
  TDrawn drawn;
  drawn.Text = device.AllText();
  for (const TDrawItem& item : device.Items())
    if (item.Kind == TDrawKind::Bitmap) drawn.Glyph = item.Rect, drawn.HasGlyph = true;
  return drawn;
}

// Rows give the text drawn, with markup removed, and the width of the drawn glyph. The glyph
// styles and dsPicture draw 16 wide. The caption, IdStr and Id picture styles draw the whole
// 32-wide strip.
TEST(LookUpDrawing, EachStyleDrawsItsTextAndGlyph) {
  auto lookUp = GlyphLookUp();
  const struct {
    TDisplayStyle Style;
    const char16_t* Text;
    bool Glyph;
    int GlyphWidth;
  } cases[] = {
      {dsCaption, u"Seven", false, 0},     {dsGlyph, u"", true, 16},          {dsCaptionGlyph, u"Seven", true, 16},
      {dsIdStr, u"S", false, 0},           {dsIdStrGlyph, u"S", true, 16},    {dsId, u"7", false, 0},
      {dsIdGlyph, u"7", true, 16},         {dsPicture, u"", true, 16},        {dsCaptionPicture, u"Seven", true, 32},
      {dsIdStrPicture, u"S", true, 32},    {dsIdPicture, u"7", true, 32},
  };
  for (const auto& c : cases) {
    const TDrawn drawn = Draw(*lookUp, c.Style);
    EXPECT_EQ(drawn.Text, c.Text) << c.Style;
    EXPECT_EQ(drawn.HasGlyph, c.Glyph) << c.Style;
    if (c.Glyph) {
      EXPECT_EQ(drawn.Glyph.Width(), c.GlyphWidth) << c.Style;
    }
  }
  // The picture width handed in wins over the lookup's.
  EXPECT_EQ(Draw(*lookUp, dsIdGlyph, 24).Glyph.Width(), 24);
  // The glyph lands in the same rectangle whether the text beside it is the Id or the caption.
  EXPECT_EQ(Draw(*lookUp, dsIdGlyph).Glyph, Draw(*lookUp, dsCaptionGlyph).Glyph);
}

// An Id of UNDEFINED_INT produces no text under dsId rather than a number.
TEST(LookUpDrawing, AnItemWithoutIdDrawsNoIdText) {
  TLookUp lookUp(nullptr);
  lookUp.AddItem(u"None", u"", u"", UNDEFINED_INT);
  EXPECT_EQ(Draw(lookUp, dsId).Text, u"");
}

// With OnDrawItem set, the device records neither text nor bitmap, so the handler replaces the
// default drawing instead of adding to it.
TEST(LookUpDrawing, OnDrawItemReplacesTheDefaultDrawing) {
  auto lookUp = GlyphLookUp();
  int calls = 0;
  lookUp->OnDrawItem = [&](TComponent*, TCanvas*, TDisplayStyle, int32_t, int32_t, const TRect&, TAlignment, uint32_t,
                           int32_t) { ++calls; };
  const TDrawn drawn = Draw(*lookUp, dsCaptionGlyph);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(drawn.Text, u"");
  EXPECT_FALSE(drawn.HasGlyph);
}

// An image-list glyph comes back as a bitmap of the list's width, with the list image's pixels.
// Its id is ImageGlyphKey of the list and index. An index beyond the list gives no glyph and id
// -1.
TEST(LookUpGlyphs, ImageListGlyphsGoThroughTheSharedBitmap) {
  TLookUp lookUp(nullptr);
  TImageListComponent images(nullptr);
  images.SetWidth(20);
  TBitmap red(20, 16);
  red.Canvas().Brush().SetColor(clRed);
  red.Canvas().FillRect(TRect{0, 0, 20, 16});
  images.Images().Add(red);
  lookUp.SetImages(&images);
  TLookUpItem* item = lookUp.AddItem(u"Red", u"", u"", 1);
  item->SetImageIndex(0);
  TBitmap* glyph = item->GetLookUpGlyph();
  ASSERT_NE(glyph, nullptr);
  EXPECT_EQ(glyph->Width(), 20);
  EXPECT_EQ(glyph->Pixel(3, 3), clRed);
  EXPECT_EQ(item->GetGlyphId(), ImageGlyphKey(images, 0));
  item->SetImageIndex(1);  // not in the list
  EXPECT_EQ(item->GetLookUpGlyph(), nullptr);
  EXPECT_EQ(item->GetGlyphId(), -1);
}

// GetLookUpGlyph calls the handler with onlyId false and GetGlyphId with true, hence the recorded
// false, true, false, true. The handler always receives a null glyph and id -1. While
// useDefaultProc stays false, its null glyph and id 42 are answered. Once it is true, the item's
// own glyph and that glyph's address are answered.
TEST(LookUpGlyphs, OnGetGlyphTakesOverUnlessItAsksForTheDefault) {
  auto lookUp = GlyphLookUp();
  TLookUpItem* item = static_cast<TLookUpItem*>(lookUp->GetItem(0));
  bool useDefault = false;
  std::vector<bool> onlyIds;
  lookUp->OnGetGlyph = [&](TCustomLookUp* sender, bool onlyId, TCustomLookUpItem* asked, TBitmap* glyph, int64_t& id,
                           bool& useDefaultProc) {
    EXPECT_EQ(sender, lookUp.get());
    EXPECT_EQ(asked, item);
    EXPECT_EQ(glyph, nullptr);
    EXPECT_EQ(id, -1);
    onlyIds.push_back(onlyId);
    id = 42;
    useDefaultProc = useDefault;
  };
  EXPECT_EQ(item->GetLookUpGlyph(), nullptr);
  EXPECT_EQ(item->GetGlyphId(), 42);
  useDefault = true;
  EXPECT_EQ(item->GetLookUpGlyph(), item->OwnGlyph());
  EXPECT_EQ(item->GetGlyphId(), reinterpret_cast<intptr_t>(item->OwnGlyph()));
  EXPECT_EQ(onlyIds, (std::vector<bool>{false, true, false, true}));
}

// With no cached picture, GetPicture falls back to the item's glyph. A set CachedPicture wins, and
// its address is the picture id. OnGetPicture's null and 5 are answered once the cache has been
// cleared by SetIdStr.
TEST(LookUpGlyphs, PicturesComeFromTheCacheOrTheGlyph) {
  auto lookUp = GlyphLookUp();
  TLookUpItem* item = static_cast<TLookUpItem*>(lookUp->GetItem(0));
  EXPECT_EQ(item->GetPicture(), item->OwnGlyph());
  TBitmap picture(4, 4);
  item->CachedPicture = &picture;
  EXPECT_EQ(item->GetPicture(), &picture);
  EXPECT_EQ(item->GetPictureId(), reinterpret_cast<intptr_t>(&picture));
  item->SetIdStr(u"Other");  // a new IdStr forgets the cached picture
  EXPECT_EQ(item->CachedPicture, nullptr);
  lookUp->OnGetPicture = [](TCustomLookUp*, bool, TCustomLookUpItem*, TObject*& p, int64_t& id, bool&) {
    p = nullptr;
    id = 5;
  };
  EXPECT_EQ(item->GetPicture(), nullptr);
  EXPECT_EQ(item->GetPictureId(), 5);
}

}  // namespace
}  // namespace kv::test
