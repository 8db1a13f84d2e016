// The data-aware combo box and list box: text mode and the index modes, values that name no item,
// the change event of a refresh, writing on selection and on exit, and a default passed through.
#include "DBTestSupport.h"
#include "lookups/LookUp.h"
#include "platform/app/VirtualKeys.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// Fixture with a lookup of three items whose Ids (10, 20, 30) differ from their positions (0, 1,
// 2), so a test can tell whether a control wrote the Id or the position.
class ListControlsTest : public DBControlTest {
 protected:
  ListControlsTest() {
    Kinds = new TLookUp(&Module);
    Kinds->SetName(u"Kinds");
    Kinds->AddItem(u"Red", u"R", u"", 10);
    Kinds->AddItem(u"Green", u"G", u"", 20);
    Kinds->AddItem(u"Blue", u"B", u"", 30);
  }
  // Binds the "Kind" lookup field to Kinds with the given value mode, which decides whether the
  // field holds the item's text, its position or its Id.
  TDataLookUpField* Kind(TValueMode mode) {
    auto* f = Field<TDataLookUpField>(u"Kind");
    f->SetLookUp(Kinds);
    f->SetValueMode(mode);
    return f;
  }
  template <class T>
  T* AddList(std::initializer_list<const char16_t*> items, int top = 10) {
    T* c = Add<T>(top);
    for (const char16_t* item : items) c->Items()->Add(item);
    return c;
  }
  TLookUp* Kinds;
};

TEST_F(ListControlsTest, ComboInTextModeShowsAndWritesTheText) {
  auto* colour = Field<TDataStringField>(u"Colour");
  colour->SetText(u"Green");
  auto* combo = AddList<TKVDBComboBox>({u"Red", u"Green", u"Blue"});
  combo->SetKVField(colour);
  EXPECT_EQ(combo->Text(), u"Green");
  combo->SetFocus();
  // From Green, one Down arrow selects Blue, and the field already holds it before any exit.
  UI.PressKey(VK_DOWN);  // the user's selection writes at once
  EXPECT_EQ(colour->GetText(), u"Blue");
  // Selecting all first makes the typed text replace "Blue" instead of adding to it; the field
  // keeps Blue until Leave.
  combo->SelectAll();
  UI.TypeText(u"Pink");
  EXPECT_EQ(colour->GetText(), u"Blue");
  Leave();
  EXPECT_EQ(colour->GetText(), u"Pink");  // and leaving writes the typed text
}

TEST_F(ListControlsTest, ARefreshFiresOnChangeOnceAndOnlyWhenSomethingChanged) {
  auto* colour = Field<TDataStringField>(u"Colour");
  auto* combo = AddList<TKVDBComboBox>({u"Red", u"Green"});
  combo->SetKVField(colour);
  int changes = 0;
  // The handler is attached after binding, so only the changes below are counted.
  combo->OnChange = [&](TObject*) { ++changes; };
  colour->SetText(u"Red");
  EXPECT_EQ(changes, 1);
  // A refresh with the field unchanged must not fire again: the count stays at 1.
  combo->UpdateControlValue();
  EXPECT_EQ(changes, 1);
  // A text that names no item still shows in the edit part and counts as a change.
  colour->SetText(u"Something else");
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(combo->Text(), u"Something else");
}

TEST_F(ListControlsTest, ComboInIndexModeSelectsTheItemTheValueNamesAndNothingOtherwise) {
  auto* kind = Kind(vmItemIndex);
  // The lookup has three items but the combo two, so value 2 is a valid lookup position that falls
  // past the combo's list.
  auto* combo = AddList<TKVDBComboBox>({u"one", u"two"});  // fewer items than the lookup
  combo->SetKVField(kind);
  struct TCase {
    int32_t Value;
    int Index;
    const char16_t* Text;
  } cases[] = {{0, 0, u"one"}, {1, 1, u"two"}, {2, -1, u""}, {UNDEFINED_INT, -1, u""}};
  for (const TCase& c : cases) {
    // Selecting item 1 before each case means a -1 result shows that the refresh cleared the
    // selection rather than leaving the old one.
    combo->SetItemIndex(1);
    if (c.Value == UNDEFINED_INT)
      kind->Clear();
    else
      kind->SetAsInteger(c.Value);
    SCOPED_TRACE(c.Value);
    EXPECT_EQ(combo->ItemIndex(), c.Index);
    EXPECT_EQ(combo->Text(), c.Text);
  }
}

TEST_F(ListControlsTest, ComboInIndexModeWritesTheIndexOrNoValue) {
  auto* kind = Kind(vmItemIndex);
  auto* combo = AddList<TKVDBComboBox>({u"one", u"two", u"three"});
  combo->SetKVField(kind);
  combo->SetFocus();
  // From no selection the first Down selects index 0 and the second index 1, which is written at
  // once.
  UI.PressKey(VK_DOWN);
  UI.PressKey(VK_DOWN);
  EXPECT_EQ(kind->GetAsInteger(), 1);
  // A typed text that names no item leaves no item selected: the field gets no value.
  combo->SelectAll();
  UI.TypeText(u"nine");
  Leave();
  EXPECT_TRUE(kind->IsEmpty());
  EXPECT_EQ(combo->ItemIndex(), -1);
}

