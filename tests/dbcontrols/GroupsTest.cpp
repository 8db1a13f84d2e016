// The data-aware check box group and radio group: the checked set held by 32-bit and 64-bit
// fields, items taken from the field's lookup with hints and disabled markers, the radio group's
// clamping, and the rule that only a change by the user is ever written back.
#include "DBTestSupport.h"
#include "data/Int64Value.h"
#include "lookups/LookUp.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// An integer field that holds 64 bits (flags of a record), as an application may declare one.
class TFlags64Field : public TKVIntegerField0, public TKVInt64Value {
 public:
  using TKVIntegerField0::TKVIntegerField0;
  int64_t GetAsInt64() override { return FWide; }
  void SetAsInt64(int64_t value) override {
    FWide = value;
    ++Writes;
    UpdateLinkedControls(false, false, false);
  }
  int64_t FWide = UNDEFINED_INT64;
  int Writes = 0;
};

class GroupsTest : public DBControlTest {
 protected:
  template <class T>
  T* AddGroup(int items) {
    T* g = Add<T>();
    g->SetBounds(10, 10, 300, 200);
    for (int i = 0; i < items; ++i) g->Items()->Add(u"Item " + IntToStr(i));
    return g;
  }
  // A lookup of count items named "Item i", item i hinted "Hint i".
  TLookUp* Items(int count) {
    auto* l = new TLookUp(&Module);
    l->SetName(u"Items");
    for (int i = 0; i < count; ++i) l->AddItem(u"Item " + IntToStr(i), u"", u"Hint " + IntToStr(i), i);
    return l;
  }
  TDataLookUpField* Choice(TLookUp* lookUp) {
    auto* f = Field<TDataLookUpField>(u"Choice");
    f->SetLookUp(lookUp);
    f->SetValueMode(vmItemIndex);
    return f;
  }
  void Click(TWinControl& group, int member) { UI.Click(*static_cast<TControl*>(group.Controls(member))); }
};

// Check box group ----------------------------------------------------------------------------------

TEST_F(GroupsTest, ThirtyTwoBitFieldsFillTheLowHalfWithoutSignSpill) {
  auto* mask = Field<TKVIntegerField0>(u"Mask");
  mask->SetAsInteger(-1);
  auto* group = AddGroup<TKVDBCheckBoxGroup>(40);
  group->SetKVField(mask);
  EXPECT_EQ(group->Value(), 0xFFFFFFFFull);
  EXPECT_TRUE(group->Members(31)->Checked());
  EXPECT_FALSE(group->Members(32)->Checked());
  // Two clicks on one member write the set back: -1 again.
  Click(*group, 5);
  EXPECT_EQ(mask->GetAsInteger(), -1 & ~(1 << 5));
  Click(*group, 5);
  EXPECT_EQ(mask->GetAsInteger(), -1);
}

TEST_F(GroupsTest, SixtyFourBitFieldsKeepEveryBit) {
  auto* flags = new TFlags64Field(&Module);
  flags->FWide = -1;
  auto* group = AddGroup<TKVDBCheckBoxGroup>(64);
  group->Items()->Put(3, u"%-Gone|Not sold");
  group->SetKVField(flags);
  EXPECT_EQ(group->Value(), ~0ull);
  for (int i : {0, 32, 63}) EXPECT_TRUE(group->Members(i)->Checked()) << i;
  EXPECT_FALSE(group->Members(3)->Checked());  // disabled members are never shown checked
  EXPECT_FALSE(group->Members(3)->Enabled());
  EXPECT_EQ(group->Members(3)->Hint(), u"Not sold");
  Click(*group, 63);
  EXPECT_EQ(flags->FWide, int64_t(~0ull >> 1));
  EXPECT_EQ(flags->Writes, 1);
}

TEST_F(GroupsTest, AnUntouchedGroupWritesNothingOnExitAndAClickedOneDoes) {
  auto* mask = Field<TKVIntegerField0>(u"Mask");
  mask->SetDefaultValue(5);
  auto* group = AddGroup<TKVDBCheckBoxGroup>(4);
  group->SetKVField(mask);
  EXPECT_EQ(group->Value(), 5u);  // the default shows
  group->Members(0)->SetFocus();
  Leave();
  EXPECT_TRUE(mask->IsDefaultValue());
  EXPECT_EQ(mask->Value(), UNDEFINED_INT);  // still no value of its own
  // Off on click: the exit writes what was clicked.
  group->SetSetFieldDataOnClick(false);
  Click(*group, 1);
  EXPECT_EQ(mask->Value(), UNDEFINED_INT);
  Leave();
  EXPECT_EQ(mask->GetAsInteger(), 7);
}

