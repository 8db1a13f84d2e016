// Pictures of the choice controls, drawn with Cairo and compared with the stored PNGs
// (KV_UPDATE_IMAGES=1 rewrites them; look at them before keeping them): the built-in glyph strip,
// extended check boxes in every state and style, check and radio groups in columns, the shapes
// and bevels. Colours that do not depend on fonts are asserted exactly.
#include "KVControlsTestSupport.h"
#include "controls/CheckBoxStrip.h"
#include "controls/GroupBtn.h"
#include "controls/KVCheckBox.h"
#include "controls/KVShape.h"
#include "platform/device/CairoDevice.h"
#include "platform/stdctrls/ExtCtrls.h"
#include "platform/stdctrls/Pages.h"

#include "support/PictureCompare.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

struct TPictureForm : test::TKVFormFixture {
  explicit TPictureForm(int width, int height) {
    form->SetBounds(0, 0, width, height);
    form->SetColor(clBtnFace);
    form->Font().SetName(u"Tahoma");
    form->Font().SetSize(9);
  }
  void ExpectLooksAsStored(const char* name) {
    ui.ProcessMessages();
    TCairoDevice page(form->ClientWidth(), form->ClientHeight(), clBtnFace);
    TCanvas canvas(&page);
    form->PaintWindowTree(canvas, {0, 0, page.Width(), page.Height()});
    test::ExpectLooksAsStored(page, (std::string(KV_TEST_DATA_DIR "/controls/") + name).c_str());
  }
};

uint32_t Rgb(TCairoDevice& page, int x, int y) { return page.ScanLine(y)[x] & 0xFFFFFF; }

TEST(ChoicesPicture, TheGlyphStripLooksAsStored) {
  const TBitmap& strip = CheckBoxStrip();
  ASSERT_EQ(strip.Width(), 1008);
  ASSERT_EQ(strip.Height(), 18);
  // Every cell leaves its ground out by its bottom-left pixel, and draws something.
  for (int cell = 0; cell < 56; ++cell) {
    EXPECT_EQ(strip.Pixel(cell * 18, 17), clFuchsia) << cell;
    int drawn = 0;
    for (int y = 0; y < 18; ++y)
      for (int x = 0; x < 18; ++x) drawn += strip.Pixel(cell * 18 + x, y) != clFuchsia;
    EXPECT_GT(drawn, 20) << cell;
  }
  TCairoDevice page(strip.Width(), strip.Height(), clFuchsia);
  TCanvas canvas(&page);
  canvas.Draw(0, 0, strip);
  test::ExpectLooksAsStored(page, KV_TEST_DATA_DIR "/controls/checkbox-strip.png");
}

TEST(ChoicesPicture, CheckBoxesInEveryStateLookAsStored) {
  TPictureForm f(460, 200);
  // Fixed sizes: auto size measures with the headless metrics, not with the fonts drawn here.
  auto add = [&](int x, int y, const char16_t* caption) {
    auto* box = f.Add<TKVExtCheckBox>(x, y, 130, 18);
    box->SetAutoSize(false);
    box->SetBounds(x, y, 130, 18);
    box->SetCaption(caption);
    return box;
  };
  add(8, 8, u"Unchecked");
  add(8, 28, u"Checked")->SetChecked(true);
  auto* off = add(8, 48, u"Disabled");
  off->SetEnabled(false);
  auto* offOn = add(8, 68, u"Disabled, on");
  offOn->SetChecked(true);
  offOn->SetEnabled(false);
  auto* ro = add(8, 88, u"Read-only");
  ro->SetReadOnly(true);
  ro->SetChecked(true);
  auto* left = add(8, 108, u"Left caption");
  left->SetAlignment(TKVCBAlignment::taLeftJustify);
  left->SetChecked(true);
  add(8, 128, u"!BBold!b and !C255¤red!c");
  auto* focused = add(8, 148, u"Focused");
  auto* hover = add(8, 172, u"Hover");
  // Own glyphs: a red square unchecked, a green one checked, on a white ground left out.
  TBitmap red(14, 14), green(14, 14);
  red.Canvas().Brush().SetColor(clWhite);
  red.Canvas().FillRect({0, 0, 14, 14});
  red.Canvas().Brush().SetColor(clRed);
  red.Canvas().FillRect({2, 2, 12, 12});
  green.Assign(red);
  green.Canvas().Brush().SetColor(clGreen);
  green.Canvas().FillRect({2, 2, 12, 12});
  auto* own = add(160, 8, u"Own glyphs");
  own->SetGlyphUnChecked(red);
  own->SetGlyphChecked(green);
  auto* ownOn = add(160, 28, u"Own, checked");
  ownOn->SetGlyphUnChecked(red);
  ownOn->SetGlyphChecked(green);
  ownOn->SetChecked(true);
  // Every style of the strip, checked and not.
  for (int style = 1; style <= 14; ++style) {
    for (bool checked : {false, true}) {
      auto* box = f.Add<TKVExtCheckBox>(160 + (checked ? 22 : 0) + (style - 1) / 7 * 50, 56 + (style - 1) % 7 * 20, 18, 18);
      box->SetStyle(style);
      box->SetChecked(checked);
    }
  }
  focused->SetFocus();
  f.ui.MoveTo(*hover);
  f.ExpectLooksAsStored("checkboxes.png");
}

