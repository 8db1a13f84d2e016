// The data-aware check boxes and radio button: OnChange after the field was written, a read-only
// field's box that still reports clicks, caption and colours from the field, radio buttons of one
// parent unchecking each other without writing to the siblings' fields, refreshes that write
// nothing, and the field classes they refuse.
#include "DBTestSupport.h"
#include "platform/app/VirtualKeys.h"
#include "platform/stdctrls/Panels.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv::test {
namespace {

// Fixture for all the check box and radio button tests; it adds a helper that makes boolean
// fields.
class CheckBoxesTest : public DBControlTest {
 protected:
  // Makes a boolean field through the base fixture's Field helper and captions it. Each test
  // starts from a flag that reads false, so the first click turns it on.
  TDataBooleanField* Flag(const String& name, const String& caption) {
    auto* f = Field<TDataBooleanField>(name);
    f->SetCaption(caption);
    return f;
  }
};

// Both boxes click the same way; what differs is checked per class below.
template <class T>
class BothCheckBoxes : public CheckBoxesTest {};
using CheckBoxClasses = ::testing::Types<TKVDBCheckBox, TKVDBExtCheckBox>;
// Each TYPED_TEST below runs once per class. Members of the dependent base need this->, and the
// member template Add needs the template keyword.
TYPED_TEST_SUITE(BothCheckBoxes, CheckBoxClasses);

TYPED_TEST(BothCheckBoxes, OnChangeFiresOnceAfterTheFieldWasWritten) {
  auto* married = this->Flag(u"Married", u"Married");
  auto* box = this->template Add<TypeParam>();
  EXPECT_FALSE(box->Visible());  // created hidden: the field shows it
  box->SetKVField(married);
  EXPECT_TRUE(box->Visible());
  std::vector<String> seen;
  box->OnClick = [&](TObject*) { seen.push_back(u"click"); };
  box->OnChange = [&](TObject*, bool checked) {
    // Records the box's checked argument together with the field's value at that moment. "change
    // on, field on" therefore proves the field was written before OnChange ran.
    seen.push_back(String(u"change ") + (checked ? u"on" : u"off") + u", field " + (married->GetAsBoolean() ? u"on" : u"off"));
  };
  // First click: the field goes from false to true. OnClick comes before OnChange.
  this->UI.Click(*box);
  EXPECT_EQ(seen, (std::vector<String>{u"click", u"change on, field on"}));
  EXPECT_TRUE(married->GetAsBoolean());

  // Without SetFieldDataAfterClick the box alone changes.
  box->SetSetFieldDataAfterClick(false);
  seen.clear();
  // Second click with writing off: the box unchecks and OnChange reports off, yet the field still
  // reads on. The click wrote nothing.
  this->UI.Click(*box);
  EXPECT_EQ(seen, (std::vector<String>{u"click", u"change off, field on"}));
  EXPECT_TRUE(married->GetAsBoolean());
}

TYPED_TEST(BothCheckBoxes, AReadOnlyFieldMakesTheBoxReadOnlyYetAClickStillReports) {
  auto* married = this->Flag(u"Married", u"Married");
  married->SetAsBoolean(true);
  married->SetReadOnly(true);
  auto* box = this->template Add<TypeParam>();
  box->SetKVField(married);
  EXPECT_TRUE(box->ReadOnly());
  EXPECT_TRUE(box->Checked());
  // The read-only field starts true. The box copies both its read-only state and its checked state
  // on binding.
  int clicks = 0, changes = 0, writes = 0;
  box->OnClick = [&](TObject*) { ++clicks; };
  box->OnChange = [&](TObject*, bool checked) {
    ++changes;
    // On a read-only box, OnChange still fires, but with the unchanged checked state.
    EXPECT_TRUE(checked);
  };
  married->OnChange = [&](TObject*) { ++writes; };
  // The click reaches OnClick and OnChange once each, while box and field both stay true.
  this->UI.Click(*box);
  EXPECT_TRUE(box->Checked());
  EXPECT_TRUE(married->GetAsBoolean());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(changes, 1);
  // Clearing read-only on the field reaches the bound box without rebinding.
  married->SetReadOnly(false);
  EXPECT_FALSE(box->ReadOnly());
}

TYPED_TEST(BothCheckBoxes, ARefreshShowsTheFieldAndFiresOnClickButWritesNothing) {
  auto* married = this->Flag(u"Married", u"Married");
  auto* box = this->template Add<TypeParam>();
  box->SetKVField(married);
  int clicks = 0, changes = 0, writes = 0;
  box->OnClick = [&](TObject*) { ++clicks; };
  box->OnChange = [&](TObject*, bool) { ++changes; };
  married->OnChange = [&](TObject*) { ++writes; };
  // A write from code refreshes the box.
  married->SetAsBoolean(true);
  EXPECT_TRUE(box->Checked());
  EXPECT_EQ(clicks, 1);  // a change in code, as the extended check box reports it
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(writes, 1);  // the program's own write only
  // UpdateControlValue on a box that already shows the field's value fires no further OnClick.
  box->UpdateControlValue();
  EXPECT_EQ(clicks, 1);
}

TYPED_TEST(BothCheckBoxes, AStringFieldIsRefusedAndTheBindingStays) {
  auto* married = this->Flag(u"Married", u"Married");
  auto* name = this->template Field<TDataStringField>(u"Name");
  auto* box = this->template Add<TypeParam>();
  box->SetKVField(married);
  // The string field is refused with exactly one recorded message box, and the earlier boolean
  // binding is left in place.
  box->SetKVField(name);
  ASSERT_EQ(this->Boxes().Boxes().size(), 1u);
  EXPECT_EQ(this->Boxes().LastBox().Text, u"Wrong field type");
  EXPECT_EQ(box->KVField(), married);
}

TEST_F(CheckBoxesTest, TheCheckBoxTakesTheCaptionOnlyWithFieldCaptionAndTheColourWhenTheFieldSetsOne) {
  auto* married = Flag(u"Married", u"!BMarried!b");
  auto* box = Add<TKVDBCheckBox>();
  box->SetCaption(u"Own");
  box->SetColor(clBtnFace);
  // With FieldCaption on (its default here), binding replaces the box's own caption with the
  // field's caption string as it stands.
  box->SetKVField(married);
  EXPECT_EQ(box->Caption(), u"!BMarried!b");
  EXPECT_EQ(box->Color(), clBtnFace);  // clDefault in the field: the box keeps its colour
  // With FieldCaption off, a caption set on the box stays. A background colour set later on the
  // field still reaches the box, but as ScreenColor of it, not exactly.
  box->SetFieldCaption(false);
  box->SetCaption(u"Own");
  married->SetBackGroundColor(clYellow);
  EXPECT_EQ(box->Caption(), u"Own");
  EXPECT_EQ(box->Color(), ScreenColor(clYellow));
}

TEST_F(CheckBoxesTest, TheExtCheckBoxTakesCaptionAndBothColoursFromTheField) {
  auto* married = Flag(u"Married", u"Married");
  auto* box = Add<TKVDBExtCheckBox>();
  box->Font().SetColor(clRed);
  // The box's red font is replaced on binding, because the extended box shows the field's
  // clDefault font colour as clWindowText.
  box->SetKVField(married);
  EXPECT_EQ(box->Caption(), u"Married");
  EXPECT_EQ(box->Font().Color(), clWindowText);  // clDefault in the field
  married->SetBackGroundColor(TColor(0x123456));
  married->SetFontColor(clNavy);
  EXPECT_EQ(box->Color(), TColor(0x123456));  // exactly, not the nearest screen colour
  EXPECT_EQ(box->Font().Color(), clNavy);
  // Disabling the field disables the bound box.
  married->SetEnabled(false);
  EXPECT_FALSE(box->Enabled());
}

TEST_F(CheckBoxesTest, OnlyTheCheckBoxFiresTheFieldsFocusEvents) {
  auto* married = Flag(u"Married", u"Married");
  auto* plain = Add<TKVDBCheckBox>(10);
  auto* ext = Add<TKVDBExtCheckBox>(40);
  plain->SetKVField(married);
  ext->SetKVField(married);
  // Both boxes share one field. Focus goes to plain, then to ext, then away, so ext never raises
  // OnControlEnter or OnControlExit.
  std::vector<TKVBoundControl*> entered, left;
  married->OnControlEnter = [&](TKVField0*, TKVBoundControl* c) { entered.push_back(c); };
  married->OnControlExit = [&](TKVField0*, TKVBoundControl* c) { left.push_back(c); };
  plain->SetFocus();
  ext->SetFocus();
  Leave();
  EXPECT_EQ(entered, (std::vector<TKVBoundControl*>{plain}));
  EXPECT_EQ(left, (std::vector<TKVBoundControl*>{plain}));
  EXPECT_FALSE(married->GetAsBoolean());  // leaving writes nothing
}

TEST_F(CheckBoxesTest, UnboundAtRunTimeTheBoxHides) {
  auto* married = Flag(u"Married", u"Married");
  auto* box = Add<TKVDBCheckBox>();
  box->SetKVField(married);
  ASSERT_TRUE(box->Visible());
  // Deleting the bound field unbinds the box. Its KVField becomes null and it hides, while the box
  // itself stays usable.
  delete married;
  EXPECT_EQ(box->KVField(), nullptr);
  EXPECT_FALSE(box->Visible());
}

// Radio buttons ------------------------------------------------------------------------------------

class RadioButtonsTest : public CheckBoxesTest {
 protected:
  // Three radio buttons on one panel, each bound to its own boolean field: OptionA to OptionC,
  // captioned "Option A" to "Option C".
  RadioButtonsTest() {
    Panel = Add<TPanel>(10);
    Panel->SetBounds(10, 10, 300, 120);
    for (int i = 0; i < 3; ++i) {
      Flags[i] = Flag(String(u"Option") + char16_t(u'A' + i), String(u"Option ") + char16_t(u'A' + i));
      Buttons[i] = new TKVDBRadioButton(Form.get());
      Buttons[i]->SetParent(Panel);
      // Buttons are stacked 24 pixels apart, at y 8, 32 and 56 inside the panel.
      Buttons[i]->SetBounds(8, 8 + i * 24, 120, 17);
      Buttons[i]->SetKVField(Flags[i]);
    }
  }
  TPanel* Panel;
  TDataBooleanField* Flags[3];
  TKVDBRadioButton* Buttons[3];
};

TEST_F(RadioButtonsTest, CheckingOneUnchecksItsSiblingsAndWritesOnlyItsOwnField) {
  // A write from code checks the first button, and the checked button is the one with TabStop.
  Flags[0]->SetAsBoolean(true);
  EXPECT_TRUE(Buttons[0]->Checked());
  EXPECT_TRUE(Buttons[0]->TabStop());
  int writes[3] = {};
  for (int i = 0; i < 3; ++i) Flags[i]->OnChange = [&writes, i](TObject*) { ++writes[i]; };
  int clicks = 0;
  Buttons[2]->OnClick = [&](TObject*) { ++clicks; };
  // Clicking the third button checks it and takes the first button's check and tab stop. Only the
  // third field is written, so two fields of the group end up true together.
  UI.Click(*Buttons[2]);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(Buttons[2]->Checked());
  EXPECT_FALSE(Buttons[0]->Checked());
  EXPECT_FALSE(Buttons[0]->TabStop());
  EXPECT_TRUE(Flags[2]->GetAsBoolean());
  EXPECT_TRUE(Flags[0]->GetAsBoolean());  // the sibling's field keeps its value
  EXPECT_EQ(writes[0], 0);
  EXPECT_EQ(writes[1], 0);
  EXPECT_EQ(writes[2], 1);
}

TEST_F(RadioButtonsTest, ARefreshChecksWithoutClickingOrWriting) {
  // This click sets the first field true before the counters are attached, so it is not counted.
  UI.Click(*Buttons[0]);
  int clicks = 0, writes = 0;
  Buttons[1]->OnClick = [&](TObject*) { ++clicks; };
  Flags[0]->OnChange = [&](TObject*) { ++writes; };
  Flags[1]->OnChange = [&](TObject*) { ++writes; };
  Flags[1]->SetAsBoolean(true);  // the program's write: the button shows it
  EXPECT_TRUE(Buttons[1]->Checked());
  EXPECT_FALSE(Buttons[0]->Checked());
  // The refresh moved the check from Buttons[0] to Buttons[1] without OnClick. The single counted
  // write is the program's own.
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(writes, 1);
  EXPECT_TRUE(Flags[0]->GetAsBoolean());
}

TEST_F(RadioButtonsTest, CaptionAndStateComeFromTheFieldAndDoubleClicksReport) {
  EXPECT_EQ(Buttons[1]->Caption(), u"Option B");
  // Caption and enabled state keep following the field after binding.
  Flags[1]->SetCaption(u"Second");
  Flags[1]->SetEnabled(false);
  EXPECT_EQ(Buttons[1]->Caption(), u"Second");
  EXPECT_FALSE(Buttons[1]->Enabled());
  int doubles = 0;
  Buttons[0]->OnDblClick = [&](TObject*) { ++doubles; };
  // A double click raises OnDblClick and also checks the first button, writing its field as a
  // click does.
  UI.DoubleClick(*Buttons[0]);
  EXPECT_EQ(doubles, 1);
  EXPECT_TRUE(Flags[0]->GetAsBoolean());
  // Space on the focused button checks it, as a click does.
  Buttons[2]->SetFocus();
  // Space also unchecks the first button, since all three share the panel.
  UI.PressKey(VK_SPACE);
  EXPECT_TRUE(Flags[2]->GetAsBoolean());
  EXPECT_FALSE(Buttons[0]->Checked());
}

// A radio button that shows the window parameters it asks for.
struct TPeekRadioButton : TKVDBRadioButton {
  using TKVDBRadioButton::TKVDBRadioButton;
  using TKVDBRadioButton::CreateParams;
};

TEST_F(CheckBoxesTest, TheRadioButtonsTextSideFollowsAlignment) {
  // A new radio button starts right-justified and 200 pixels wide.
  auto* button = Add<TPeekRadioButton>();
  EXPECT_EQ(button->Alignment(), TAlignment::taRightJustify);
  EXPECT_EQ(button->Width(), 200);
  for (TAlignment side : {TAlignment::taRightJustify, TAlignment::taLeftJustify}) {
    button->SetAlignment(side);
    TCreateParams params;
    // CreateParams is reachable through TPeekRadioButton. BS_RADIOBUTTON is expected for both
    // alignments, BS_LEFTTEXT only for taLeftJustify.
    button->CreateParams(params);
    EXPECT_EQ(params.WinClassName, u"BUTTON");
    EXPECT_EQ(params.Style & (BS_RADIOBUTTON | BS_LEFTTEXT),
              BS_RADIOBUTTON | (side == TAlignment::taLeftJustify ? BS_LEFTTEXT : 0));
  }
}

}  // namespace
}  // namespace kv::test