TEST_F(ListControlsTest, ComboPassedThroughAtTheDefaultWritesNothing) {
  auto* kind = Kind(vmItemIndex);
  // Default 2 is the position of "three", which the combo shows while the field has no value of
  // its own.
  kind->SetDefaultValue(2);
  auto* combo = AddList<TKVDBComboBox>({u"one", u"two", u"three"});
  combo->SetKVField(kind);
  EXPECT_TRUE(combo->ShowsDefault());
  EXPECT_EQ(combo->Text(), u"three");
  combo->SetFocus();
  // Entering and leaving without a selection writes nothing, so the field still reports its
  // default.
  Leave();
  EXPECT_TRUE(kind->IsDefaultValue());
  // A selection clears it: the choice is written even when it is the default's item.
  combo->SetFocus();
  // Up then Down returns to index 2, the default's own item, yet the selection makes 2 the field's
  // own value.
  UI.PressKey(VK_UP);
  UI.PressKey(VK_DOWN);
  EXPECT_FALSE(combo->ShowsDefault());
  EXPECT_EQ(kind->GetAsInteger(), 2);
  EXPECT_FALSE(kind->IsDefaultValue());
}

TEST_F(ListControlsTest, ListBoxShowsAndWritesInTextAndIndexModes) {
  auto* colour = Field<TDataStringField>(u"Colour");
  colour->SetText(u"Blue");
  auto* list = AddList<TKVDBListBox>({u"Red", u"Green", u"Blue"});
  list->SetBounds(10, 10, 200, 100);
  list->SetKVField(colour);
  EXPECT_EQ(list->ItemIndex(), 2);
  colour->SetText(u"none of them");
  EXPECT_EQ(list->ItemIndex(), -1);
  const TRect r = list->ItemRect(1);
  // Clicks the centre of item 1's rectangle, so the hit lands on Green whatever the item height.
  UI.Click(*list, TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  EXPECT_EQ(colour->GetText(), u"Green");

  auto* kind = Kind(vmItemIndex);
  // Rebinding the same list to the index-mode field: with no value, nothing is selected.
  list->SetKVField(kind);
  EXPECT_EQ(list->ItemIndex(), -1);
  kind->SetAsInteger(0);
  EXPECT_EQ(list->ItemIndex(), 0);
  // The list still has focus after the click, so Down moves from 0 to 1.
  UI.PressKey(VK_DOWN);
  EXPECT_EQ(kind->GetAsInteger(), 1);
}

TEST_F(ListControlsTest, UnboundListControlsHideAndAFieldColourIsTaken) {
  auto* colour = Field<TDataStringField>(u"Colour");
  colour->SetBackGroundColor(0x00FFFF);
  auto* combo = AddList<TKVDBComboBox>({u"a"});
  auto* list = AddList<TKVDBListBox>({u"a"}, 50);
  combo->SetKVField(colour);
  list->SetKVField(colour);
  EXPECT_EQ(combo->Color(), ScreenColor(0x00FFFF));
  EXPECT_EQ(list->Color(), ScreenColor(0x00FFFF));
  EXPECT_EQ(combo->MaxLength(), 32768);
  // Deleting the bound field hides both controls instead of leaving them showing a vanished value.
  delete colour;
  EXPECT_FALSE(combo->Visible());
  EXPECT_FALSE(list->Visible());
}

TEST_F(ListControlsTest, LookUpComboFillsFromTheLookUpAndWritesIdsInIdMode) {
  auto* kind = Kind(vmItemId);
  kind->SetAsInteger(20);
  auto* combo = Add<TKVDBLookUpComboBox>();
  int changes = 0;
  combo->OnChange = [&](TObject*) { ++changes; };
  combo->SetKVField(kind);
  EXPECT_TRUE(combo->Visible());
  ASSERT_EQ(combo->Items()->Count(), 3);
  EXPECT_EQ(combo->Items()->Strings(2), u"Blue");
  EXPECT_EQ(combo->ItemIndex(), 1);
  // Binding selects Green (Id 20 at position 1), which is the one change counted so far.
  EXPECT_EQ(changes, 1);
  combo->UpdateControlValue();
  EXPECT_EQ(changes, 1);  // nothing changed, no event
  combo->SetFocus();
  UI.PressKey(VK_DOWN);
  // Down from Green selects Blue at position 2, and the field receives Blue's Id 30.
  EXPECT_EQ(kind->GetAsInteger(), 30);  // the item's Id, not its position
  kind->SetAsInteger(10);
  EXPECT_EQ(combo->ItemIndex(), 0);
  // The Down selection was the second change and this refresh to Id 10, position 0, the third.
  EXPECT_EQ(changes, 3);
}

TEST_F(ListControlsTest, LookUpComboAndListInTextAndIndexModes) {
  // In vmDefault the field holds the item's text; both controls share it, so a change made through
  // the list also moves the combo.
  auto* kind = Kind(vmDefault);
  kind->SetText(u"Green");
  auto* combo = Add<TKVDBLookUpComboBox>();
  auto* list = Add<TKVDBLookUpListBox>(50);
  list->SetBounds(10, 50, 200, 80);
  combo->SetKVField(kind);
  list->SetKVField(kind);
  EXPECT_EQ(combo->Text(), u"Green");
  EXPECT_EQ(list->ItemIndex(), 1);
  list->SetFocus();
  UI.PressKey(VK_DOWN);
  EXPECT_EQ(kind->GetText(), u"Blue");
  EXPECT_EQ(combo->ItemIndex(), 2);

  // A second field in index mode, bound to the list only; the combo stays on Kind.
  auto* index = Field<TDataLookUpField>(u"Index");
  index->SetLookUp(Kinds);
  index->SetValueMode(vmItemIndex);
  list->SetKVField(index);
  EXPECT_EQ(list->ItemIndex(), -1);
  // From no selection, Up selects the first item, written as position 0.
  UI.PressKey(VK_UP);
  EXPECT_EQ(index->GetAsInteger(), 0);
  Leave();
}

}  // namespace
}  // namespace kv::test
