// A pop-up lookup list driven the way a user drives it: keys reach it through the keyboard hook
// while the edit keeps the focus, clicks choose a cell, a click outside closes it. Whatever way the
// list goes, it is freed, no hook stays installed and no pop-up list stays current.
#include "PopupFixture.h"

#include "data/BoundControl.h"
#include "platform/app/Application.h"
#include "platform/app/MessageQueue.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/StringTable.h"

#include <gtest/gtest.h>

#include <functional>

namespace kv::test {
namespace {

// A box on the form that keeps what reached it.
class TProbe : public TCustomControl {
 public:
  explicit TProbe(TComponent* owner) : TCustomControl(owner) {}
  // Counts of presses per button that reached MouseDown; the outside-click test reads them to tell
  // which presses the open list let through to the form.
  int LeftPresses = 0;
  int RightPresses = 0;
  // Counts Click calls, which need both the press and the release to reach this control.
  int Clicks = 0;

 protected:
  // The count is taken before the base handler runs, so the base's own handling stays unchanged.
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override {
    (button == mbLeft ? LeftPresses : RightPresses) += 1;
    TCustomControl::MouseDown(button, shift, x, y);
  }
  void Click() override {
    ++Clicks;
    TCustomControl::Click();
  }
};

// The midpoint of a cell in the list's client coordinates, as CellRect gives them; integer halves
// round down, so Rect(1, 41, 61, 61) gives (31, 51).
TPoint CellCentre(TCustomLookUpList& list, int32_t index) {
  const TRect r = list.CellRect(index);
  return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

TEST(LookUpPopup, EscapeClosesWithoutCallbackALetterLeavesItOpen) {
  TPopupFixture f;
  f.Fill(3);
  TCustomLookUpList* list = f.PullDown();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->Showing());
  // hooksBefore was taken when the fixture was built, so each of the three chains must have
  // exactly one more hook while the list is open.
  EXPECT_EQ(HookCount(WH_KEYBOARD), f.hooksBefore.Keyboard + 1);
  EXPECT_EQ(HookCount(WH_MOUSE), f.hooksBefore.Mouse + 1);
  EXPECT_EQ(HookCount(WH_CALLWNDPROC), f.hooksBefore.WndProc + 1);

  // The reference is cleared when the list is freed, which lets the test see the free later
  // without touching a dead pointer.
  TComponentRef<TCustomLookUpList> alive;
  alive = list;
  f.ui.TypeText(u"A");
  EXPECT_EQ(TCustomLookUpList::CurrentPopup(), list);
  EXPECT_EQ(f.edit->Text(), u"") << "the letter went to the list, not to the edit under it";
  // With no hot cell yet, one Down makes the first cell hot.
  f.ui.PressKey(VK_DOWN);
  EXPECT_EQ(list->HotCell(), 0);

  f.ui.PressKey(VK_ESCAPE);
  EXPECT_EQ(TCustomLookUpList::CurrentPopup(), nullptr);
  EXPECT_TRUE(f.chosen.empty());
  EXPECT_EQ(alive.Get(), nullptr) << "the closed list is freed by the loop";
  // A freshly built THookCounts reads the chains now; equality with hooksBefore means all three
  // hooks are gone.
  EXPECT_EQ(THookCounts{}, f.hooksBefore);
  EXPECT_EQ(f.edit->Text(), u"");
}

TEST(LookUpPopup, TheChosenItemHandsBackTheTextItsReturnKindNames) {
  struct TCase {
    TReturnStr ReturnStr;
    const char* Expected;
  };
  const TCase cases[] = {
      {rsCaption, "|Tak"},            // the short part of "Tak|extra", its "&" gone
      {rsHint, "|the long part"},     // the long part of the hint, trimmed
      {rsId, "|7"},
      {rsIdStr, "|T"},                // cut at the first "|"
      {rsNo, "|"},
  };
  // Each return kind gets its own fixture, so hooks, choices and LastListIndex do not carry over
  // between cases.
  for (const TCase& c : cases) {
    SCOPED_TRACE(StringToUtf8(EnumInfoOf<TReturnStr>().NameOf(c.ReturnStr)));
    TPopupFixture f;
    // The arguments are caption, Id string, hint and Id; the expected texts above are taken from
    // these, and the item is added before Fill so it is cell 0.
    f.lookUp->AddItem(u"&Tak|extra", u"T|YRED", u"short|  the long part ", 7);
    f.Fill(2);
    TCustomLookUpList* list = f.PullDown(c.ReturnStr);
    ASSERT_NE(list, nullptr);
    // Down makes cell 0 hot and Return chooses it; LastListIndex then records that index.
    f.ui.PressKey(VK_DOWN);
    f.ui.PressKey(VK_RETURN);
    ASSERT_EQ(f.chosen.size(), 1u);
    EXPECT_EQ(f.chosen[0], c.Expected);
    EXPECT_EQ(f.lookUp->LastListIndex, 0);
    EXPECT_EQ(THookCounts{}, f.hooksBefore);
  }
}

TEST(LookUpPopup, AClickChoosesTheCellUnderTheMouseWithTheListsPrefix) {
  TPopupFixture f;
  f.Fill(4);
  TCustomLookUpList* list = f.PullDown();
  ASSERT_NE(list, nullptr);
  // The prefix is set after the list opened and still reaches the callback as its prefix argument.
  list->TextPrefix = u"2 x ";
  // Hovering alone makes the cell hot, before any click.
  f.ui.MoveTo(*list, CellCentre(*list, 2));
  EXPECT_EQ(list->HotCell(), 2);
  f.ui.Click(*list, CellCentre(*list, 2));
  EXPECT_EQ(f.chosen, std::vector<std::string>{"2 x |Item 2"});
  EXPECT_EQ(TCustomLookUpList::CurrentPopup(), nullptr);
  EXPECT_EQ(THookCounts{}, f.hooksBefore);
}

TEST(LookUpPopup, ADisabledCellIsNotChosen) {
  TPopupFixture f;
  f.Fill(2);
  f.lookUp->Items()->Items(1)->SetEnabled(false);
  TCustomLookUpList* list = f.PullDown();
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(list->IsItemEnabled(1));
  // The click on the disabled cell chooses nothing; the following Return finds the hot cell
  // disabled and moves to cell 0, and only a second Return chooses it.
  f.ui.Click(*list, CellCentre(*list, 1));
  f.ui.PressKey(VK_RETURN);  // on the disabled hot cell: moves to the first cell instead
  EXPECT_TRUE(f.chosen.empty());
  EXPECT_EQ(list->HotCell(), 0);
  f.ui.PressKey(VK_RETURN);
  EXPECT_EQ(f.chosen, std::vector<std::string>{"|Item 0"});
}

TEST(LookUpPopup, TheAddEditCellRunsTheLookupsEditItemsInsteadOfTheCallback) {
  TPopupFixture f;
  f.Fill(3);
  f.lookUp->SetAddEditItem(true);
  int edits = 0;
  // A non-null marker, so that the check below proves the handler was called with a null sender
  // rather than never setting it.
  TObject* sender = reinterpret_cast<TObject*>(1);
  f.lookUp->OnEditItems = [&](TObject* s, const TSetTextEvent& onSetText) {
    ++edits;
    sender = s;
    EXPECT_EQ(TCustomLookUpList::CurrentPopup(), nullptr) << "the list is closed before the items are edited";
    // A text handed to onSetText goes to the fixture's callback, so the chosen list holds only
    // this and nothing from the clicked cell.
    onSetText(nullptr, u"Item 9", u"");
  };
  TCustomLookUpList* list = f.PullDown();
  ASSERT_NE(list, nullptr);
  // The edit cell is added after the three items, at index 3.
  ASSERT_EQ(list->CellCount(), 4);
  EXPECT_EQ(list->GetCaption(3, false), LoadStr(AddEditCaptionStr));
  EXPECT_EQ(LoadStr(AddEditCaptionStr), u"Правка");
  EXPECT_EQ(list->GetHint(3), u"Добавление и удаление элементов списка.");
  f.ui.Click(*list, CellCentre(*list, 3));
  EXPECT_EQ(edits, 1);
  EXPECT_EQ(sender, nullptr) << "a pull-down list has no owner control";
  EXPECT_EQ(f.chosen, std::vector<std::string>{"|Item 9"}) << "only what EditItems handed on";
  EXPECT_EQ(THookCounts{}, f.hooksBefore);
}

TEST(LookUpPopup, AClickOutsideClosesItAndReachesTheWindowARightClickIsSwallowed) {
  TPopupFixture f;
  f.Fill(3);
  auto* probe = new TProbe(f.form.get());
  probe->SetParent(f.form.get());
  // Placed in the form's client area away from the edit at (20, 20), so a click on it lands
  // outside the list.
  probe->SetBounds(250, 200, 60, 40);
  TCustomLookUpList* list = f.PullDown();
  ASSERT_NE(list, nullptr);

  // The right click reaches neither the probe nor closes the list.
  f.ui.Click(*probe, mbRight);
  EXPECT_EQ(probe->RightPresses, 0) << "a right press outside the list is kept from the window";
  EXPECT_EQ(TCustomLookUpList::CurrentPopup(), list) << "and leaves the list open";

  // A left click outside both closes the list and reaches the probe as a press and a whole click.
  f.ui.Click(*probe);
  EXPECT_EQ(TCustomLookUpList::CurrentPopup(), nullptr);
  EXPECT_EQ(probe->LeftPresses, 1);
  EXPECT_EQ(probe->Clicks, 1) << "press and release both reach the window under the mouse";
  EXPECT_TRUE(f.chosen.empty());
  EXPECT_EQ(THookCounts{}, f.hooksBefore);
}

TEST(LookUpPopup, NoHookStaysInstalledWhicheverWayTheListGoes) {
  struct TCase {
    const char* Name;
    std::function<void(TPopupFixture&, TCustomLookUpList&)> Leave;
  };
  // Each case leaves the list a different way; the loop below checks the same three outcomes after
  // each.
  const TCase cases[] = {
      {"choice", [](TPopupFixture& f, TCustomLookUpList&) { f.ui.PressKey(VK_DOWN), f.ui.PressKey(VK_RETURN); }},
      {"escape", [](TPopupFixture& f, TCustomLookUpList&) { f.ui.PressKey(VK_ESCAPE); }},
      {"another key", [](TPopupFixture& f, TCustomLookUpList&) { f.ui.PressKey(VK_HOME); }},
      {"click outside", [](TPopupFixture& f, TCustomLookUpList&) { f.ui.Click(*f.form, {300, 250}); }},
      {"form deactivated",
       [](TPopupFixture& f, TCustomLookUpList&) {
         // Sent straight to the form to deactivate it; Settle then lets the list react and be
         // freed.
         SendMessage(f.form->Handle(), WM_ACTIVATE, WA_INACTIVE, 0);
         f.Settle();
       }},
      {"replaced by another list",
       [](TPopupFixture& f, TCustomLookUpList& list) {
         TLookUp other;
         other.AddItem(u"x", u"", u"", 1);
         // Opening a second list closes the first at once; Escape below closes the second so that
         // no list is current when the loop checks.
         other.PullDown(0, 0, 10, 10, rsCaption, f.callback);
         EXPECT_NE(TCustomLookUpList::CurrentPopup(), &list);
         EXPECT_TRUE(list.Closed());
         f.ui.PressKey(VK_ESCAPE);
       }},
      {"callback throws",
       [](TPopupFixture& f, TCustomLookUpList& list) {
         // The handler throws on the choice; the test expects one message box, so the exception is
         // reported there and does not leave PressKey.
         list.OnSetText = [](TObject*, const String&, const String&) { throw Exception(u"refused"); };
         f.ui.PressKey(VK_DOWN), f.ui.PressKey(VK_RETURN);
         EXPECT_EQ(f.ui.Boxes().Boxes().size(), 1u) << "the failure is reported";
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TPopupFixture f;
    f.Fill(3);
    TCustomLookUpList* list = f.PullDown();
    ASSERT_NE(list, nullptr);
    TComponentRef<TCustomLookUpList> alive;
    alive = list;
    c.Leave(f, *list);
    // Deferred releases must run before the list can show as freed.
    f.Settle();
    EXPECT_EQ(TCustomLookUpList::CurrentPopup(), nullptr);
    EXPECT_EQ(alive.Get(), nullptr);
    EXPECT_EQ(THookCounts{}, f.hooksBefore);
  }
}

TEST(LookUpPopup, AHelpListGoesWithTheFormThatOwnsIt) {
  TPopupFixture f;
  f.Fill(3);
  auto other = std::make_unique<TForm>(nullptr);
  other->SetBounds(500, 100, 200, 200);
  other->Show();
  // With a form instead of an edit the list is owned by that form and placed under its bottom
  // edge.
  ASSERT_TRUE(f.lookUp->ShowHelpList(other.get(), rsCaption, f.callback));
  TCustomLookUpList* list = TCustomLookUpList::CurrentPopup();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Owner(), other.get());
  EXPECT_EQ(list->Top(), other->Top() + other->Height()) << "placed under its form";
  // Destroying the owning form must close its list and take the hooks with it.
  other.reset();
  EXPECT_EQ(TCustomLookUpList::CurrentPopup(), nullptr);
  EXPECT_EQ(THookCounts{}, f.hooksBefore);
}

TEST(LookUpPopup, AFailureWhileOpeningLeavesNoListAndNoHook) {
  TPopupFixture f;
  f.Fill(3);
  // Measuring runs while the list opens, so the throw escapes PullDown itself.
  f.lookUp->OnMeasureItem = [](TComponent*, TCanvas*, TDisplayStyle, int32_t, int32_t&, int32_t&, int32_t&) {
    throw Exception(u"cannot measure");
  };
  EXPECT_THROW(f.PullDown(), Exception);
  EXPECT_EQ(TCustomLookUpList::CurrentPopup(), nullptr);
  EXPECT_EQ(THookCounts{}, f.hooksBefore);
}

TEST(LookUpPopup, TheBooleanListShowsTheSecondTextFirstAndFreesItsLookup) {
  TPopupFixture f;
  ASSERT_TRUE(ShowValueListProc()) << "the lists install the Boolean pull-down";
  // The two texts come back in the reverse order, and the temporary lookup is owned by the list so
  // that it is freed with it.
  TLookUpList* list = ShowBooleanList(f.edit, {u"Нет", u"Да"}, f.callback);
  ASSERT_EQ(TCustomLookUpList::CurrentPopup(), list);
  ASSERT_EQ(list->CellCount(), 2);
  EXPECT_EQ(list->GetCaption(0, false), u"Да");
  EXPECT_EQ(list->GetCaption(1, false), u"Нет");
  EXPECT_EQ(list->LookUp()->Owner(), list);
  EXPECT_EQ(list->Top(), f.EditRect().Bottom) << "under its owner";
  // The first Down makes cell 0 hot, the second cell 1, which holds the first text passed in;
  // Return chooses it.
  f.ui.PressKey(VK_DOWN);
  f.ui.PressKey(VK_DOWN);
  f.ui.PressKey(VK_RETURN);
  EXPECT_EQ(f.chosen, std::vector<std::string>{"|Нет"});
  EXPECT_EQ(THookCounts{}, f.hooksBefore);
}

}  // namespace
}  // namespace kv::test
