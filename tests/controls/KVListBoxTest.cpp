// The framework list box: items in markup, the selected item's text colour by the option and the
// process-wide default, the canvas override, an item that fails to draw, and F1 help.
#include "KVControlsTestSupport.h"
#include "controls/KVControls.h"
#include "platform/app/VirtualKeys.h"
#include "platform/resources/ComponentResource.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace kv {
namespace {

// Three items, the first with bold markup around "bold" and plain text after it, in a list of 150
// by 104.
struct TListFixture : test::TKVFormFixture {
  TKVListBox* list = Add<TKVListBox>(10, 10, 150, 104);
  TListFixture() {
    for (const char16_t* s : {u"!Bbold!b plain", u"second", u"third"}) list->Items()->Add(s);
  }
};

TEST(KVListBox, ItemsAreDrawnInMarkup) {
  TListFixture f;
  const auto bold = f.TextsWith(u"bold");
  ASSERT_EQ(bold.size(), 1u);
  EXPECT_TRUE(bold[0].Bold());
  const auto plain = f.TextsWith(u"plain");
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_FALSE(plain[0].Bold());
  // The markup codes themselves are never drawn.
  EXPECT_TRUE(f.TextsWith(u"!B").empty());
  // 2 pixels in from the left of the list's client area.
  EXPECT_EQ(bold[0].X, f.list->OffsetInTopLevel().X + 2);
}

// lstOn keeps the window text colour and lstOff uses the highlight text colour. lstDefault follows
// the process-wide default: with it on, the selected item keeps the window text colour, and with
// it off, it uses the highlight text colour.
TEST(KVListBox, SelectedTextColourFollowsTheOptionOrTheDefault) {
  struct TCase {
    TListSelectionText Option;
    bool Default;
    TColor Expected;
  } cases[] = {
      {lstDefault, true, clWindowText}, {lstDefault, false, clHighlightText}, {lstOn, false, clWindowText},
      {lstOff, true, clHighlightText},  {lstOn, true, clWindowText},          {lstOff, false, clHighlightText},
  };
  for (const TCase& c : cases) {
    // The scope is declared before the fixture, so it is still in effect while the fixture's form
    // is destroyed.
    TListSelectionTextDefaultScope scope(c.Default);
    TListFixture f;
    f.list->SetSelectionText(c.Option);
    f.list->SetItemIndex(1);
    f.ui.Recording(*f.form).Clear();
    f.form->Repaint();
    const auto selected = f.TextsWith(u"second");
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected.back().Color, c.Expected) << int(c.Option) << " " << c.Default;
    // The unselected items keep the font colour.
    EXPECT_EQ(f.TextsWith(u"third").back().Color, f.list->Font().Color());
  }
}

// At start-up the process-wide default is on, so a new list with lstDefault keeps the selected
// item's text colour.
TEST(KVListBox, TheDefaultIsOnAtStartUp) {
  TKVListBox list(nullptr);
  EXPECT_TRUE(ListSelectionTextDefault());
  EXPECT_EQ(list.SelectionText(), lstDefault);
  EXPECT_TRUE(list.SelectionKeepsTextColor());
}

TEST(KVListBox, TheCanvasOverrideReceivesTheItems) {
  TListFixture f;
  TRecordingDevice other(200, 200);
  TCanvas canvas(&other);
  {
    // The override applies only within this block, so only this repaint goes to the other device.
    TControlDrawCanvasOverrideScope scope(&canvas);
    f.ui.Recording(*f.form).Clear();
    f.form->Repaint();
  }
  // Nothing reaches the form's own recording: every item is drawn to the override canvas.
  EXPECT_TRUE(f.TextsWith(u"second").empty());
  EXPECT_NE(other.AllText().find(u"second"), String::npos);
}

TEST(KVListBox, AnItemThatFailsToDrawDoesNotStopThePaint) {
  TListFixture f;
  f.list->OnDrawItem = [&](TWinControl*, int index, const TRect& rect, TOwnerDrawState) {
    // Item 1 throws. The paint must carry on to item 2 and not let the exception leave Repaint.
    if (index == 1) throw std::runtime_error("broken item");
    f.list->Canvas().TextOut(rect.Left, rect.Top, f.list->Items()->Strings(index));
  };
  f.ui.Recording(*f.form).Clear();
  EXPECT_NO_THROW(f.form->Repaint());
  EXPECT_EQ(f.TextsWith(u"third").size(), 1u);
  EXPECT_TRUE(f.TextsWith(u"second").empty());
}

TEST(KVListBox, F1ShowsTheLongHintAndUsesUpTheKeyOnlyWhenThereIsOne) {
  struct TCase {
    const char16_t* Hint;
    const char16_t* Shown;  // nullptr: no box
  } cases[] = {{u"Items|Pick the item to copy", u"Pick the item to copy"}, {u"Items|", nullptr}, {u"", nullptr}};
  for (const TCase& c : cases) {
    TListFixture f;
    f.list->SetHint(c.Hint);
    f.list->SetItemIndex(0);
    f.list->SetFocus();
    f.ui.PressKey(VK_F1);
    if (c.Shown) {
      ASSERT_EQ(f.ui.Boxes().Boxes().size(), 1u);
      EXPECT_EQ(f.ui.Boxes().LastBox().Text, c.Shown);
    } else {
      EXPECT_TRUE(f.ui.Boxes().Boxes().empty());
    }
    EXPECT_EQ(f.list->ItemIndex(), 0);  // F1 moves nothing
  }
}

TEST(KVListBox, PublishesThePlatformListPropertiesAndTheOption) {
  TListFixture f;
  f.list->SetName(u"List");
  f.list->SetSelectionText(lstOff);
  f.list->SetItemIndex(2);
  // The form is written as resource text and loaded into a new form. FindComponent can find the
  // copy only because the list was named.
  const String text = WriteComponentResource(*f.form);
  EXPECT_NE(text.find(u"SelectionText = lstOff"), String::npos);
  auto copy = std::make_unique<TForm>(nullptr);
  copy->LoadFromText(text);
  auto* list = dynamic_cast<TKVListBox*>(copy->FindComponent(u"List"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Items()->Count(), 3);
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_EQ(list->SelectionText(), lstOff);
}

}  // namespace
}  // namespace kv
