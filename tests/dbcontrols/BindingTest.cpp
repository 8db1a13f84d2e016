// The binding every data-aware control shares, on a small data-aware edit: binding and rebinding,
// type restriction, hint references, the visibility rule, the write guard, focus events, and
// either side going first.
#include "DBTestSupport.h"
#include "data/FieldsUnit.h"
#include "platform/app/Application.h"
#include "platform/app/VirtualKeys.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using BindingTest = DBControlTest;

// The snapshot is taken after the first bind. Binding the same field again must add no second list
// entry and cause no value refresh.
TEST_F(BindingTest, BindingTheSameFieldTwiceChangesNothing) {
  auto* name = Field<TDataStringField>(u"Name");
  name->SetText(u"Ann");
  auto* edit = Add<TBoundTestEdit>();
  edit->SetKVField(name);
  EXPECT_EQ(edit->Text(), u"Ann");
  const int refreshes = edit->ValueRefreshes;
  edit->SetKVField(name);
  EXPECT_EQ(name->LinkedControls().size(), 1u);
  EXPECT_EQ(edit->ValueRefreshes, refreshes);
  EXPECT_EQ(edit->KVField(), name);
  EXPECT_EQ(edit->GetBoundField(), name);
}

// Rebinding takes the control out of a's list, puts it in b's, loads b's text and replaces the
// hint with a reference to b.
TEST_F(BindingTest, RebindingMovesTheControlBetweenFields) {
  auto* a = Field<TDataStringField>(u"A");
  auto* b = Field<TDataStringField>(u"B");
  b->SetText(u"bee");
  auto* edit = Add<TBoundTestEdit>();
  edit->SetKVField(a);
  edit->SetKVField(b);
  EXPECT_TRUE(a->LinkedControls().empty());
  ASSERT_EQ(b->LinkedControls().size(), 1u);
  EXPECT_EQ(b->LinkedControls()[0], static_cast<TKVBoundControl*>(edit));
  EXPECT_EQ(edit->Text(), u"bee");
  EXPECT_EQ(edit->Hint(), FieldHintReference(*b));
}

// BooleansOnly makes the edit accept Boolean fields only. A string field is refused with one
// "Wrong field type" box, and the binding to flag stays.
TEST_F(BindingTest, ATypeRestrictedControlRefusesAWrongFieldWithItsBox) {
  auto* flag = Field<TDataBooleanField>(u"Flag");
  auto* name = Field<TDataStringField>(u"Name");
  auto* check = Add<TBoundTestEdit>();
  check->BooleansOnly = true;
  check->SetKVField(flag);
  check->SetKVField(name);
  ASSERT_EQ(Boxes().Boxes().size(), 1u);
  EXPECT_EQ(Boxes().LastBox().Text, u"Wrong field type");
  EXPECT_EQ(check->KVField(), flag);
  EXPECT_EQ(flag->LinkedControls().size(), 1u);
  EXPECT_TRUE(name->LinkedControls().empty());

  // A container is taken; its field counts only when it is of the accepted class.
  auto* holder = Field<TKVFieldContainer>(u"Holder");
  holder->SetKVField(name);
  check->SetKVField(holder);
  EXPECT_EQ(Boxes().Boxes().size(), 1u);
  EXPECT_EQ(check->KVField(), holder);
  EXPECT_EQ(check->GetBoundField(), nullptr);
  EXPECT_TRUE(flag->LinkedControls().empty());
  holder->SetKVField(flag);
  EXPECT_EQ(check->GetBoundField(), flag);
}

