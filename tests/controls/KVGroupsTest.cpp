// Check box and radio groups: item texts with hints and the disabled marker, the 64-bit checked
// set, the radio group's index following its items, CanModify, and the column layout.
#include "KVControlsTestSupport.h"
#include "controls/GroupBtn.h"
#include "controls/GroupItems.h"
#include "platform/app/VirtualKeys.h"
#include "platform/resources/ComponentResource.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// The caption is the text before the first '|' and the hint is the rest, so "a|b|c" gives the hint
// "b|c". Without a '|', the hint is the whole text, "%-" included. "%-" marks an item disabled
// only as a prefix, so "x%-" is an ordinary caption.
TEST(GroupItems, CaptionHintAndDisabledMarkerAreReadFromTheItemText) {
  const struct {
    const char16_t* Text;
    const char16_t* Caption;
    const char16_t* Hint;
    bool Disabled;
  } cases[] = {
      {u"Red", u"Red", u"Red", false},
      {u"Red|The colour of blood", u"Red", u"The colour of blood", false},
      {u"%-Blue|Not in stock", u"Blue", u"Not in stock", true},
      {u"%-Blue", u"Blue", u"%-Blue", true},
      {u"a|b|c", u"a", u"b|c", false},
      {u"|only hint", u"", u"only hint", false},
      {u"x%-", u"x%-", u"x%-", false},
  };
  for (const auto& c : cases) {
    const TGroupItemText item = SplitGroupItem(c.Text);
    EXPECT_EQ(item.Caption, c.Caption) << StringToUtf8(c.Text);
    EXPECT_EQ(item.Hint, c.Hint) << StringToUtf8(c.Text);
    EXPECT_EQ(item.Disabled, c.Disabled) << StringToUtf8(c.Text);
  }
}

// The fixture has four items, and the last is disabled and carries a hint. clicks counts the
// group's OnClick, not the members' own clicks.
struct TCheckGroup : test::TKVFormFixture {
  TKVCheckBoxGroup* group = Add<TKVCheckBoxGroup>(10, 10, 300, 200);
  int clicks = 0;
  TCheckGroup() {
    group->Items()->SetText(u"One\nTwo\nThree\n%-Four|Sold out");
    group->OnClick = [this](TObject*) { ++clicks; };
  }
};

TEST(KVCheckBoxGroup, TheCheckedSetAndClicksOnMembersFollowEachOther) {
  TCheckGroup f;
  // The value 5 is bits 0 and 2, so members 0 and 2 are checked and member 1 is not.
  f.group->SetValue(5);
  EXPECT_TRUE(f.group->Members(0)->Checked());
  EXPECT_FALSE(f.group->Members(1)->Checked());
  EXPECT_TRUE(f.group->Members(2)->Checked());
  // Clicking member 1 sets bit 1, giving 5 | 2 = 7, and ItemIndex becomes that member. Clicking
  // member 0 next clears bit 0, giving 7 & ~1 = 6.
  f.ui.Click(*f.group->Members(1));
  EXPECT_EQ(f.group->Value(), 7u);
  EXPECT_EQ(f.group->ItemIndex(), 1);
  EXPECT_EQ(f.clicks, 1);
  f.ui.Click(*f.group->Members(0));
  EXPECT_EQ(f.group->Value(), 6u);
  EXPECT_EQ(f.group->ItemIndex(), 0);
}

TEST(KVCheckBoxGroup, ADisabledItemShowsItsCaptionAndHintAndIsNeverChecked) {
  TCheckGroup f;
  // 0xF sets bits 0 to 3, so it also covers the disabled fourth member.
  f.group->SetValue(0xF);
  TGroupCheckBox* four = f.group->Members(3);
  EXPECT_FALSE(four->Enabled());
  EXPECT_EQ(four->Caption(), u"Four");
  EXPECT_EQ(four->Hint(), u"Sold out");
  EXPECT_FALSE(four->Checked());
  EXPECT_EQ(f.group->Value(), 0xFu) << "the set keeps the bit; only the member is not shown checked";
  // A click on the disabled member does not reach the group's OnClick.
  f.ui.Click(*four);
  EXPECT_EQ(f.clicks, 0);
}

TEST(KVCheckBoxGroup, F1OnAMemberShowsItsItemHint) {
  TCheckGroup f;
  // Put gives item 1 a hint. F1 on the focused member shows that hint in a message box, which the
  // fixture enables, and it leaves the checked set at 0.
  f.group->Items()->Put(1, u"Two|Printed on the card");
  f.group->Members(1)->SetFocus();
  f.ui.PressKey(VK_F1);
  ASSERT_EQ(f.ui.Boxes().Boxes().size(), 1u);
  EXPECT_EQ(f.ui.Boxes().LastBox().Text, u"Printed on the card");
  EXPECT_EQ(f.group->Value(), 0u);
}

