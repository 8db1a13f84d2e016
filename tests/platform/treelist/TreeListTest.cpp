// The platform's tree list: rows drawn and measured only where they show, keys and clicks moving
// the focused cell, in-place editors posting and cancelling, check boxes toggled in the cell.
#include "platform/app/VirtualKeys.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/controls/Form.h"
#include "platform/treelist/Editors.h"
#include "platform/treelist/TreeList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kv {
namespace {

// Builds a 400 by 300 form holding a 300 by 184 tree list with a text column Name and a check-box
// column Flag, then adds the requested number of top-level rows.
struct TTreeFixture {
  THeadlessDriver ui;
  std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
  TcxTreeList* list = nullptr;
  TcxTreeListColumn* name = nullptr;
  TcxTreeListColumn* flag = nullptr;
  TcxEditRepositoryCheckBoxItem* check = nullptr;

  explicit TTreeFixture(int rows = 20) {
    form->SetBounds(100, 100, 400, 300);
    form->Show();
    list = new TcxTreeList(form.get());
    list->SetParent(form.get());
    // Ten rows of 18 pixels fill the 180, so a page holds 9 rows once the header takes one, which
    // the key test relies on.
    list->SetBounds(10, 10, 300, 184);  // 180 pixels inside the frame: a header and 9 rows of 18
    name = list->CreateColumn();
    name->SetCaption(u"Name");
    flag = list->CreateColumn();
    flag->SetCaption(u"Flag");
    check = new TcxEditRepositoryCheckBoxItem(form.get());
    flag->SetRepositoryItem(check);
    // Row i gets the text "Row i" in column 0 and true in column 1 when i is even, so row 0 starts
    // checked and row 1 unchecked.
    for (int i = 0; i < rows; ++i) {
      TcxTreeListNode* node = list->Add();
      node->SetTexts(0, u"Row " + Utf8ToString(std::to_string(i)));
      node->SetValues(1, i % 2 == 0);
    }
  }
  void Paint() { ui.Recording(*form); }
};

TEST(TreeList, OnlyTheRowsOnThePageAreMeasuredAndPaintedWhateverTheirNumber) {
  // Row counts a hundred times apart must stay under the same bound of 12, so the drawing and
  // measuring work does not grow with the number of rows.
  for (int rows : {1000, 100000}) {
    TTreeFixture f(rows);
    f.list->SetCellAutoHeight(true);
    f.Paint();
    const int painted = f.list->PaintedRowCount();
    const int measured = f.list->MeasureCount();
    EXPECT_LE(painted, 12) << rows;
    EXPECT_LE(measured, 12) << rows;
    f.list->ScrollPageDown();
    f.Paint();
    // The counters are read as differences, so they add up across paints; the page after a page
    // down must draw as many rows as the first page and measure at most 12 more.
    EXPECT_EQ(f.list->PaintedRowCount() - painted, painted) << rows;
    EXPECT_LE(f.list->MeasureCount() - measured, 12) << rows;
  }
}

TEST(TreeList, KeysMoveTheFocusedCellAndScrollByPages) {
  TTreeFixture f;
  f.list->SetFocus();
  f.list->SetFocusedNode(f.list->VisibleNode(0));
  f.ui.PressKey(VK_DOWN);
  EXPECT_EQ(f.list->FocusedNode(), f.list->VisibleNode(1));
  const int page = f.list->RowsOnPage();
  EXPECT_EQ(page, 9);
  // Page Down from row 1 moves the focus 9 rows to row 10 and scrolls the top row to 9.
  f.ui.PressKey(VK_NEXT);
  EXPECT_EQ(f.list->FocusedNode(), f.list->VisibleNode(1 + page));
  EXPECT_EQ(f.list->TopIndex(), page);
  // End goes to row 19, the last of the 20 rows, and the checks ask that row 19 lie inside the
  // page that starts at TopIndex.
  f.ui.PressKey(VK_END);
  EXPECT_EQ(f.list->FocusedNode(), f.list->VisibleNode(19));
  EXPECT_GE(19, f.list->TopIndex());
  EXPECT_LT(19, f.list->TopIndex() + f.list->RowsOnPage());
  f.ui.PressKey(VK_HOME);
  EXPECT_EQ(f.list->TopIndex(), 0);
  EXPECT_EQ(f.list->FocusedColumn(), f.name);
  f.ui.PressKey(VK_RIGHT);
  EXPECT_EQ(f.list->FocusedColumn(), f.flag);
}

TEST(TreeList, AClickFocusesTheCellAndASecondOneOpensItsEditorWhichEnterPostsAndEscapeDrops) {
  TTreeFixture f;
  f.Paint();
  const TRect cell = f.list->CellRect(f.list->VisibleNode(2), f.name);
  const TPoint at{cell.Left + 10, cell.Top + 5};
  f.ui.Click(*f.list, at);
  EXPECT_EQ(f.list->FocusedNode(), f.list->VisibleNode(2));
  EXPECT_FALSE(f.list->Editing());
  // A second click on the already focused cell opens the in-place editor with the cell's text.
  f.ui.Click(*f.list, at);
  ASSERT_TRUE(f.list->Editing());
  EXPECT_EQ(f.list->InplaceEditor()->Text(), u"Row 2");
  f.ui.TypeText(u"New");
  // The cell must then read just "New", so the typed text replaces the editor's text rather than
  // adding to it.
  f.ui.PressKey(VK_RETURN);
  EXPECT_FALSE(f.list->Editing());
  EXPECT_TRUE(f.list->Focused());
  EXPECT_EQ(f.list->VisibleNode(2)->Texts(0), u"New");

  // F2 reopens the editor on the same cell; Escape then closes it, and the cell keeps "New".
  f.ui.PressKey(VK_F2);
  ASSERT_TRUE(f.list->Editing());
  f.ui.TypeText(u"Lost");
  f.ui.PressKey(VK_ESCAPE);
  EXPECT_FALSE(f.list->Editing());
  EXPECT_EQ(f.list->VisibleNode(2)->Texts(0), u"New");

  // A character typed on a cell starts editing with it; Down posts and moves on.
  f.ui.TypeText(u"Z");
  ASSERT_TRUE(f.list->Editing());
  // Down both posts "Z" into row 2 and moves the focus to row 3.
  f.ui.PressKey(VK_DOWN);
  EXPECT_EQ(f.list->VisibleNode(2)->Texts(0), u"Z");
  EXPECT_EQ(f.list->FocusedNode(), f.list->VisibleNode(3));
}

TEST(TreeList, CheckBoxesToggleInTheCellBetweenTwoStatesUnlessGrayedIsAllowed) {
  TTreeFixture f;
  f.list->SetFocus();
  f.list->SetFocusedNode(f.list->VisibleNode(0));
  f.list->SetFocusedColumn(f.flag);
  const TcxTreeListNode* node = f.list->VisibleNode(0);
  // Row 0 starts true, so two spaces go from true to false and back to true; without AllowGrayed
  // there are only these two states.
  f.ui.PressKey(VK_SPACE);
  EXPECT_EQ(node->Values(1), TcxEditValue(false));
  f.ui.PressKey(VK_SPACE);
  EXPECT_EQ(node->Values(1), TcxEditValue(true));
  EXPECT_FALSE(f.list->ShowEditor());  // no editor window for a check box
  // With AllowGrayed set, the third space goes from true to grayed; once ReadOnly is set, a
  // further space leaves the value grayed.
  f.check->Properties()->AllowGrayed = true;
  f.ui.PressKey(VK_SPACE);
  EXPECT_EQ(f.check->Properties()->StateOf(node->Values(1)), cbGrayed);
  f.check->Properties()->ReadOnly = true;
  f.ui.PressKey(VK_SPACE);
  EXPECT_EQ(f.check->Properties()->StateOf(node->Values(1)), cbGrayed);
}

TEST(TreeList, SpinEditorStepsInsideItsLimits) {
  TTreeFixture f;
  TcxCustomSpinEditProperties spin;
  spin.MinValue = 1;
  spin.MaxValue = 5;
  spin.Increment = 3;
  // The lambda captures the local spin properties by reference and hands them out for every cell
  // of the Name column.
  f.name->OnGetEditProperties = [&](TcxTreeListColumn*, TcxTreeListNode*, TcxCustomEditProperties*& p) { p = &spin; };
  f.list->VisibleNode(0)->SetValues(0, 2.0);
  f.list->SetFocus();
  f.list->SetFocusedNode(f.list->VisibleNode(0));
  ASSERT_TRUE(f.list->ShowEditor());
  auto* editor = dynamic_cast<TcxSpinEdit*>(f.list->InplaceEditor());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->Text(), u"2");
  // Starting from 2, Up adds the increment 3 and reaches 5, the maximum; a second Up stays at 5.
  f.ui.PressKey(VK_UP);
  EXPECT_EQ(editor->Text(), u"5");
  f.ui.PressKey(VK_UP);
  EXPECT_EQ(editor->Text(), u"5");
  f.ui.PressKey(VK_NEXT);  // the large step down stops at the minimum
  EXPECT_EQ(editor->Text(), u"1");
  // Starting from the minimum 1, Up gives 4, and Enter posts it as the number 4.0.
  f.ui.PressKey(VK_UP);
  f.ui.PressKey(VK_RETURN);
  EXPECT_EQ(f.list->VisibleNode(0)->Values(0), TcxEditValue(4.0));
}