// The control registers in the list of the field behind the container, so changes to that field
// reach the control.
TEST_F(BindingTest, AContainerBindsTheControlToItsField) {
  auto* name = Field<TDataStringField>(u"Name");
  name->SetText(u"Bob");
  auto* holder = Field<TKVFieldContainer>(u"Holder");
  holder->SetKVField(name);
  auto* edit = Add<TBoundTestEdit>();
  edit->SetKVField(holder);
  EXPECT_EQ(edit->KVField(), holder);
  EXPECT_EQ(edit->GetBoundField(), name);
  EXPECT_EQ(name->LinkedControls().size(), 1u);
  EXPECT_EQ(edit->Text(), u"Bob");
  name->SetText(u"Rob");
  EXPECT_EQ(edit->Text(), u"Rob");
  // The field behind the container goes: the control is left in no list and hides.
  delete name;
  EXPECT_EQ(edit->KVField(), holder);
  EXPECT_EQ(edit->GetBoundField(), nullptr);
  EXPECT_FALSE(edit->Visible());
  EXPECT_EQ(edit->Hint(), u"");
}

// While the field lives, the hint is a reference starting with "@$" that resolves to the field's
// hint or caption.
TEST_F(BindingTest, HintReferencesResolveToTheLiveFieldAndNeverToAGoneOne) {
  auto* name = Field<TDataStringField>(u"Name");
  name->SetCaption(u"&Name");
  name->SetHint(u"Your !bname");
  auto* edit = Add<TBoundTestEdit>();
  edit->SetHint(u"old hint");
  edit->SetKVField(name);
  const String reference = edit->Hint();
  EXPECT_EQ(reference, FieldHintReference(*name));
  EXPECT_EQ(reference.substr(0, 2), u"@$");
  EXPECT_EQ(ResolveFieldHint(reference), name->GetHintOrCaption());
  EXPECT_NE(ResolveFieldHint(reference), reference);

  // Unbinding empties the hint; the earlier "old hint" is not restored.
  edit->SetKVField(nullptr);
  EXPECT_EQ(edit->Hint(), u"");

  edit->SetKVField(name);
  delete name;
  EXPECT_EQ(edit->Hint(), u"");
  // A reference to the freed field, or a forged one, shows its own text.
  for (const String& text : {reference, String(u"@$4294967295"), String(u"@$12x"), String(u"@$")})
    EXPECT_EQ(ResolveFieldHint(text), text);
}

// With HideContrtolsIfEmpty, an empty field hides its controls. The exception is the one marked
// SetVisibleAsField(false), which stays visible so it can be typed into.
TEST_F(BindingTest, HiddenWhileEmptyAndShownAgainWhenAnotherControlFillsTheField) {
  auto* name = Field<TDataStringField>(u"Name");
  name->SetHideContrtolsIfEmpty(true);
  auto* shown = Add<TBoundTestEdit>(10);
  auto* typing = Add<TBoundTestEdit>(50);
  typing->SetVisibleAsField(false);
  auto* other = Add<TEdit>(90);
  shown->SetKVField(name);
  typing->SetKVField(name);
  EXPECT_FALSE(shown->Visible());
  EXPECT_TRUE(typing->Visible());

  typing->SetFocus();
  UI.TypeText(u"Ann");
  EXPECT_FALSE(shown->Visible());  // written on exit only
  other->SetFocus();
  EXPECT_EQ(name->GetText(), u"Ann");
  EXPECT_TRUE(shown->Visible());
  EXPECT_EQ(shown->Text(), u"Ann");

  // Deleting all the text and leaving the control writes an empty field, which hides `shown`
  // again.
  typing->SetFocus();
  typing->SelectAll();
  UI.PressKey(VK_DELETE);
  other->SetFocus();
  EXPECT_FALSE(shown->Visible());
}

// Controls hide at the default value only once the field asks for it. A value of 30 shows them,
// and an invisible field hides them whatever the value.
TEST_F(BindingTest, HiddenAtItsDefaultValueWhenTheFieldAsks) {
  auto* age = Field<TKVIntegerField0>(u"Age");
  age->SetDefaultValue(18);
  auto* edit = Add<TBoundTestEdit>();
  edit->SetKVField(age);
  EXPECT_TRUE(edit->Visible());
  age->SetHideContrtolsIfDefaultValue(true);
  EXPECT_FALSE(edit->Visible());
  age->SetAsInteger(30);
  EXPECT_TRUE(edit->Visible());
  age->SetVisible(false);
  EXPECT_FALSE(edit->Visible());
}

