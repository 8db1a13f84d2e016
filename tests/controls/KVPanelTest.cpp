// Panels and group boxes draw their captions in markup: the codes never reach the screen, and the
// gap the group box leaves in its frame is as wide as the caption drawn, not as its codes.
#include "KVControlsTestSupport.h"
#include "controls/KVControls.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(KVPanel, CaptionsAreDrawnInMarkupOnPanelsAndGroupBoxes) {
  test::TKVFormFixture f;
  auto* panel = f.Add<TKVPanel>(10, 10, 200, 30);
  panel->SetCaption(u"!Bloud!b quiet");
  auto* group = f.Add<TKVGroupBox>(10, 50, 200, 80);
  group->SetCaption(u"!Iitalic!i !C255¤red!c");
  f.ui.Recording(*f.form);
  for (const char16_t* run : {u"loud", u"quiet", u"italic", u"red"}) EXPECT_EQ(f.TextsWith(run).size(), 1u);
  EXPECT_TRUE(f.TextsWith(u"loud")[0].Bold());
  EXPECT_TRUE(f.TextsWith(u"italic")[0].Italic());
  EXPECT_EQ(f.TextsWith(u"red")[0].Color, TColor(255));
  EXPECT_TRUE(f.TextsWith(u"!").empty());
  // The panel's caption sits in the middle of its height.
  const TDrawItem loud = f.TextsWith(u"loud")[0];
  const int panelTop = panel->OffsetInTopLevel().Y;
  EXPECT_NEAR((loud.Rect.Top + loud.Rect.Bottom) / 2, panelTop + 15, 1);
}

TEST(KVGroupBox, TheGapInTheFrameIsAsWideAsTheDrawnCaption) {
  test::TKVFormFixture f;
  auto* group = f.Add<TKVGroupBox>(10, 10, 300, 80);
  group->SetCaption(u"!BOrder!b details");
  f.ui.Recording(*f.form).Clear();
  f.form->Repaint();
  const auto& items = f.ui.Recording(*f.form).Items();
  const int left = group->OffsetInTopLevel().X;
  const TDrawItem* gap = nullptr;
  for (const TDrawItem& item : items)
    if (item.Kind == TDrawKind::FillRect && item.Rect.Left == left + 8) gap = &item;
  ASSERT_NE(gap, nullptr);
  const auto order = f.TextsWith(u"Order"), details = f.TextsWith(u"details");
  ASSERT_EQ(order.size(), 1u);
  ASSERT_EQ(details.size(), 1u);
  EXPECT_EQ(gap->Rect.Left, order[0].Rect.Left);
  EXPECT_EQ(gap->Rect.Right, details[0].Rect.Right);
}

}  // namespace
}  // namespace kv