// Seventy members but only 64 bits: members 64 to 69 have no bit to hold their state.
TEST(KVCheckBoxGroup, AllSixtyFourBitsAreKeptAndLaterItemsHaveNone) {
  test::TKVFormFixture f;
  auto* group = f.Add<TKVCheckBoxGroup>(0, 0, 390, 290);
  group->SetColumns(10);
  String items;
  for (int i = 0; i < 70; ++i) items += u"i\n";
  group->Items()->SetText(items);
  ASSERT_EQ(group->MemberCount(), 70);
  // Only the top bit and the bottom bit are set, so the 64-bit width is tested at both ends.
  group->SetValue(uint64_t(1) << 63 | 1);
  EXPECT_TRUE(group->Members(63)->Checked());
  EXPECT_TRUE(group->Members(0)->Checked());
  EXPECT_FALSE(group->Members(62)->Checked());
  // Member 64 has no bit. The click still moves ItemIndex to it, but the member stays unchecked
  // and Value does not change.
  f.ui.Click(*group->Members(64));
  EXPECT_FALSE(group->Members(64)->Checked());
  EXPECT_EQ(group->ItemIndex(), 64);
  EXPECT_EQ(group->Value(), uint64_t(1) << 63 | 1);
  // Clicking member 63 clears bit 63, which leaves only bit 0.
  f.ui.Click(*group->Members(63));
  EXPECT_EQ(group->Value(), 1u);
  // A 32-bit value reaches the low 32 members only, whatever its sign.
  EXPECT_EQ(CheckedSetFromInt32(-1), 0xFFFFFFFFu);
  // INT32_MIN becomes the single bit 31 and is not sign-extended into the upper 32 bits.
  EXPECT_EQ(CheckedSetFromInt32(INT32_MIN), 0x80000000u);
  group->SetValue(CheckedSetFromInt32(-1));
  EXPECT_TRUE(group->Members(31)->Checked());
  EXPECT_FALSE(group->Members(32)->Checked());
}

TEST(KVCheckBoxGroup, AClickHandlerMayRemoveTheMemberThatWasClicked) {
  TCheckGroup f;
  // The handler clears the items while the click on member 1 is still being dispatched.
  f.group->OnClick = [&](TObject*) { f.group->Items()->Clear(); };
  f.ui.Click(*f.group->Members(1));
  EXPECT_EQ(f.group->MemberCount(), 0);
  f.ui.ProcessMessages();  // the member is freed once back in the loop
  // Once the loop has run, no child control is left on the group.
  EXPECT_EQ(f.group->ControlCount(), 0);
}

TEST(KVCheckBoxGroup, MembersFillColumnsTopToBottom) {
  TCheckGroup f;
  f.group->Items()->Add(u"Five");
  f.group->SetColumns(2);
  // Five items in two columns: three rows, members 0..2 left, 3..4 right.
  const int left0 = f.group->Members(0)->Left(), left1 = f.group->Members(3)->Left();
  // The members start 8 pixels inside the group's left edge.
  EXPECT_EQ(left0, 8);
  // Each column is (300 - 10) / 2 = 145 wide, so the second column starts at 8 + 145 = 153.
  EXPECT_EQ(left1, 8 + (300 - 10) / 2);
  EXPECT_EQ(f.group->Members(2)->Left(), left0);
  EXPECT_EQ(f.group->Members(4)->Left(), left1);
  EXPECT_EQ(f.group->Members(3)->Top(), f.group->Members(0)->Top());
  EXPECT_GT(f.group->Members(1)->Top(), f.group->Members(0)->Top());
  EXPECT_EQ(f.group->Members(0)->Width(), (300 - 10) / 2);
  // Columns is clamped to the range 1 to 16: 0 and -3 give 1, and 17 and 100 give 16.
  for (int columns : {0, -3, 17, 100}) {
    f.group->SetColumns(columns);
    EXPECT_EQ(f.group->Columns(), columns < 1 ? 1 : 16);
  }
}

// A group the user may not change (as a data-aware group over a read-only field).
template <class Base>
struct TLockedGroup : Base {
  using Base::Base;
  // A group that refuses every change, used to test the CanModify checks below.
  bool CanModify() const override { return false; }
};

TEST(KVCheckBoxGroup, SpaceDoesNothingWhileTheGroupCannotBeModified) {
  test::TKVFormFixture f;
  auto* group = f.Add<TLockedGroup<TKVCheckBoxGroup>>(10, 10, 200, 100);
  group->Items()->SetText(u"A\nB");
  group->Members(0)->SetFocus();
  // Space on a focused member normally toggles it; while CanModify is false, neither the member
  // nor Value changes.
  f.ui.PressKey(VK_SPACE);
  EXPECT_FALSE(group->Members(0)->Checked());
  EXPECT_EQ(group->Value(), 0u);
}

// North, South, a disabled East with a hint, and West; clicks counts the group's OnClick.
struct TRadio : test::TKVFormFixture {
  TKVRadioGroup* group = Add<TKVRadioGroup>(10, 10, 300, 200);
  int clicks = 0;
  TRadio() {
    group->Items()->SetText(u"North\nSouth\n%-East|Closed\nWest");
    group->OnClick = [this](TObject*) { ++clicks; };
  }
  // Returns the one checked button's index, -1 when none is checked, and -2 when more than one is.
  int CheckedButton() const {
    int found = -1;
    for (int i = 0; i < group->ButtonCount(); ++i)
      if (group->Buttons(i)->Checked()) found = found == -1 ? i : -2;
    return found;
  }
};

