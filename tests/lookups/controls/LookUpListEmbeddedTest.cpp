// A lookup list declared in a form resource (embedded: one column, sized to its cells, no hooks, it
// stays after a choice), the hint of the cell under the mouse, and a pop-up list of actions whose
// cells follow their actions' state and whose choice runs the action.
#include "PopupFixture.h"

#include "platform/actions/Actions.h"
#include "platform/device/RecordingDevice.h"
#include "platform/resources/ComponentResource.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// The list refers to the lookup Kinds by name. Its OnSetText names a handler that the test
// registers on the form before the resource is read.
const char16_t* const PickerForm =
    u"object Picker: TForm\n"
    u"  Left = 100\n"
    u"  Top = 100\n"
    u"  Width = 300\n"
    u"  Height = 240\n"
    u"  object Kinds: TLookUp\n"
    u"    DisplayStyle = dsCaption\n"
    u"  end\n"
    u"  object List: TLookUpList\n"
    u"    Left = 10\n"
    u"    Top = 10\n"
    u"    LookUp = Kinds\n"
    u"    Style = lsStandsrd\n"
    u"    DisplayStyle = dsCaption\n"
    u"    OnSetText = ListSetText\n"
    u"  end\n"
    u"end\n";

// Integer midpoint of the cell's rect, used as the target for clicks and mouse moves.
TPoint CellCentre(TCustomLookUpList& list, int32_t index) {
  const TRect r = list.CellRect(index);
  return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

TEST(LookUpListEmbedded, ALoadedListIsOneColumnSizedToItsCellsAndStaysAfterAChoice) {
  THeadlessDriver ui;
  // A snapshot of the hook counts taken before the form exists, compared after showing it to check
  // that nothing was hooked.
  const THookCounts before;
  auto form = std::make_unique<TForm>(nullptr);
  String chosen;
  form->RegisterHandler(u"ListSetText",
                        TSetTextEvent([&](TObject*, const String& text, const String&) { chosen = text; }));
  ReadComponentResource(*form, PickerForm, u"Picker.kvr");
  auto* list = dynamic_cast<TLookUpList*>(form->FindComponent(u"List"));
  auto* kinds = dynamic_cast<TLookUp*>(form->FindComponent(u"Kinds"));
  ASSERT_TRUE(list && kinds);
  EXPECT_TRUE(list->Embedded());
  EXPECT_EQ(list->LookUp(), kinds);
  for (int i = 0; i < 5; ++i) kinds->AddItem(u"Kind " + IntToStr(i), u"", u"", i);
  form->Show();
  ui.ProcessMessages();
  EXPECT_EQ(list->ColCount(), 1);
  EXPECT_EQ(list->RowCount(), 5);
  // The five cells stack in one column, plus 4 for the border on each dimension.
  EXPECT_EQ(list->Height(), 5 * list->CellHeight() + 4) << "sized to its cells, raised look, single border";
  EXPECT_EQ(list->Width(), list->CellWidth() + 4);
  EXPECT_EQ(THookCounts{}, before) << "an embedded list hooks nothing";

  // Clicking cell 3 delivers its caption through OnSetText. The embedded list stays shown, and the
  // lookup records 3 as LastListIndex.
  ui.Click(*list, CellCentre(*list, 3));
  EXPECT_EQ(chosen, u"Kind 3");
  EXPECT_FALSE(list->Closed());
  EXPECT_TRUE(list->Showing());
  EXPECT_EQ(kinds->LastListIndex, 3);
}

TEST(LookUpListEmbedded, TheCellUnderTheMouseBecomesHotAndShowsItsHint) {
  TPopupFixture f;
  f.lookUp->AddItem(u"Tak", u"", u"Agreed", 1);
  f.lookUp->AddItem(u"Nie", u"", u"", 0);
  // Through the pull-down list, the hot cell follows the mouse. An item with no hint of its own
  // offers its caption as the hint.
  TCustomLookUpList* list = f.PullDown();
  ASSERT_NE(list, nullptr);
  f.ui.MoveTo(*list, CellCentre(*list, 0));
  EXPECT_EQ(list->HotCell(), 0);
  EXPECT_EQ(list->Hint(), u"Agreed");
  EXPECT_TRUE(list->ShowHint());
  f.ui.MoveTo(*list, CellCentre(*list, 1));
  EXPECT_EQ(list->HotCell(), 1);
  EXPECT_EQ(list->Hint(), u"Nie") << "an item without a hint of its own offers its caption";
}

TEST(LookUpListEmbedded, AListOfActionsFollowsTheirStateAndRunsTheChosenOne) {
  TPopupFixture f;
  TActionList actions(nullptr);
  auto* open = new TAction(&actions);
  open->Caption = u"Open";
  auto* save = new TAction(&actions);
  save->Caption = u"Save";
  int opened = 0;
  open->OnExecute = [&](TObject*) { ++opened; };
  TActionsLookUp lookUp;
  lookUp.AddAction(open);
  lookUp.AddAction(save);
  lookUp.SetDisplayStyle(dsCaption);
  const TRect r = f.EditRect();
  ASSERT_TRUE(lookUp.PullDown(r.Left, r.Top, r.Width(), r.Height(), rsCaption, f.callback));
  TCustomLookUpList* list = TCustomLookUpList::CurrentPopup();
  ASSERT_NE(list, nullptr);
  TRecordingDevice& device = f.ui.Recording(*list);
  // Cleared so that only drawing after Save is disabled gets checked.
  device.Clear();
  save->Enabled = false;
  // Advancing the clock lets the list's timer repaint the cell whose action changed state.
  f.ui.Advance(100);
  f.ui.Recording(*list);
  bool greySave = false;
  for (const TDrawItem& t : device.Texts()) greySave |= t.Text == u"Save" && t.Color == clGrayText;
  EXPECT_TRUE(greySave) << "the timer repainted the cell whose action was disabled";

  // Clicking Open's cell runs its OnExecute, delivers the choice through the fixture's callback,
  // and closes the pop-up, so CurrentPopup returns nullptr.
  f.ui.Click(*list, CellCentre(*list, 0));
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(f.chosen, std::vector<std::string>{"|Open"});
  EXPECT_EQ(TCustomLookUpList::CurrentPopup(), nullptr);
}

}  // namespace
}  // namespace kv::test