TEST_F(BindingTest, EnabledAndAlignmentFollowTheField) {
  auto* name = Field<TDataStringField>(u"Name");
  auto* edit = Add<TBoundTestEdit>();
  edit->SetKVField(name);
  name->SetEnabled(false);
  EXPECT_FALSE(edit->Enabled());
  name->SetEnabled(true);
  EXPECT_TRUE(edit->Enabled());
  // Enabled follows at once. Alignment is applied by UpdateControlProperties, and taNoJustify
  // becomes left-justified.
  for (auto [from, to] : {std::pair{taRightJustify, TAlignment::taRightJustify}, {taCenter, TAlignment::taCenter},
                          {taNoJustify, TAlignment::taLeftJustify}, {taLeftJustify, TAlignment::taLeftJustify}}) {
    name->SetAlignment(from);
    edit->UpdateControlProperties();
    EXPECT_EQ(edit->Alignment, to);
  }
}

// SetFieldDataOnChange writes on each keystroke, so two characters give Writes == 2. The caret at
// 5 is 3 plus the two typed characters; it holds because the control's own writes do not refresh
// it.
TEST_F(BindingTest, TypingMidTextWithWriteOnChangeKeepsTheTextAndTheCaret) {
  auto* name = Field<TDataStringField>(u"Name");
  name->SetText(u"abcdef");
  auto* edit = Add<TBoundTestEdit>();
  edit->SetSetFieldDataOnChange(true);
  edit->SetKVField(name);
  edit->SetFocus();
  edit->SetSelStart(3);
  const int refreshes = edit->ValueRefreshes;
  UI.TypeText(u"XY");
  EXPECT_EQ(name->GetText(), u"abcXYdef");
  EXPECT_EQ(edit->Text(), u"abcXYdef");
  EXPECT_EQ(edit->CaretPos(), 5);
  EXPECT_EQ(edit->ValueRefreshes, refreshes);  // its own writes never refresh it
  EXPECT_EQ(edit->Writes, 2);
}

// Deleting a field clears, hides and empties the hint of every control bound to it.
TEST_F(BindingTest, DestroyingAFieldUnbindsAndHidesEveryControl) {
  auto* name = Field<TDataStringField>(u"Name");
  auto* a = Add<TBoundTestEdit>(10);
  auto* b = Add<TBoundTestEdit>(50);
  a->SetKVField(name);
  b->SetKVField(name);
  EXPECT_TRUE(a->Visible());
  delete name;
  for (auto* edit : {a, b}) {
    EXPECT_EQ(edit->KVField(), nullptr);
    EXPECT_FALSE(edit->Visible());
    EXPECT_EQ(edit->Hint(), u"");
  }
}

// Deleting a control takes it out of the field's list, and the remaining control still follows the
// field. Form.reset destroys the rest, leaving the list empty.
TEST_F(BindingTest, DestroyingAControlLeavesTheFieldsList) {
  auto* name = Field<TDataStringField>(u"Name");
  auto* a = Add<TBoundTestEdit>(10);
  auto* b = Add<TBoundTestEdit>(50);
  a->SetKVField(name);
  b->SetKVField(name);
  delete a;
  ASSERT_EQ(name->LinkedControls().size(), 1u);
  EXPECT_EQ(name->LinkedControls()[0], static_cast<TKVBoundControl*>(b));
  name->SetText(u"still fine");
  EXPECT_EQ(b->Text(), u"still fine");
  Form.reset();
  EXPECT_TRUE(name->LinkedControls().empty());
}

// At run time an unbound control hides. In design mode it stays visible and enabled, with empty
// text.
TEST_F(BindingTest, UnboundAtRunTimeHidesButStaysVisibleAndEnabledInDesignMode) {
  auto* name = Field<TDataStringField>(u"Name");
  name->SetText(u"Ann");
  auto* running = Add<TBoundTestEdit>(10);
  auto* designed = Add<TBoundTestEdit>(50);
  designed->SetDesigning(true);
  running->SetKVField(name);
  designed->SetKVField(name);
  EXPECT_EQ(designed->Text(), u"Ann");
  running->SetKVField(nullptr);
  designed->SetKVField(nullptr);
  EXPECT_FALSE(running->Visible());
  EXPECT_TRUE(designed->Visible());
  EXPECT_TRUE(designed->Enabled());
  EXPECT_EQ(designed->Text(), u"");
}

