// The framework tab set under the mouse: dragging tabs along the strip and off it (the boxes
// answered from the script), the arrow buttons repeating on the virtual clock, and hover hints.
#include "KVTabsTestSupport.h"
#include "controls/ControlOptions.h"
#include "platform/app/Application.h"
#include "platform/app/Screen.h"
#include "platform/classes/UpdateGuard.h"
#include "platform/controls/HintWindow.h"
#include "platform/dialogs/BoxFlags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kv {
namespace {

// Four tabs with customizing switched on, so a drag can move a tab or take it off the strip. Tab 0
// starts selected. The tabs the list makes are predefined, which is why the deleting tests clear
// that flag first.
struct TDragStrip : test::TTabSetFixture {
  TDragStrip() : TTabSetFixture({u"Orders", u"Clients", u"Goods", u"Notes"}) {
    tabs->SetAllowCustomizing(true);
    tabs->SetTabIndex(0);
  }
  // A point below the form's strip, outside the tab set.
  TPoint Off() { return {At(0).X, 120}; }
  // Collects the full text of each tab in position order, so one comparison checks the whole order
  // after a move.
  std::vector<String> Texts() {
    std::vector<String> t;
    for (int i = 0; i < tabs->Tabs()->Count(); ++i) t.push_back(tabs->Tabs()->Strings(i));
    return t;
  }
};

TEST(KVTabSetDrag, ATabDroppedInsideTheStripMovesThereWithItsObject) {
  TDragStrip f;
  // Keeps the object as well as the text, to show that the TTabObject itself travels with the
  // move.
  TTabObject* orders = f.tabs->Tabs()->Tab(0);
  std::vector<std::string> moves;
  // The handler gets the current position and the final one. Dropping tab 0 on the centre of tab 2
  // reports "0>1": the tab lands before the one at 2, which is position 1 once tab 0 has left.
  f.tabs->OnMoveTab = [&](TObject*, int cur, int target, bool&) {
    moves.push_back(std::to_string(cur) + ">" + std::to_string(target));
  };
  f.ui.Drag(*f.tabs, f.At(0), f.At(2));
  EXPECT_EQ(f.Texts(), (std::vector<String>{u"Clients", u"Orders", u"Goods", u"Notes"}));
  EXPECT_EQ(f.tabs->Tabs()->Tab(1), orders);
  // The selection follows the moved tab to position 1. TabIndex stays 0 because it is the tab's
  // Id, not its place.
  EXPECT_EQ(f.tabs->SelectedPos(), 1);
  EXPECT_EQ(f.tabs->TabIndex(), 0);
  EXPECT_EQ(moves, (std::vector<std::string>{"0>1"}));
  // Releasing ends the drag and gives the cursor back.
  EXPECT_FALSE(f.tabs->Dragging());
  EXPECT_EQ(Screen.Cursor(), crDefault);
  // Past the last tab: after it.
  const TRect last = f.tabs->TabRect(3);
  // A drop 10 pixels past the right edge of the last tab puts the dragged tab at the end: Orders
  // goes from position 1 to 3.
  f.ui.Drag(*f.tabs, f.At(1), {last.Right + 10, f.At(3).Y});
  EXPECT_EQ(f.Texts(), (std::vector<String>{u"Clients", u"Goods", u"Notes", u"Orders"}));
  // A veto keeps the order.
  f.tabs->OnMoveTab = [](TObject*, int, int, bool& allow) { allow = false; };
  f.ui.Drag(*f.tabs, f.At(3), f.At(0));
  EXPECT_EQ(f.Texts(), (std::vector<String>{u"Clients", u"Goods", u"Notes", u"Orders"}));
}

TEST(KVTabSetDrag, WhileDraggingTheMarkerShowsWhereTheTabWouldGo) {
  TDragStrip f;
  // The press alone selects tab 1 at once, before any drag starts.
  f.ui.Press(*f.tabs, f.At(1));
  EXPECT_EQ(f.tabs->SelectedPos(), 1);
  EXPECT_FALSE(f.tabs->Dragging());  // a press alone is no drag
  f.ui.MoveTo(*f.tabs, f.At(2));
  EXPECT_TRUE(f.tabs->Dragging());
  // Over the next tab, the drop would land where the tab already is, so the marker position is -1.
  EXPECT_EQ(f.tabs->DropPos(), -1);  // just after itself: no move
  EXPECT_EQ(Screen.Cursor(), crDrag);
  f.ui.MoveTo(*f.tabs, f.At(3));
  EXPECT_EQ(f.tabs->DropPos(), 3);
  // Off the strip the cursor changes to the no-drop one, since a drop here would delete the tab.
  f.ui.MoveTo(*f.tabs, f.Off());
  EXPECT_EQ(Screen.Cursor(), crNoDrop);
  f.ui.MoveTo(*f.tabs, f.At(1));
  // Released back on its own tab: nothing moves, and no box is asked for.
  f.ui.Release(*f.tabs, f.At(1));
  EXPECT_EQ(f.tabs->Tabs()->Strings(1), u"Clients");
  EXPECT_EQ(Screen.Cursor(), crDefault);
  EXPECT_TRUE(f.ui.Boxes().Boxes().empty());
}

TEST(KVTabSetDrag, APredefinedTabDraggedOffTheStripIsRefusedWithItsCaption) {
  TDragStrip f;
  // Tab 0 is still predefined, so dropping it off the strip keeps all four tabs and shows one
  // error box instead.
  f.ui.Drag(*f.tabs, f.At(0), f.Off());
  EXPECT_EQ(f.tabs->Tabs()->Count(), 4);
  ASSERT_EQ(f.ui.Boxes().Boxes().size(), 1u);
  // The refusal text quotes the dragged tab's caption.
  EXPECT_EQ(f.ui.Boxes().LastBox().Text, u"Преопределенная закладка 'Orders' не может быть удалена.");
  EXPECT_EQ(f.ui.Boxes().LastBox().Flags & MB_ICONMASK, MB_ICONERROR);
}

TEST(KVTabSetDrag, AnOrdinaryTabGoesOnlyWhenTheUserAnswersYes) {
  TDragStrip f;
  TKVNotebook* book = f.AddNotebook();
  // Only tabs that are not predefined reach the yes/no question.
  for (int i = 0; i < 4; ++i) f.tabs->Tabs()->Tab(i)->Predefined = false;
  f.tabs->SetTabIndex(1);
  // The answer is queued for the next box the drag shows. IDNO keeps the tab.
  f.ui.Boxes().Answer(IDNO);
  f.ui.Drag(*f.tabs, f.At(1), f.Off());
  EXPECT_EQ(f.tabs->Tabs()->Count(), 4);
  EXPECT_EQ(f.ui.Boxes().LastBox().Text,
            u"Хотите удалить закладку 'Clients' вместе с приписанными к ней элементами?");
  EXPECT_EQ(f.ui.Boxes().LastBox().Flags & MB_TYPEMASK, MB_YESNO);
  // The second drag gets IDYES, and Clients is removed.
  f.ui.Boxes().Answer(IDYES);
  f.ui.Drag(*f.tabs, f.At(1), f.Off());
  EXPECT_EQ(f.Texts(), (std::vector<String>{u"Orders", u"Goods", u"Notes"}));
  // The tab in the deleted one's place is selected, and the notebook shows its page.
  EXPECT_EQ(f.tabs->TabIndex(), 2);
  EXPECT_EQ(book->PageIndex(), 2);
}

TEST(KVTabSetDrag, TheDeleteHandlerMayVetoSilenceOrDoItsOwnDeleting) {
  TDragStrip f;
  for (int i = 0; i < 4; ++i) f.tabs->Tabs()->Tab(i)->Predefined = false;
  std::vector<int> asked;
  // The handler is called with the tab's Id and may clear allow, clear showMsg, or change the list
  // itself.
  f.tabs->OnDeleteTab = [&](TObject*, int id, bool& allow, bool& showMsg) {
    asked.push_back(id);
    if (id == 3) allow = false;
    if (id == 2) showMsg = false;
    // For Id 0, the handler deletes the tab of Id 1 itself.
    if (id == 0) f.tabs->Tabs()->Delete(f.tabs->Tabs()->IndexOfId(1));
  };
  f.tabs->SetTabIndex(3);
  f.ui.Drag(*f.tabs, f.At(3), f.Off());  // vetoed
  EXPECT_EQ(f.tabs->Tabs()->Count(), 4);
  f.tabs->SetTabIndex(2);
  f.ui.Drag(*f.tabs, f.At(2), f.Off());  // silenced: gone without a box
  EXPECT_EQ(f.Texts(), (std::vector<String>{u"Orders", u"Clients", u"Notes"}));
  f.tabs->SetTabIndex(0);
  // The handler already deleted a tab, so the dragged Orders stays and only Clients is gone.
  f.ui.Drag(*f.tabs, f.At(0), f.Off());  // the handler deleted another tab: nothing more
  EXPECT_EQ(f.Texts(), (std::vector<String>{u"Orders", u"Notes"}));
  // Each drag asked the handler once, in drag order, and no case showed a box.
  EXPECT_EQ(asked, (std::vector<int>{3, 2, 0}));
  EXPECT_TRUE(f.ui.Boxes().Boxes().empty());
}

TEST(KVTabSetDrag, WithoutCustomisingADragOnlySelects) {
  TDragStrip f;
  f.tabs->SetAllowCustomizing(false);
  // Without customizing, the press still selects tab 1, but dropping off the strip deletes nothing
  // and asks nothing.
  f.ui.Drag(*f.tabs, f.At(1), f.Off());
  EXPECT_EQ(f.tabs->Tabs()->Count(), 4);
  EXPECT_EQ(f.tabs->SelectedPos(), 1);
  EXPECT_TRUE(f.ui.Boxes().Boxes().empty());
}

struct TLongStrip : test::TTabSetFixture {
  // Twelve captions in a 200-pixel strip do not fit, so the scroll arrows appear.
  TLongStrip()
      : TTabSetFixture({u"January", u"February", u"March", u"April", u"May", u"June", u"July", u"August",
                        u"September", u"October", u"November", u"December"},
                       200) {}
  // Centre of the arrow button, for pressing it like a user would.
  TPoint RightArrow() {
    const TRect r = tabs->RightArrowRect();
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  TPoint LeftArrow() {
    const TRect r = tabs->LeftArrowRect();
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
};

TEST(KVTabSetScroll, AHeldArrowScrollsEveryHundredMillisecondsUntilReleased) {
  TLongStrip f;
  ASSERT_TRUE(f.tabs->ArrowsShown());
  EXPECT_EQ(f.tabs->FirstShownPos(), 0);
  // The press scrolls one step at once, without waiting for the repeat.
  f.ui.Press(*f.tabs, f.RightArrow());
  EXPECT_EQ(f.tabs->FirstShownPos(), 1);
  f.ui.Advance(99);
  EXPECT_EQ(f.tabs->FirstShownPos(), 1);
  // At exactly 100 ms on the virtual clock the first repeat fires: 99 ms was not enough.
  f.ui.Advance(1);
  EXPECT_EQ(f.tabs->FirstShownPos(), 2);
  // 200 ms more gives two more steps: 2 becomes 4.
  f.ui.Advance(200);
  EXPECT_EQ(f.tabs->FirstShownPos(), 4);
  f.ui.Release(*f.tabs, f.RightArrow());
  // After the release the clock can run on with no further scrolling.
  f.ui.Advance(500);
  EXPECT_EQ(f.tabs->FirstShownPos(), 4);
  // Held long enough, it stops at the last tabs: the row ends with December shown whole.
  f.ui.Press(*f.tabs, f.RightArrow());
  // 5000 ms would be 50 steps, but scrolling stops once December fits.
  f.ui.Advance(5000);
  f.ui.Release(*f.tabs, f.RightArrow());
  const int end = f.tabs->FirstShownPos();
  // At the end, December is still not the first shown tab. Its right edge lies within 4 pixels of
  // the right arrow's left edge.
  EXPECT_LT(end, 11);
  EXPECT_LE(f.tabs->TabRect(11).Right, f.tabs->RightArrowRect().Left + 4);
  // At the end, ScrollRight refuses and reports false.
  EXPECT_FALSE(f.tabs->ScrollRight());
  // One click on the left arrow goes back exactly one step.
  f.ui.Click(*f.tabs, f.LeftArrow());
  EXPECT_EQ(f.tabs->FirstShownPos(), end - 1);
}

TEST(KVTabSetScroll, SelectingAHiddenTabScrollsItIntoViewAndWideningTakesTabsBack) {
  TLongStrip f;
  // Selecting a tab outside the shown range scrolls until its rect is non-empty and ends before
  // the right arrow.
  f.tabs->SetTabIndex(9);
  const TRect r = f.tabs->TabRect(9);
  EXPECT_FALSE(IsRectEmpty(r));
  EXPECT_LE(r.Right, f.tabs->RightArrowRect().Left + 4);
  // Going back to tab 1 scrolls left only until tab 1 is the first shown.
  f.tabs->SetTabIndex(1);
  EXPECT_EQ(f.tabs->FirstShownPos(), 1);
  f.tabs->SetTabIndex(11);
  // Widened to 2000 pixels, all twelve tabs fit, so the arrows go and the strip scrolls back to 0
  // even though tab 11 is selected.
  f.tabs->SetWidth(2000);
  EXPECT_FALSE(f.tabs->ArrowsShown());
  EXPECT_EQ(f.tabs->FirstShownPos(), 0);
  EXPECT_EQ(f.tabs->VisibleOnScreenTabs(), 12);
}

// Scrolling measures only the tabs that come into view: the widths of the shown ones are kept,
// tabs never shown are never measured, and a change of the tabs measures again.
TEST(KVTabSetScroll, OnlyTheTabsThatComeIntoViewAreMeasured) {
  test::TTabSetFixture f({}, 300);
  // Counts how many times the handler measured each tab index.
  std::vector<int> measured(1000, 0);
  // Owner-draw makes the strip ask OnMeasureTab for widths.
  f.tabs->SetPaintStyle(psOwnerDraw);
  f.tabs->OnMeasureTab = [&](TObject*, int index, int& width) {
    ++measured[size_t(index)];
    // Every tab is 40 pixels. At that width, 300 pixels hold fewer than 8 tabs, so with 20 first
    // shown, no tab near 40 comes into view.
    width = 40;
  };
  {
    // All thousand adds happen inside one TUpdateGuard scope on the list.
    TUpdateGuard batch(*f.tabs->Tabs());
    for (int i = 0; i < 1000; ++i) f.tabs->Tabs()->Add(u"Tab");
  }
  f.ui.ProcessMessages();
  // Twenty scroll steps, letting pending messages run after each, as a user's clicks would.
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(f.tabs->ScrollRight());
    f.ui.ProcessMessages();
  }
  EXPECT_EQ(f.tabs->FirstShownPos(), 20);
  // Sums the measure calls for indexes from "from" up to, but not including, "to".
  auto count = [&](int from, int to) {
    int n = 0;
    for (int i = from; i < to; ++i) n += measured[size_t(i)];
    return n;
  };
  // Each of the first 30 tabs is measured at most twice, as the message says: once per device.
  EXPECT_LE(*std::max_element(measured.begin(), measured.begin() + 30), 2) << "once per device at most";
  EXPECT_EQ(count(40, 1000), 0);
  // Selecting the last tab scrolls straight to it: the tabs between are not measured.
  f.tabs->SetTabIndex(999);
  f.ui.ProcessMessages();
  EXPECT_EQ(f.tabs->SelectedPos(), 999);
  EXPECT_GT(f.tabs->FirstShownPos(), 990);
  EXPECT_EQ(count(40, 980), 0);
  EXPECT_LE(f.tabs->TabRect(999).Right, f.tabs->RightArrowRect().Left + 4);
  // New text: the tab is measured again when it is shown.
  const int before = measured[995];
  // New text makes the tab's stored width stale, so it is measured again when shown.
  f.tabs->Tabs()->Put(995, u"Wider");
  f.ui.ProcessMessages();
  EXPECT_GT(measured[995], before);
}

struct THintStrip : test::TTabSetFixture {
  // "Orders|All the orders" splits into caption and hint. Clients has no hint part. Tab 2 gets a
  // hint override.
  THintStrip() : TTabSetFixture({u"Orders|All the orders", u"Clients", u"Goods"}) {
    tabs->SetHint(u"The strip");
    tabs->SetShowHint(true);
    tabs->Tabs()->Tab(2)->HintOverride = u"Goods in stock";
  }
  // Returns the first visible tooltip window's THintWindow, found through its window handler.
  // Returns nullptr if no tooltip is shown, or if its handler is missing.
  THintWindow* Shown() {
    for (TWindowHandle h : ui.Backend().Windows()) {
      const auto* w = ui.Backend().Window(h);
      if (w->Visible && w->Params.Kind == TWindowKind::Tooltip) {
        auto* handler = FindWindowHandler(h);
        return handler ? dynamic_cast<THintWindow*>(handler->HandlerComponent()) : nullptr;
      }
    }
    return nullptr;
  }
};

TEST(KVTabSetHover, TheHoveredTabShowsItsOwnHintAtOnce) {
  THintStrip f;
  const struct {
    int Tab;
    const char16_t* Hint;
  } cases[] = {{0, u"All the orders"}, {1, u"Clients"}, {2, u"Goods in stock"}};
  for (const auto& c : cases) {
    f.ui.MoveTo(*f.tabs, f.At(c.Tab));
    EXPECT_EQ(f.tabs->HoveredPos(), c.Tab);
    // While a tab is hovered, the strip's own Hint is replaced by that tab's hint. Without a hint
    // part, the caption is used (Clients). The tooltip shows at once with that text.
    EXPECT_EQ(f.tabs->Hint(), c.Hint);
    ASSERT_NE(f.Shown(), nullptr) << c.Tab;
    EXPECT_EQ(f.Shown()->Text(), c.Hint);
  }
  // Past the tabs the strip's own hint comes back and the tab's hint goes.
  f.ui.MoveTo(*f.tabs, {f.tabs->Width() - 5, f.At(0).Y});
  EXPECT_EQ(f.tabs->HoveredPos(), -1);
  EXPECT_EQ(f.tabs->Hint(), u"The strip");
  EXPECT_EQ(f.Shown(), nullptr);
  f.ui.MoveTo(*f.tabs, f.At(1));
  // Leaving the strip for the form also clears the hovered tab and restores the strip's hint.
  f.ui.MoveTo(*f.form, {300, 250});
  EXPECT_EQ(f.tabs->HoveredPos(), -1);
  EXPECT_EQ(f.tabs->Hint(), u"The strip");
}

TEST(KVTabSetHover, NoTabHintWhileTheHintSwitchIsOff) {
  THintStrip f;
  // With the hint switch off for this scope, hovering is still tracked, but no tooltip appears.
  TShowControlHintsScope off(false);
  f.ui.MoveTo(*f.tabs, f.At(0));
  EXPECT_EQ(f.tabs->HoveredPos(), 0);
  EXPECT_EQ(f.Shown(), nullptr);
}

TEST(KVTabSetHover, TheHotTabRepaintsOnlyWhenItsLookDiffers) {
  THintStrip f;
  // The hot colours are set equal to the normal ones, so hovering changes nothing visible.
  f.tabs->SetHotUnselectedColor(f.tabs->UnselectedColor());
  f.tabs->SetHotSelectedColor(f.tabs->SelectedColor());
  f.tabs->SetHotTextColor(f.tabs->Font().Color());
  // Pending paints are flushed first, so the cleared recording holds only what the hover paints.
  f.ui.ProcessMessages();
  auto clear = [&] { f.ui.Recording(*f.form).Clear(); };
  auto painted = [&] { return !f.ui.Recording(*f.form).Items().empty(); };
  clear();
  f.ui.MoveTo(*f.tabs, f.At(1));
  EXPECT_FALSE(painted());
  // Now the hot unselected colour differs, so hovering over tab 2 must repaint.
  f.tabs->SetHotUnselectedColor(clYellow);
  clear();
  f.ui.MoveTo(*f.tabs, f.At(2));
  EXPECT_TRUE(painted());
}

}  // namespace
}  // namespace kv