TEST(ChoicesPicture, CheckAndRadioGroupsInColumnsLookAsStored) {
  TPictureForm f(460, 200);
  auto* checks = f.Add<TKVCheckBoxGroup>(8, 8, 220, 110);
  checks->SetCaption(u"!BExtras!b");
  checks->SetColumns(2);
  checks->Items()->SetText(u"Bag\nCard\n%-Gift|Sold out\nBox\n!IRibbon!i");
  checks->SetValue(0b10101);
  auto* radio = f.Add<TKVRadioGroup>(236, 8, 216, 110);
  radio->SetCaption(u"Delivery");
  radio->SetColumns(3);
  radio->Items()->SetText(u"Post\nCourier\n%-Drone\nPick up\nLocker\nTaxi\nBike");
  radio->SetItemIndex(3);
  auto* one = f.Add<TKVCheckBoxGroup>(8, 124, 220, 68);
  one->SetCaption(u"One column, disabled");
  one->Items()->SetText(u"First\nSecond");
  one->SetValue(2);
  one->SetEnabled(false);
  auto* empty = f.Add<TKVRadioGroup>(236, 124, 216, 68);
  empty->SetCaption(u"No items");
  f.ExpectLooksAsStored("groups.png");
}

TEST(ChoicesPicture, ShapesAndBevelsLookAsStored) {
  TPictureForm f(460, 200);
  const TKVShapeType shapes[] = {kvshape::stRectangle, kvshape::stSquare, kvshape::stRoundRect, kvshape::stRoundSquare, kvshape::stEllipse,
                                 kvshape::stCircle,    kvshape::stLineLTRB, kvshape::stLineLBRT, kvshape::stLineH,      kvshape::stLineV};
  int i = 0;
  for (TKVShapeType type : shapes) {
    auto* shape = f.Add<TKVShape>(8 + (i % 5) * 70, 8 + (i / 5) * 60, 60, 44);
    shape->SetShape(type);
    shape->Pen().SetWidth(i % 3 + 1);
    shape->Brush().SetColor(RGB(200, 220, 255));
    ++i;
  }
  auto* on = f.Add<TKVCheckShape>(8, 130, 60, 44);
  on->SetChecked(true);
  auto* off = f.Add<TKVCheckShape>(78, 130, 60, 44);
  off->SetShape(kvshape::stEllipse);
  const TBevelShape bevels[] = {bsBox, bsFrame, bsTopLine};
  for (int b = 0; b < 3; ++b) {
    auto* bevel = f.Add<TBevel>(150 + b * 60, 130, 50, 44);
    bevel->SetShape(bevels[b]);
    if (b == 1) bevel->SetStyle(bsRaised);
  }
  f.ui.ProcessMessages();
  TCairoDevice page(f.form->ClientWidth(), f.form->ClientHeight(), clBtnFace);
  TCanvas canvas(&page);
  f.form->PaintWindowTree(canvas, {0, 0, page.Width(), page.Height()});
  test::ExpectLooksAsStored(page, KV_TEST_DATA_DIR "/controls/shapes.png");
  // The checked shape: a three-pixel highlight frame around the highlight fill.
  const TPoint o = f.form->ClientToParent({0, 0}, nullptr);
  const uint32_t highlight = ColorToPixel(ColorToRGB(clHighlight)) & 0xFFFFFF;
  EXPECT_EQ(Rgb(page, o.X + 8 + 30, o.Y + 130 + 1), highlight);
  EXPECT_EQ(Rgb(page, o.X + 8 + 30, o.Y + 130 + 20), highlight);
  EXPECT_EQ(Rgb(page, o.X + 78 + 30, o.Y + 130 + 20), 0xFFFFFFu);
}

// The gallery's page of choice controls, as the gallery program shows it.
TEST(ChoicesPicture, TheGalleryPageLooksAsStored) {
  THeadlessDriver ui;
  TForm form(nullptr);
  form.LoadFromFile(Utf8ToString(KV_SOURCE_DIR "/examples/gallery/Gallery.kvr"));
  form.Show();
  auto* pages = dynamic_cast<TPageControl*>(form.FindComponent(u"Pages"));
  auto* sheet = dynamic_cast<TTabSheet*>(form.FindComponent(u"ChoicesSheet"));
  ASSERT_TRUE(pages && sheet);
  pages->SetActivePage(sheet);
  ui.ProcessMessages();
  TCairoDevice page(sheet->Width(), sheet->Height(), clBtnFace);
  TCanvas canvas(&page);
  sheet->PaintWindowTree(canvas, {0, 0, page.Width(), page.Height()});
  test::ExpectLooksAsStored(page, KV_TEST_DATA_DIR "/controls/gallery-choices.png");
}

}  // namespace
}  // namespace kv
