// Pictures of a pop-up lookup list with glyphs, a hot cell and a disabled cell, flat and raised,
// drawn with Cairo and compared with tests/fixtures/lookups/ within a tolerance (KV_UPDATE_IMAGES=1
// writes them anew: look at them before keeping them). Colours that do not depend on fonts are
// asserted exactly.
#include "PopupFixture.h"
#include "platform/device/CairoDevice.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "support/PictureCompare.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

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

void Render(TLookUpListStyle style, const char* path, TColor hotBrush, TColor ground) {
  TPopupFixture f;
  const TBitmap green = Glyph(clLime, true), red = Glyph(clRed, false), blue = Glyph(clBlue, true);
  f.lookUp->AddItem(u"!BTak!b", u"T", u"", 1)->SetGlyph(&green);
  f.lookUp->AddItem(u"Nie, &never", u"N", u"", 0)->SetGlyph(&red);
  TLookUpItem* off = f.lookUp->AddItem(u"!ISum!i of all", u"ALL", u"", 7);
  off->SetGlyph(&blue);
  off->SetEnabled(false);
  f.lookUp->AddItem(u"Plain", u"P", u"", 3);

  auto* list = new TLookUpList(nullptr);
  list->SetStyle(style);
  list->SetDisplayStyle(dsCaptionGlyph);
  list->Font().SetName(u"Tahoma");
  list->Font().SetSize(9);
  list->SetColumns(2);
  list->OnSetText = f.callback;
  list->SetLookUp(f.lookUp.get());
  list->Popup();
  list->SetHotCell(1);

  TCairoDevice page(list->Width(), list->Height());
  TCanvas canvas(&page);
  list->PaintWindowTree(canvas, Rect(0, 0, list->Width(), list->Height()));
  ExpectLooksAsStored(page, path);

  // The hot cell's ground and an empty part of an unselected cell, away from text and glyphs.
  const TPoint origin = list->ClientInWindow().TopLeft();
  const TRect hot = OffsetRect(list->CellRect(1), origin.X, origin.Y);
  const TRect plain = OffsetRect(list->CellRect(3), origin.X, origin.Y);
  EXPECT_EQ(page.GetPixel(hot.Right - 2, hot.Top + 1), ColorToRGB(hotBrush));
  EXPECT_EQ(page.GetPixel(plain.Right - 2, plain.Top + 1), ColorToRGB(ground));
}

TEST(LookUpListPicture, FlatListWithGlyphsAHotAndADisabledCell) {
  Render(lsFlat, KV_TEST_DATA_DIR "/lookups/popup-flat.png", clHighlight, clWindow);
}

TEST(LookUpListPicture, RaisedListWithGlyphsAHotAndADisabledCell) {
  Render(lsStandsrd, KV_TEST_DATA_DIR "/lookups/popup-raised.png", clHighlight, clBtnFace);
}

}  // namespace
}  // namespace kv::test