TEST(TreeList, CollapsedParentsHideTheirChildrenAndRemovedNodesLeaveNoFocus) {
  // Three rows; row 1 gets a child and a grandchild, so 5 rows are visible while everything is
  // expanded.
  TTreeFixture f(3);
  TcxTreeListNode* parent = f.list->VisibleNode(1);
  TcxTreeListNode* child = parent->AddChild();
  child->AddChild();
  EXPECT_EQ(f.list->VisibleCount(), 5);
  EXPECT_EQ(child->Level(), 1);
  // Collapsing row 1 hides both of its descendants, leaving 3 visible rows and -1 as the child's
  // visible index.
  parent->SetExpanded(false);
  EXPECT_EQ(f.list->VisibleCount(), 3);
  EXPECT_EQ(child->VisibleIndex(), -1);
  f.list->SetFocusedNode(child);  // focusing a hidden row opens its parents
  EXPECT_TRUE(parent->Expanded());
  EXPECT_EQ(child->VisibleIndex(), 2);
  // Deleting the subtree that holds the focused child clears the focus and leaves the 3 top-level
  // rows.
  parent->DeleteChildren();
  EXPECT_EQ(f.list->FocusedNode(), nullptr);
  EXPECT_EQ(f.list->VisibleCount(), 3);
}

}  // namespace
}  // namespace kv
