// The pictures of the framework tab sets: each style with a selected, a hot and a disabled tab and
// the scroll arrows, tabs at the top and at the bottom, and a tab set over a notebook. Drawn with
// Cairo and compared with the stored picture (KV_UPDATE_IMAGES=1 rewrites it; look at it before
// keeping it). Geometry that does not depend on fonts is asserted exactly.
#include "KVTabsTestSupport.h"
#include "controls/KVControls.h"
#include "platform/device/CairoDevice.h"

#include "support/PictureCompare.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv {
namespace {

struct TTabsPicture : test::TKVFormFixture {
  TKVPanel* sheet = nullptr;
  std::vector<TKVTabSetExt*> strips;
  TKVTabSetExt* over = nullptr;
  TKVNotebook* book = nullptr;

  TTabsPicture() {
    form->SetBounds(0, 0, 520, 340);
    sheet = Add<TKVPanel>(0, 0, 480, 300);
    sheet->SetBevelOuter(bvNone);
    sheet->SetColor(clBtnFace);
    const struct {
      TTabStyle Style;
      TKVTabPosition Position;
    } looks[] = {{tsEnhanced, tpBottom}, {tsStandard, tpBottom}, {tsFlat, tpTop}, {tsEnhanced, tpTop}};
    int y = 8;
    for (const auto& look : looks) {
      auto* strip = Add<TKVTabSetExt>(8, y, 300, 24, sheet);
      strip->SetStyle(look.Style);
      strip->SetTabPosition(look.Position);
      for (const char16_t* t : {u"Orders|All the orders", u"!BClients!b", u"Goods", u"Notes", u"Archive", u"Reports",
                                u"Settings"})
        strip->Tabs()->Add(t);
      strip->Tabs()->Tab(2)->SetEnabled(false);
      strip->SetTabIndex(0);
      strip->SetHotUnderline(true);
      strips.push_back(strip);
      y += 34;
    }
    strips[3]->SetSelTabHeight(24);
    strips[3]->SetHeight(28);
    // A tab set over a notebook, all its tabs shown.
    over = Add<TKVTabSetExt>(8, 150, 464, 24, sheet);
    over->SetTabPosition(tpTop);
    over->SetDitherBackground(false);
    book = Add<TKVNotebook>(8, 174, 464, 118, sheet);
    for (const char16_t* caption : {u"General", u"!IDetails!i", u"History"}) {
      over->Tabs()->Add(caption);
      auto* page = new TPage(form.get());
      page->SetParent(book);
      auto* label = Add<TKVLabel>(12, 12, 300, 20, page);
      label->SetAutoSize(false);
      label->SetBounds(12, 12, 400, 20);
      label->SetCaption(String(u"The page !B") + caption + u"!b of the notebook");
    }
    book->SetKVTabSet(over);
    over->SetLinkedControl(book);
    over->SetTabIndex(1);
    ui.ProcessMessages();
  }
};

TEST(KVTabsPicture, EachStyleWithHotAndDisabledTabsAndArrowsLooksAsStored) {
  TTabsPicture f;
  for (TKVTabSetExt* strip : f.strips) ASSERT_TRUE(strip->ArrowsShown());
  EXPECT_FALSE(f.over->ArrowsShown());
  EXPECT_EQ(f.book->PageIndex(), 1);
  TCairoDevice page(f.sheet->Width(), f.sheet->Height(), clBtnFace);
  TCanvas canvas(&page);
  f.sheet->PaintWindowTree(canvas, {0, 0, page.Width(), page.Height()});
  // Each strip again with its second tab under the mouse.
  for (TKVTabSetExt* strip : f.strips) {
    const TRect r = strip->TabRect(1);
    f.ui.MoveTo(*strip, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    ASSERT_EQ(strip->HoveredPos(), 1);
    canvas.SetOrigin({strip->Left(), strip->Top()});
    strip->PaintWindowTree(canvas, {0, 0, strip->Width(), strip->Height()});
  }
  canvas.SetOrigin({0, 0});
  test::ExpectLooksAsStored(page, KV_TEST_DATA_DIR "/controls/kv-tabs.png");
  auto rgb = [&](int x, int y) { return page.ScanLine(y)[x] & 0xFFFFFF; };
  // The enhanced strip's base line along its top: the shadow, then black; the dithered
  // background below the tabs: white on even/even pixels.
  const TKVTabSetExt* first = f.strips[0];
  EXPECT_EQ(rgb(first->Left() + 150, first->Top()), 0x808080u);
  EXPECT_EQ(rgb(first->Left() + 150, first->Top() + 1), 0x000000u);
  // The arrow buttons: 12 pixels wide at both ends.
  EXPECT_EQ(first->LeftArrowRect().Width(), 12);
  EXPECT_EQ(first->RightArrowRect().Left, first->Width() - 12);
}

}  // namespace
}  // namespace kv
