// Pictures of the edits, drawn with Cairo and compared with tests/fixtures/controls/ within a
// tolerance (KV_UPDATE_IMAGES=1 writes them anew; look at them before keeping them): every button
// style in its states, a spin edit, and edits without the focus showing a lookup item's caption and
// glyph. The spin triangles' geometry, which no font moves, is asserted exactly.
#include "EditTestSupport.h"
#include "platform/device/CairoDevice.h"
#include "platform/graphics/Bitmap.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/Pages.h"
#include "support/PictureCompare.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

const std::string kFixtures = KV_TEST_DATA_DIR "/controls/";

void Render(TWinControl& form, TCairoDevice& device) {
  TCanvas canvas(&device);
  form.PaintWindowTree(canvas, {0, 0, form.Width(), form.Height()});
}

// A 16 x 16 glyph on a fuchsia ground (its bottom-left pixel: the transparent colour).
TBitmap Glyph(TColor color) {
  TBitmap glyph(16, 16);
  TCanvas& c = glyph.Canvas();
  c.Brush().SetColor(clFuchsia);
  c.FillRect(TRect{0, 0, 16, 16});
  c.Brush().SetColor(color);
  c.Pen().SetColor(clBlack);
  c.Ellipse(1, 1, 15, 15);
  return glyph;
}

TEST(EditPictures, ButtonStylesInTheirStates) {
  TEditFormFixture f;
  f.form->SetBounds(0, 0, 450, 250);
  f.form->SetColor(clBtnFace);
  const TBtnStyleAll styles[] = {btnsSpin, btnsDots, btnsArrowDown, btnsArrowUp, btnsArrowRight, BtnsArrowLeft};
  int y = 8;
  for (TBtnStyleAll style : styles) {
    auto* label = f.Add<TLabel>(8, y + 4, 115, 16);
    label->SetAutoSize(false);
    label->SetCaption(EnumInfoOf<TBtnStyleAll>().NameOf(style));
    auto* normal = f.Add<TKVEdit>(130, y, 100, 24);
    normal->SetButtonStyle(style);
    normal->SetText(u"Текст");
    auto* flat = f.Add<TKVEdit>(235, y, 100, 24);
    flat->SetButtonStyle(style);
    flat->SetBorderStyle(bsNone);
    flat->SetText(u"flat");
    auto* off = f.Add<TKVEdit>(340, y, 100, 24);
    off->SetButtonStyle(style);
    off->SetText(u"disabled");
    off->SetEnabled(false);
    y += 36;
  }
  TCairoDevice page(f.form->Width(), f.form->Height(), clWhite);
  f.ui.ProcessMessages();
  Render(*f.form, page);
  ExpectLooksAsStored(page, (kFixtures + "edit-buttons.png").c_str());
}

TEST(EditPictures, SpinEditWithItsLowerHalfHeld) {
  TEditFormFixture f;
  f.form->SetBounds(0, 0, 200, 80);
  f.form->SetColor(clBtnFace);
  auto* edit = f.Add<TKVNumEdit>(10, 10, 120, 24);
  edit->Decimals = 2;
  edit->SetValue(12.5);
  auto* big = f.Add<TKVNumEdit>(10, 42, 120, 32);
  big->SetValue(3);
  f.ui.Press(*edit, TEditFormFixture::ButtonPoint(*edit, false));
  TCairoDevice page(f.form->Width(), f.form->Height(), clWhite);
  f.ui.ProcessMessages();
  Render(*f.form, page);
  ExpectLooksAsStored(page, (kFixtures + "edit-spin.png").c_str());
  f.ui.Release(*edit, TEditFormFixture::ButtonPoint(*edit, false));
}

TEST(EditPictures, SpinTrianglesSitInTheirHalves) {
  // A 16 x 10 upper half: s = min(round(3.2), round(4)) = 3, base 6 wide from x = 5, round(3.5) = 4
  // pixels above the bottom (one more while pressed), apex 3 pixels above it.
  TPoint p[3];
  SpinTriangle({0, 0, 16, 10}, true, false, p);
  EXPECT_EQ(p[0], (TPoint{5, 6}));
  EXPECT_EQ(p[1], (TPoint{11, 6}));
  EXPECT_EQ(p[2], (TPoint{8, 3}));
  SpinTriangle({0, 10, 16, 20}, false, true, p);
  EXPECT_EQ(p[0], (TPoint{5, 14}));
  EXPECT_EQ(p[2], (TPoint{8, 17}));
  // The button sits inside the border, as wide as a scroll bar's thumb.
  EXPECT_EQ(EditButtonRect(120, 24, true), (TRect{102, 2, 118, 22}));
  EXPECT_EQ(EditButtonRect(120, 24, false), (TRect{104, 0, 120, 24}));
}

TEST(EditPictures, UnfocusedEditShowsCaptionAndGlyph) {
  TEditFormFixture f;
  f.form->SetBounds(0, 0, 300, 140);
  f.form->SetColor(clBtnFace);
  auto lookUp = MakeColourLookUp();
  const TBitmap red = Glyph(clRed), green = Glyph(clLime);
  lookUp->GetItem(0)->SetGlyph(&red);
  lookUp->GetItem(1)->SetGlyph(&green);
  struct TRow {
    TDisplayStyle Style;
    TAlignment Alignment;
    const char16_t* Text;
  } rows[] = {
      {dsCaptionGlyph, TAlignment::taLeftJustify, u"Red"},
      {dsGlyph, TAlignment::taLeftJustify, u"Green"},
      {dsCaption, TAlignment::taRightJustify, u"!BGreen!b"},
      {dsCaptionGlyph, TAlignment::taCenter, u"Green"},
  };
  int y = 6;
  for (const TRow& r : rows) {
    auto* edit = f.Add<TKVEdit>(10, y, 200, 26);
    edit->SetLookUp(lookUp.get());
    edit->SetDisplayStyle(r.Style);
    edit->SetAlignment(r.Alignment);
    edit->SetText(r.Text);
    y += 32;
  }
  // The focused one shows its plain text.
  auto* focused = f.Add<TKVEdit>(215, 6, 80, 26);
  focused->SetLookUp(lookUp.get());
  focused->SetDisplayStyle(dsCaptionGlyph);
  focused->SetText(u"Red");
  focused->SetFocus();
  TCairoDevice page(f.form->Width(), f.form->Height(), clWhite);
  f.ui.ProcessMessages();
  Render(*f.form, page);
  ExpectLooksAsStored(page, (kFixtures + "edit-unfocused.png").c_str());
}

TEST(EditPictures, TheGalleryEditsPage) {
  THeadlessDriver ui;
  TForm form(nullptr);
  form.LoadFromFile(Utf8ToString(KV_SOURCE_DIR "/examples/gallery/Gallery.kvr"));
  auto* pages = dynamic_cast<TPageControl*>(form.FindComponent(u"Pages"));
  auto* sheet = dynamic_cast<TTabSheet*>(form.FindComponent(u"EditsSheet"));
  ASSERT_TRUE(pages && sheet);
  pages->SetActivePage(sheet);
  auto* amount = dynamic_cast<TKVNumEdit*>(form.FindComponent(u"AmountEdit"));
  ASSERT_TRUE(amount);
  EXPECT_EQ(amount->Text(), u"42.5");
  EXPECT_DOUBLE_EQ(amount->GetValue(), 42.5);
  form.Show();
  TCairoDevice page(pages->Width(), pages->Height(), clWhite);
  ui.ProcessMessages();
  Render(*pages, page);
  ExpectLooksAsStored(page, (kFixtures + "edit-gallery.png").c_str());
}

}  // namespace
}  // namespace kv::test