TEST_F(GroupsTest, CheckBoxGroupItemsComeFromTheLookupWithHints) {
  auto* mask = Field<TKVIntegerField0>(u"Mask");
  mask->SetLookUp(Items(3));
  mask->SetAsInteger(4);
  auto* group = AddGroup<TKVDBCheckBoxGroup>(1);
  group->SetKVField(mask);
  EXPECT_EQ(group->MemberCount(), 1);
  group->SetItemsFormLookUp(true);
  ASSERT_EQ(group->MemberCount(), 3);
  EXPECT_EQ(group->Items()->Strings(1), u"Item 1|Hint 1");
  EXPECT_EQ(group->Members(2)->Caption(), u"Item 2");
  EXPECT_EQ(group->Members(2)->Hint(), u"Hint 2");
  EXPECT_TRUE(group->Members(2)->Checked());
  mask->SetCaption(u"Extras");
  EXPECT_EQ(group->Caption(), u"Extras");
}

TEST_F(GroupsTest, GroupsRefuseOtherFieldClassesWithTheirMessages) {
  auto* text = Field<TDataStringField>(u"Text");
  auto* checks = AddGroup<TKVDBCheckBoxGroup>(2);
  auto* radios = AddGroup<TKVDBRadioGroup>(2);
  checks->SetKVField(text);
  radios->SetKVField(text);
  ASSERT_EQ(Boxes().Boxes().size(), 2u);
  EXPECT_EQ(Boxes().Boxes()[0].Text, u"Not TKVIntegerField0 or TKVFieldContainer field type");
  EXPECT_EQ(Boxes().Boxes()[1].Text, u"Not TCustomLookUpField or TKVFieldContainer field type");
  EXPECT_EQ(checks->KVField(), nullptr);
}

// Radio group --------------------------------------------------------------------------------------

TEST_F(GroupsTest, ARadioGroupShowsAValuePastItsItemsAtTheLastOneAndNeverWritesItBack) {
  auto* choice = Choice(Items(8));
  choice->SetAsInteger(7);
  auto* group = AddGroup<TKVDBRadioGroup>(3);
  int writes = 0;
  choice->OnChange = [&](TObject*) { ++writes; };
  group->SetKVField(choice);
  EXPECT_EQ(group->ItemIndex(), 2);
  EXPECT_TRUE(group->Buttons(2)->Checked());
  group->Buttons(2)->SetFocus();
  Leave();
  choice->CommitLinkedControls();
  EXPECT_EQ(choice->GetAsInteger(), 7);
  EXPECT_EQ(writes, 0);
  // The user's choice is written at once.
  Click(*group, 1);
  EXPECT_EQ(choice->GetAsInteger(), 1);
  EXPECT_EQ(writes, 1);
}

TEST_F(GroupsTest, AnEmptyFieldSelectsNothingAndNoSelectionClearsTheField) {
  auto* choice = Choice(Items(3));
  auto* group = AddGroup<TKVDBRadioGroup>(3);
  group->SetKVField(choice);
  EXPECT_EQ(group->ItemIndex(), -1);
  group->SetFocus();
  Leave();
  EXPECT_TRUE(choice->IsEmpty());
  // A choice held back until the exit, then taken away by the program: the field is cleared.
  group->SetSetFieldDataOnClick(false);
  Click(*group, 0);
  EXPECT_TRUE(choice->IsEmpty());
  group->SetItemIndex(-1);
  Leave();
  EXPECT_TRUE(choice->IsEmpty());
  EXPECT_NE(choice->GetAsInteger(), -1);
}

TEST_F(GroupsTest, RadioGroupItemsComeFromTheLookupWhenSwitchedOn) {
  auto* lookUp = Items(3);
  lookUp->GetItem(1)->SetCaption(u"%-Item 1");
  auto* choice = Choice(lookUp);
  choice->SetAsInteger(2);
  auto* group = AddGroup<TKVDBRadioGroup>(0);
  group->SetKVField(choice);
  EXPECT_EQ(group->ItemIndex(), -1);  // no items yet
  group->SetItemsFormLookUp(true);
  ASSERT_EQ(group->ButtonCount(), 3);
  EXPECT_EQ(group->ItemIndex(), 2);
  EXPECT_EQ(group->Buttons(0)->Hint(), u"Hint 0");
  EXPECT_FALSE(group->Buttons(1)->Enabled());
  EXPECT_EQ(group->Buttons(1)->Caption(), u"Item 1");
}

TEST_F(GroupsTest, GroupsFireTheFieldsFocusEvents) {
  auto* choice = Choice(Items(3));
  auto* group = AddGroup<TKVDBRadioGroup>(3);
  group->SetKVField(choice);
  int entered = 0, left = 0;
  choice->OnControlEnter = [&](TKVField0*, TKVBoundControl* c) { entered += c == group; };
  choice->OnControlExit = [&](TKVField0*, TKVBoundControl* c) { left += c == group; };
  Click(*group, 1);
  Leave();
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(left, 1);
}

}  // namespace
}  // namespace kv::test