// OnControlExit logs "exit:Z", so the typed text is already in the field when the exit event runs.
TEST_F(BindingTest, FocusChangesReachTheFieldsEvents) {
  auto* name = Field<TDataStringField>(u"Name");
  auto* edit = Add<TBoundTestEdit>(10);
  auto* other = Add<TEdit>(50);
  edit->SetKVField(name);
  std::vector<std::string> log;
  name->OnControlEnter = [&](TObject* sender, TKVBoundControl* control) {
    EXPECT_EQ(sender, name);
    EXPECT_EQ(control, static_cast<TKVBoundControl*>(edit));
    log.push_back("enter");
  };
  name->OnControlExit = [&](TObject*, TKVBoundControl*) { log.push_back("exit:" + StringToUtf8(name->GetText())); };
  edit->SetFocus();
  UI.TypeText(u"Z");
  other->SetFocus();
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "exit:Z"}));
}

// OnChange turns "ann" into "Ann" inside the control's own write and pumps messages. OnChange runs
// twice (the control's write and the field's own SetText), the control writes once, and both sides
// end as "Ann".
TEST_F(BindingTest, AFieldChangedAgainInsideTheControlsOwnWriteNeitherLoopsNorIsLost) {
  auto* name = Field<TDataStringField>(u"Name");
  auto* edit = Add<TBoundTestEdit>(10);
  auto* other = Add<TEdit>(50);
  edit->SetKVField(name);
  int changes = 0;
  name->OnChange = [&](TObject*) {
    ++changes;
    if (name->GetText() == u"ann") name->SetText(u"Ann");  // the field tidies what it was given
    Application.ProcessMessages();
  };
  edit->SetFocus();
  UI.TypeText(u"ann");
  other->SetFocus();
  EXPECT_EQ(name->GetText(), u"Ann");
  EXPECT_EQ(edit->Text(), u"Ann");
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(edit->Writes, 1);
}

// CommitLinkedControls pushes pending typed text into the field without a focus change. Writing
// empty text sets the default value, and the control then shows 18.
TEST_F(BindingTest, CommitWritesPendingInputAndAWriteFallingBackToTheDefaultShowsIt) {
  auto* age = Field<TKVIntegerField0>(u"Age");
  age->SetDefaultValue(18);
  auto* edit = Add<TBoundTestEdit>(10);
  edit->SetKVField(age);
  EXPECT_EQ(edit->Text(), u"18");
  edit->SetFocus();
  edit->SelectAll();
  UI.TypeText(u"30");
  age->CommitLinkedControls();
  EXPECT_EQ(age->GetAsInteger(), 30);
  edit->SelectAll();
  UI.PressKey(VK_DELETE);
  EXPECT_EQ(edit->Text(), u"");
  edit->UpdateFieldFromControl();
  EXPECT_TRUE(age->IsDefaultValue());
  EXPECT_EQ(edit->Text(), u"18");
}

// The exception from OnChange leaves UpdateFieldFromControl with Writing() false, so later field
// changes still refresh the control.
TEST_F(BindingTest, AnErrorDuringTheWriteClearsTheGuardAndPropagates) {
  auto* name = Field<TDataStringField>(u"Name");
  auto* edit = Add<TBoundTestEdit>(10);
  edit->SetKVField(name);
  name->OnChange = [&](TObject*) { throw Exception(u"refused"); };
  edit->SetText(u"x");
  EXPECT_THROW(edit->UpdateFieldFromControl(), Exception);
  EXPECT_FALSE(edit->Writing());
  name->OnChange = nullptr;
  name->SetText(u"after");
  EXPECT_EQ(edit->Text(), u"after");
}

}  // namespace
}  // namespace kv::test