TEST(KVRadioGroup, TheIndexShrinksWithItsItems) {
  TRadio f;
  // West, the last item, is selected. Removing it and then East keeps the index within the two
  // items left, ending at South (1), whose button is checked.
  f.group->SetItemIndex(3);
  f.group->Items()->Delete(3);
  f.group->Items()->Delete(2);
  EXPECT_EQ(f.group->ItemIndex(), 1);
  EXPECT_EQ(f.CheckedButton(), 1);
  f.group->Items()->Clear();
  EXPECT_EQ(f.group->ItemIndex(), -1);
  EXPECT_EQ(f.clicks, 0) << "changes by the program are no clicks";
}

TEST(KVRadioGroup, ItemIndexIsClampedAndMovesTheCheckSilently) {
  TRadio f;
  const struct {
    int Set, Kept, Checked;
  } cases[] = {{1, 1, 1}, {10, 3, 3}, {-7, -1, -1}, {2, 2, -1} /* a disabled item is never checked */};
  for (const auto& c : cases) {
    f.group->SetItemIndex(c.Set);
    EXPECT_EQ(f.group->ItemIndex(), c.Kept) << c.Set;
    EXPECT_EQ(f.CheckedButton(), c.Checked) << c.Set;
  }
  EXPECT_EQ(f.clicks, 0);
}

TEST(KVRadioGroup, AClickOnAButtonSelectsItAndClicksTheGroup) {
  TRadio f;
  f.group->SetItemIndex(0);
  f.ui.Click(*f.group->Buttons(3));
  EXPECT_EQ(f.group->ItemIndex(), 3);
  EXPECT_EQ(f.CheckedButton(), 3);
  EXPECT_EQ(f.clicks, 1);
  EXPECT_FALSE(f.group->Buttons(2)->Enabled());
  EXPECT_EQ(f.group->Buttons(2)->Caption(), u"East");
  EXPECT_EQ(f.group->Buttons(2)->Hint(), u"Closed");
  // The disabled button keeps the item's caption and hint, and ParentShowHint is off, so it uses
  // its own hint.
  EXPECT_FALSE(f.group->Buttons(2)->ParentShowHint());
}

TEST(KVRadioGroup, AClickHandlerMayRemoveTheButtonThatWasClicked) {
  TRadio f;
  f.group->OnClick = [&](TObject*) { f.group->Items()->Clear(); };
  f.ui.Click(*f.group->Buttons(3));
  EXPECT_EQ(f.group->ButtonCount(), 0);
  EXPECT_EQ(f.group->ItemIndex(), -1);
  // Running the loop lets the removed buttons be freed after the click has returned.
  f.ui.ProcessMessages();
}

TEST(KVRadioGroup, ClicksAreIgnoredWhileTheGroupCannotBeModified) {
  test::TKVFormFixture f;
  auto* group = f.Add<TLockedGroup<TKVRadioGroup>>(10, 10, 200, 100);
  group->Items()->SetText(u"A\nB");
  group->SetItemIndex(0);
  int clicks = 0;
  group->OnClick = [&](TObject*) { ++clicks; };
  // With CanModify false, the click neither moves the index nor fires OnClick.
  f.ui.Click(*group->Buttons(1));
  EXPECT_EQ(group->ItemIndex(), 0);
  EXPECT_TRUE(group->Buttons(0)->Checked());
  EXPECT_EQ(clicks, 0);
}

TEST(KVRadioGroup, AnIndexReadBeforeItsItemsSelectsAfterLoading) {
  auto form = std::make_unique<TForm>(nullptr);
  // ItemIndex and Value are read before Items in this resource, so the selection can only be
  // applied once loading is finished.
  ReadComponentResource(*form, u"object F: TForm\n"
                               u"  object G: TKVRadioGroup\n"
                               u"    ItemIndex = 2\n"
                               u"    Items.Strings = (\n      'a'\n      'b'\n      'c')\n"
                               u"  end\n"
                               u"  object C: TKVCheckBoxGroup\n"
                               u"    Value = 5\n"
                               u"    Items.Strings = (\n      'a'\n      'b'\n      'c')\n"
                               u"  end\n"
                               u"end\n",
                        u"Groups.kvr");
  auto* radio = dynamic_cast<TKVRadioGroup*>(form->FindComponent(u"G"));
  ASSERT_NE(radio, nullptr);
  EXPECT_EQ(radio->ItemIndex(), 2);
  ASSERT_EQ(radio->ButtonCount(), 3);
  EXPECT_TRUE(radio->Buttons(2)->Checked());
  auto* check = dynamic_cast<TKVCheckBoxGroup*>(form->FindComponent(u"C"));
  ASSERT_NE(check, nullptr);
  ASSERT_EQ(check->MemberCount(), 3);
  // Value 5 is bits 0 and 2, so member 2 is checked and member 1 is not.
  EXPECT_TRUE(check->Members(2)->Checked());
  EXPECT_FALSE(check->Members(1)->Checked());
}

}  // namespace
}  // namespace kv
