// The picture of the framework's panels, group boxes and labels: captions in markup, bevels,
// dotted leaders, raised text and disabled controls, drawn with Cairo and compared with the stored
// picture (KV_UPDATE_IMAGES=1 rewrites it; look at it before keeping it). Geometry that does not
// depend on fonts is asserted exactly.
#include "KVControlsTestSupport.h"
#include "controls/KVControls.h"
#include "platform/device/CairoDevice.h"
#include "platform/stdctrls/Pages.h"

#include "support/PictureCompare.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

const char* const PicturePath = KV_TEST_DATA_DIR "/controls/kv-controls.png";

struct TPictureForm : test::TKVFormFixture {
  TPictureForm() {
    form->SetBounds(0, 0, 440, 250);
    form->SetColor(clBtnFace);
    form->Font().SetName(u"Tahoma");
    form->Font().SetSize(9);

    auto* raised = Add<TKVPanel>(8, 8, 200, 32);
    raised->SetCaption(u"!BRaised!b panel, !C255¤red!c word");
    auto* lowered = Add<TKVPanel>(216, 8, 200, 32);
    lowered->SetBevelOuter(bvLowered);
    lowered->SetBevelInner(bvRaised);
    lowered->SetBevelWidth(2);
    lowered->SetAlignment(TAlignment::taLeftJustify);
    lowered->SetCaption(u"!ILowered!i, left, x!+2!=");
    auto* off = Add<TKVPanel>(216, 46, 200, 28);
    off->SetAlignment(TAlignment::taRightJustify);
    off->SetCaption(u"Disabled, !Bright!b");
    off->SetEnabled(false);

    auto* group = Add<TKVGroupBox>(8, 80, 200, 160);
    group->SetCaption(u"!BOrder!b !C8388608¤details!c");
    const struct {
      const char16_t* Caption;
      TAlignment Alignment;
      bool Enabled;
    } rows[] = {
        {u"Customer", TAlignment::taLeftJustify, true},
        {u"Area, m!+2!=", TAlignment::taLeftJustify, true},
        {u"!B1 250!b", TAlignment::taRightJustify, true},
        {u"Discount", TAlignment::taLeftJustify, false},
    };
    int y = 24;
    for (const auto& row : rows) {
      auto* label = Add<TKVLabel>(10, y, 180, 20, group);
      label->SetAutoSize(false);
      label->SetBounds(10, y, 180, 20);
      label->SetAddDotsStyle(adsDots);
      label->SetAlignment(row.Alignment);
      label->SetCaption(row.Caption);
      label->SetEnabled(row.Enabled);
      y += 26;
    }
    auto* plain = Add<TKVGroupBox>(216, 80, 200, 160);
    plain->SetCaption(u"Spacing 1.5");
    auto* spaced = Add<TKVLabel>(10, 24, 180, 120, plain);
    spaced->SetAutoSize(false);
    spaced->SetBounds(10, 24, 180, 120);
    spaced->SetWordWrap(true);
    spaced->SetLineSpaceing(1.5);
    spaced->SetCaption(u"A !Ulong!u caption in !Imarkup!i wraps over lines set one and a half apart.");
  }
};

TEST(KVControlsPicture, PanelsGroupBoxesAndLabelsLookAsStored) {
  TPictureForm f;
  f.ui.ProcessMessages();
  TCairoDevice page(f.form->Width(), f.form->Height(), clBtnFace);
  TCanvas canvas(&page);
  f.form->PaintWindowTree(canvas, {0, 0, page.Width(), page.Height()});
  test::ExpectLooksAsStored(page, PicturePath);
  // The raised panel's bevel: white top-left, the shadow bottom-right, whatever the fonts.
  auto rgb = [&](int x, int y) { return page.ScanLine(y)[x] & 0xFFFFFF; };
  const TPoint o = f.form->ClientToParent({0, 0}, nullptr);
  EXPECT_EQ(rgb(o.X + 8 + 50, o.Y + 8), 0xFFFFFFu);
  EXPECT_EQ(rgb(o.X + 8 + 50, o.Y + 8 + 31), 0x808080u);
}

// The gallery's page of framework controls, as the gallery program shows it.
TEST(KVControlsPicture, TheGalleryPageLooksAsStored) {
  THeadlessDriver ui;
  TForm form(nullptr);
  form.LoadFromFile(Utf8ToString(KV_SOURCE_DIR "/examples/gallery/Gallery.kvr"));
  form.Show();
  auto* pages = dynamic_cast<TPageControl*>(form.FindComponent(u"Pages"));
  auto* sheet = dynamic_cast<TTabSheet*>(form.FindComponent(u"FrameworkSheet"));
  ASSERT_TRUE(pages && sheet);
  pages->SetActivePage(sheet);
  ui.ProcessMessages();
  // The sheet alone: the tabs are measured with the headless metrics, not with Cairo's.
  TCairoDevice page(sheet->Width(), sheet->Height(), clBtnFace);
  TCanvas canvas(&page);
  sheet->PaintWindowTree(canvas, {0, 0, page.Width(), page.Height()});
  test::ExpectLooksAsStored(page, KV_TEST_DATA_DIR "/controls/gallery-framework.png");
}

}  // namespace
}  // namespace kv
