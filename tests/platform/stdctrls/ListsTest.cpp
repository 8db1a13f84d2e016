// List and combo boxes: owner-draw measuring and drawing, selection notifications (from the user
// only), the drop-down list as a pop-up window, and RecreateWnd keeping the item index.
#include "StdCtrlsTestSupport.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/ListBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

// A list box on the shown form whose OnClick logs the index as it stands when the handler runs, so
// each entry shows the index after the change.
struct TListFixture : test::TFormFixture {
  TListBox* list = Add<TListBox>(10, 10, 150, 104);  // 100 pixels inside the frame
  std::vector<std::string> log;
  TListFixture() {
    list->OnClick = [this](TObject*) { log.push_back("click " + std::to_string(list->ItemIndex())); };
  }
};

TEST(ListBox, VariableItemsAreMeasuredOnceEachAndAgainWhenTheWindowIsMadeAnew) {
  TListFixture f;
  f.list->SetStyle(lbOwnerDrawVariable);
  std::vector<int> measured;
  // Heights grow by 5: 10, 15 and 20, so the items start at 0, 10 and 25; item 2 spans 25 to 45,
  // and y 24 still falls in item 1.
  f.list->OnMeasureItem = [&](TWinControl*, int index, int& height) {
    measured.push_back(index);
    height = 10 + index * 5;
  };
  // The window exists before the items are added; even so, with the adds inside
  // BeginUpdate/EndUpdate, each item is measured once.
  f.list->HandleNeeded();
  f.list->Items()->BeginUpdate();
  for (const char16_t* s : {u"a", u"b", u"c"}) f.list->Items()->Add(s);
  f.list->Items()->EndUpdate();
  EXPECT_EQ(measured, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(f.list->ItemRect(2), Rect(0, 25, f.list->ClientWidth(), 45));
  EXPECT_EQ(f.list->ItemAtPos({5, 24}, true), 1);
  measured.clear();
  f.list->SetItemIndex(2);
  // Making the window anew measures every item again and carries the selected index 2 over.
  f.list->RecreateWnd();
  EXPECT_EQ(measured, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(f.list->ItemIndex(), 2);
  // Fixed heights are never measured.
  f.list->SetStyle(lbOwnerDrawFixed);
  measured.clear();
  f.list->Items()->Add(u"d");
  EXPECT_TRUE(measured.empty());
  // Every row now has the fixed ItemHeight, item 1 included though it was measured at 15.
  EXPECT_EQ(f.list->ItemRect(1).Height(), f.list->ItemHeight());
}

TEST(ListBox, OwnerDrawGetsEachVisibleItemWithItsState) {
  TListFixture f;
  f.list->SetStyle(lbOwnerDrawFixed);
  f.list->SetItemHeight(20);
  for (const char16_t* s : {u"a", u"b", u"c", u"d", u"e", u"f", u"g"}) f.list->Items()->Add(s);
  f.list->SetItemIndex(1);
  f.list->SetFocus();
  struct TDrawn {
    int Index;
    TRect Rect;
    bool Selected, Focused;
  };
  std::vector<TDrawn> drawn;
  f.list->OnDrawItem = [&](TWinControl*, int index, const TRect& rect, TOwnerDrawState state) {
    drawn.push_back({index, rect, state.Contains(odSelected), state.Contains(odFocused)});
  };
  f.ui.Recording(*f.form);
  // Five whole rows fit in 100 pixels; a sixth is cut off and still drawn.
  ASSERT_EQ(drawn.size(), 5u);
  EXPECT_EQ(drawn[1].Index, 1);
  EXPECT_TRUE(drawn[1].Selected && drawn[1].Focused);
  EXPECT_FALSE(drawn[0].Selected || drawn[2].Selected);
  // With 20-pixel rows, row 3 spans 60 to 80.
  EXPECT_EQ(drawn[3].Rect, Rect(0, 60, f.list->ClientWidth(), 80));
}

TEST(ListBox, TheUserChangingTheIndexNotifiesTheProgramDoesNot) {
  TListFixture f;
  for (const char16_t* s : {u"Apple", u"Banana", u"Cherry", u"Blueberry"}) f.list->Items()->Add(s);
  f.list->SetItemIndex(0);  // no notification
  f.list->SetFocus();
  // Down moves 0 to 1, End to 3, the last item; the click at y 40 hits row 2 of 16-pixel rows (32
  // to 48); typing b goes from Cherry to Blueberry at 3.
  f.ui.PressKey(VK_DOWN);
  f.ui.PressKey(VK_END);
  f.ui.PressKey(VK_END);  // no change, no notification
  f.ui.Click(*f.list, {10, 3 * 16 - 8});
  f.ui.TypeText(u"b");  // the next item after Cherry that starts with "b"
  EXPECT_EQ(f.log, (std::vector<std::string>{"click 1", "click 3", "click 2", "click 3"}));
  std::vector<uint16_t> codes;
  auto previous = f.list->WindowProc;
  // Notes the notification code, the high word of WParam, of each CN_COMMAND, then passes the
  // message on.
  f.list->WindowProc = [&](TMessage& m) {
    if (m.Msg == CN_COMMAND) codes.push_back(HiWord(m.WParam));
    previous(m);
  };
  // A double click on row 0 while index 3 is selected first changes the selection, then reports
  // the double click.
  f.ui.DoubleClick(*f.list, {10, 8});
  EXPECT_EQ(codes, (std::vector<uint16_t>{LBN_SELCHANGE, LBN_DBLCLK}));
  // The wrapper refers to codes and previous, which are destroyed before f, so without restoring
  // it messages during f's teardown would reach them.
  f.list->WindowProc = previous;
}

// A combo box of six items whose four handlers log, in order, each event with the index or text at
// that moment.
struct TComboFixture : test::TFormFixture {
  TComboBox* combo = Add<TComboBox>(10, 10, 150, 24);
  std::vector<std::string> log;
  TComboFixture() {
    for (const char16_t* s : {u"one", u"two", u"three", u"four", u"five", u"six"}) combo->Items()->Add(s);
    combo->OnClick = [this](TObject*) { log.push_back("click " + std::to_string(combo->ItemIndex())); };
    combo->OnChange = [this](TObject*) { log.push_back("change " + StringToUtf8(combo->Text())); };
    combo->OnDropDown = [this](TObject*) { log.push_back("drop"); };
    combo->OnCloseUp = [this](TObject*) { log.push_back("close"); };
  }
};

TEST(ComboBox, TheDropDownIsAPopUpOfDropDownCountRowsBelowTheBox) {
  TComboFixture f;
  f.combo->SetDropDownCount(4);
  f.combo->SetStyle(csDropDownList);
  f.combo->SetItemIndex(1);
  // The index is set by the program before the log is cleared, so only what the click causes is
  // compared.
  f.log.clear();
  f.ui.Click(*f.combo);
  ASSERT_TRUE(f.combo->DroppedDown());
  TComboListWindow* list = f.combo->ListWindow();
  ASSERT_TRUE(list && list->Visible());
  EXPECT_EQ(list->WindowKind(), TWindowKind::Popup);
  EXPECT_EQ(list->ClientHeight(), 4 * f.combo->ItemHeight());
  // The list's top is the box's client origin on screen plus its client height plus 2.
  EXPECT_EQ(list->Top(), f.combo->ClientToScreen({0, 0}).Y + f.combo->ClientHeight() + 2);  // below the frame
  EXPECT_EQ(list->HotIndex(), 1);
  // Choosing an item in the list closes it, then tells of the choice.
  f.ui.MoveTo(*list, {10, 3 * 16 + 8});
  f.ui.Click(*list, {10, 3 * 16 + 8});
  EXPECT_FALSE(f.combo->DroppedDown());
  EXPECT_FALSE(list->Visible());
  EXPECT_EQ(f.combo->ItemIndex(), 3);
  EXPECT_EQ(f.combo->Text(), u"four");
  EXPECT_EQ(f.log, (std::vector<std::string>{"drop", "click 3", "change four", "close"}));
}

TEST(ComboBox, KeysMoveTheIndexAndEscapeOrLeavingClosesTheList) {
  TComboFixture f;
  auto* next = f.Add<TComboBox>(10, 50, 150, 24);
  int selects = 0;
  f.combo->OnSelect = [&](TObject*) { ++selects; };
  f.combo->SetFocus();
  // Starting with no item selected, two Down presses select one and then two, each firing OnSelect
  // once and logging a click.
  f.ui.PressKey(VK_DOWN);
  f.ui.PressKey(VK_DOWN);
  EXPECT_EQ(f.combo->Text(), u"two");
  EXPECT_EQ(selects, 2);
  // F4 and Alt+Down each drop the list; Escape and the focus moving to the other box each close
  // it, so every drop in the log is paired with a close.
  f.ui.PressKey(VK_F4);
  EXPECT_TRUE(f.combo->DroppedDown());
  f.ui.PressKey(VK_ESCAPE);  // closes the list, does not reach the form
  EXPECT_FALSE(f.combo->DroppedDown());
  f.ui.PressKey(VK_DOWN, {ssAlt});
  EXPECT_TRUE(f.combo->DroppedDown());
  next->SetFocus();
  EXPECT_FALSE(f.combo->DroppedDown());
  // With OnSelect set, a choice fires it instead of OnChange.
  EXPECT_EQ(f.log, (std::vector<std::string>{"click 0", "click 1", "drop", "close", "drop", "close"}));
}

TEST(ComboBox, OwnerDrawVariableMeasuresEveryItemAndDrawsTheFieldAsAnItem) {
  TComboFixture f;
  f.combo->SetStyle(csOwnerDrawVariable);
  int measures = 0;
  f.combo->OnMeasureItem = [&](TWinControl*, int index, int& height) {
    ++measures;
    height = index == 0 ? 30 : 12;
  };
  std::vector<std::pair<int, bool>> drawn;  // index, as the field
  f.combo->OnDrawItem = [&](TWinControl*, int index, const TRect&, TOwnerDrawState state) {
    drawn.emplace_back(index, state.Contains(odComboBoxEdit));
  };
  f.combo->HandleNeeded();
  // Counting restarts after the window is made, so the 7 below comes from adding one item: every
  // item is measured again, not only the new one.
  measures = 0;
  f.combo->Items()->Add(u"seven");
  EXPECT_EQ(measures, 7);
  EXPECT_EQ(f.combo->ItemHeightOf(0), 30);
  f.combo->SetItemIndex(2);
  f.ui.Recording(*f.form);
  ASSERT_FALSE(drawn.empty());
  // The last thing drawn is the field, as item 2 with odComboBoxEdit.
  EXPECT_EQ(drawn.back(), (std::pair<int, bool>{2, true}));
  drawn.clear();
  f.combo->SetDroppedDown(true);
  // 30 + 12 * 7 rows of the list: DropDownCount (8) caps them.
  EXPECT_EQ(f.combo->ListWindow()->ClientHeight(), 30 + 12 * 6);
  f.ui.Recording(*f.combo->ListWindow());
  EXPECT_EQ(drawn.front(), (std::pair<int, bool>{0, false}));
}

TEST(ComboBox, RecreateWndKeepsTheIndexTextAndSelection) {
  TComboFixture f;
  f.combo->SetItemIndex(4);
  f.combo->SetFocus();
  // Characters 1 and 2 of "five", that is "iv", must stay selected across the new window.
  f.combo->SetSelStart(1);
  f.combo->SetSelLength(2);
  f.combo->RecreateWnd();
  EXPECT_EQ(f.combo->ItemIndex(), 4);
  EXPECT_EQ(f.combo->Text(), u"five");
  EXPECT_EQ(f.combo->SelText(), u"iv");
  f.combo->SetStyle(csDropDownList);  // a new window of another style
  EXPECT_EQ(f.combo->ItemIndex(), 4);
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

TEST(ComboBox, ABoxFreedWhileDroppedDownClosesItsListWithoutCallingHandlers) {
  THeadlessDriver ui;
  int closeUps = 0;
  {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(100, 100, 300, 200);
    auto* combo = new TComboBox(form.get());
    combo->SetParent(form.get());
    combo->Items()->Add(u"one");
    form->Show();
    combo->OnCloseUp = [&](TObject*) { ++closeUps; };
    combo->SetDroppedDown(true);
    ASSERT_TRUE(combo->ListWindow()->Visible());
  }
  // closeUps outlives the block: freeing the box closed its list without calling OnCloseUp.
  EXPECT_EQ(closeUps, 0);
}

}  // namespace
}  // namespace kv
