// The extended check box: group index and AllowAllUp, read-only clicks and the events they still
// fire, changes in code, keys, hover, styles against the built-in strip and auto size.
#include "KVControlsTestSupport.h"
#include "controls/CheckBoxStrip.h"
#include "controls/KVCheckBox.h"
#include "controls/KVControls.h"
#include "platform/app/VirtualKeys.h"
#include "platform/backend/Backend.h"
#include "text/markup/MarkupDraw.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv {
namespace {

// Counts what a box reports: clicks, and the states OnChange was given.
struct TEvents {
  int Clicks = 0;
  std::vector<bool> Changes;
  void Watch(TKVExtCheckBox& box) {
    box.OnClick = [this](TObject*) { ++Clicks; };
    box.OnChange = [this](TObject*, bool checked) { Changes.push_back(checked); };
  }
};

struct TBoxes : test::TKVFormFixture {
  TKVPanel* panel = Add<TKVPanel>(10, 10, 300, 120);
  TKVExtCheckBox* NewBox(int y, int groupIndex = 0) {
    auto* box = Add<TKVExtCheckBox>(10, y, 150, 20, panel);
    box->SetCaption(u"Box");
    box->SetGroupIndex(groupIndex);
    return box;
  }
};

TEST(KVExtCheckBox, CheckingOneOfAGroupClearsTheOthersWithoutTheirEvents) {
  TBoxes f;
  TKVExtCheckBox* a = f.NewBox(10, 5);
  TKVExtCheckBox* b = f.NewBox(40, 5);
  TKVExtCheckBox* other = f.NewBox(70, 6);
  other->SetChecked(true);
  TEvents ea, eb;
  ea.Watch(*a);
  eb.Watch(*b);
  f.ui.Click(*b);
  EXPECT_TRUE(b->Checked());
  f.ui.Click(*a);
  EXPECT_TRUE(a->Checked());
  EXPECT_FALSE(b->Checked());
  EXPECT_TRUE(other->Checked()) << "another group index is another group";
  EXPECT_EQ(eb.Clicks, 1);  // its own click only, nothing when a took over
  EXPECT_EQ(eb.Changes, std::vector<bool>{true});
  EXPECT_EQ(ea.Changes, std::vector<bool>{true});
}

TEST(KVExtCheckBox, AllowAllUpDecidesWhetherTheCheckedBoxOfAGroupLetsGo) {
  for (bool allowAllUp : {true, false}) {
    TBoxes f;
    TKVExtCheckBox* a = f.NewBox(10, 5);
    f.NewBox(40, 5);
    a->SetAllowAllUp(allowAllUp);
    f.ui.Click(*a);
    TEvents e;
    e.Watch(*a);
    f.ui.Click(*a);
    EXPECT_EQ(a->Checked(), !allowAllUp) << allowAllUp;
    // The click is reported either way, with the state the box kept.
    EXPECT_EQ(e.Clicks, 1);
    EXPECT_EQ(e.Changes, std::vector<bool>{!allowAllUp});
  }
}

TEST(KVExtCheckBox, ANegativeGroupIndexKeepsACheckedBoxChecked) {
  TBoxes f;
  TKVExtCheckBox* box = f.NewBox(10, -1);
  TEvents e;
  e.Watch(*box);
  box->SetChecked(true);
  box->SetChecked(false);
  EXPECT_TRUE(box->Checked());
  EXPECT_EQ(e.Clicks, 2) << "a refused change is still reported as a click";
}

TEST(KVExtCheckBox, AReadOnlyBoxKeepsItsStateButReportsTheClick) {
  TBoxes f;
  TKVExtCheckBox* box = f.NewBox(10);
  box->SetReadOnly(true);
  TEvents e;
  e.Watch(*box);
  f.ui.Click(*box);
  EXPECT_FALSE(box->Checked());
  EXPECT_EQ(e.Clicks, 1);
  EXPECT_EQ(e.Changes, std::vector<bool>{false});
  EXPECT_TRUE(box->Focused());
}

TEST(KVExtCheckBox, AReadOnlyBoxOfAGroupIsNotClearedByItsSibling) {
  TBoxes f;
  TKVExtCheckBox* a = f.NewBox(10, 3);
  TKVExtCheckBox* b = f.NewBox(40, 3);
  a->SetChecked(true);
  a->SetReadOnly(true);
  f.ui.Click(*b);
  EXPECT_TRUE(a->Checked());
  EXPECT_TRUE(b->Checked());
}

TEST(KVExtCheckBox, ACheckedChangeInCodeFiresOnClickButNotOnChange) {
  TBoxes f;
  TKVExtCheckBox* box = f.NewBox(10);
  TEvents e;
  e.Watch(*box);
  box->SetChecked(true);
  box->SetChecked(true);  // no change, no click
  EXPECT_EQ(e.Clicks, 1);
  EXPECT_TRUE(e.Changes.empty());
}

TEST(KVExtCheckBox, SpaceAndDoubleClicksToggle) {
  TBoxes f;
  TKVExtCheckBox* box = f.NewBox(10);
  TEvents e;
  e.Watch(*box);
  box->SetFocus();
  f.ui.PressKey(VK_SPACE);
  EXPECT_TRUE(box->Checked());
  f.ui.DoubleClick(*box);  // two clicks: back to checked
  EXPECT_TRUE(box->Checked());
  EXPECT_EQ(e.Changes, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(e.Clicks, 3);
}

TEST(KVExtCheckBox, TheMouseOverFlagFollowsTheMouse) {
  TBoxes f;
  TKVExtCheckBox* box = f.NewBox(10);
  int enters = 0;
  box->OnMouseEnter = [&](TObject*) { ++enters; };
  f.ui.MoveTo(*box);
  EXPECT_TRUE(box->MouseOver());
  f.ui.MoveTo(*f.form, {390, 290});
  EXPECT_FALSE(box->MouseOver());
  EXPECT_EQ(enters, 1);
}

TEST(KVExtCheckBox, StylesStayWithinTheStrip) {
  EXPECT_EQ(CheckBoxStrip().Width(), 1008);
  EXPECT_EQ(CheckBoxStrip().Height(), 18);
  ASSERT_EQ(CheckBoxStyleCount(), 14);
  TKVExtCheckBox box(nullptr);
  EXPECT_EQ(box.Style(), 3);
  const struct {
    int Set, Kept;
  } cases[] = {{0, 1}, {-4, 1}, {1, 1}, {14, 14}, {20, 14}};
  for (const auto& c : cases) {
    box.SetStyle(c.Set);
    EXPECT_EQ(box.Style(), c.Kept) << c.Set;
  }
  // Without a strip every style is 1, and the box draws no glyph but still works.
  SetCheckBoxStrip(TBitmap());
  box.SetStyle(5);
  EXPECT_EQ(box.Style(), 1);
  box.SetChecked(true);
  EXPECT_TRUE(box.Checked());
  LoadCheckBoxStrip();
}

TEST(KVExtCheckBox, AutoSizeFitsTheGlyphAndTheCaptionAsDrawn) {
  TBoxes f;
  TKVExtCheckBox* box = f.NewBox(10);
  box->SetAutoSize(true);
  TCanvas c(&CurrentBackend().MeasureDevice());
  c.SetFont(box->Font());
  const int textHeight = c.TextHeight(u"Wg");
  box->SetCaption(u"");
  EXPECT_EQ(box->Width(), 18);
  EXPECT_EQ(box->Height(), std::max(18, textHeight + 2));
  // Markup codes take no room: a coloured caption is as wide as its plain text.
  box->SetCaption(u"!C255¤Total!c");
  EXPECT_EQ(box->Width(), 18 + MarkupTextWidth(c, u"Total") + 4);
  // An own glyph taller than the strip sets the height.
  TBitmap tall(12, 30);
  box->SetGlyphChecked(tall);
  EXPECT_EQ(box->Height(), std::max(30, textHeight + 2));
  EXPECT_EQ(box->Width(), 18 + MarkupTextWidth(c, u"Total") + 4) << "the strip's cell is still wider";
}

TEST(KVExtCheckBox, AllBoxesPaintThroughOneBitmapGrownToTheLargest) {
  TBoxes f;
  TKVExtCheckBox* wide = f.NewBox(10);
  wide->SetAutoSize(false);
  wide->SetBounds(10, 10, 280, 40);
  f.NewBox(60);
  f.ui.Recording(*f.form).Clear();
  f.form->Repaint();
  const TBitmap& shared = CheckBoxPaintBitmap(1, 1);
  EXPECT_GE(shared.Width(), 280);
  EXPECT_GE(shared.Height(), 40);
  // Each box reaches the screen as one block copied from that bitmap.
  int blocks = 0;
  for (const TDrawItem& item : f.ui.Recording(*f.form).Items())
    if (item.Kind == TDrawKind::Bitmap && !item.Transparent) ++blocks;
  EXPECT_EQ(blocks, 2);
}

}  // namespace
}  // namespace kv
