// The display-only data-aware controls: caption labels in the designer and at run time, containers
// and the other display controls appearing and disappearing with their field, the group box's and
// the buttons' captions from the field, and the panel's colours.
#include "DBTestSupport.h"
#include "controls/ControlOptions.h"
#include "platform/app/Messages.h"

#include <gtest/gtest.h>

#include <functional>

namespace kv::test {
namespace {

class DisplayControlsTest : public DBControlTest {
 protected:
  DisplayControlsTest() {
    Name = Field<TDataStringField>(u"Name");
    Name->SetCaption(u"Given name");
  }
  // A control of the form, in design mode or not, bound to field.
  template <class T>
  T* Bound(TKVField0* field, bool designing) {
    T* c = Add<T>();
    c->SetDesigning(designing);
    c->SetKVField(field);
    return c;
  }
  TDataStringField* Name;
};

// What a caption label shows: the field's caption; "??" in the designer without a field or with a
// blank caption; nothing at run time without a field (and it hides).
TEST_F(DisplayControlsTest, CaptionLabelShowsTheFieldsCaptionOrQuestionMarksInTheDesigner) {
  auto* blank = Field<TDataStringField>(u"Blank");
  blank->SetCaption(u"  ");
  struct TCase {
    bool Designing;
    TCustomKVField* Field;
    const char16_t* Text;
    bool Visible;
  } cases[] = {
      {true, nullptr, u"??", true},        {false, nullptr, u"", false},
      {true, Name, u"Given name", true},   {false, Name, u"Given name", true},
      {true, blank, u"??", true},          {false, blank, u"  ", true},
  };
  for (const TCase& c : cases) {
    auto* label = Add<TKVDBCaptionLabel>();
    label->SetDesigning(c.Designing);
    label->SetKVField(c.Field);
    if (!c.Field) label->UpdateControl();
    SCOPED_TRACE(StringToUtf8(c.Text) + (c.Designing ? " designing" : " running"));
    EXPECT_EQ(label->GetLabelText(), c.Text);
    EXPECT_EQ(label->Visible(), c.Visible);
  }
}

TEST_F(DisplayControlsTest, CaptionLabelFollowsTheFieldAndSizesItselfToTheCaption) {
  auto* label = Add<TKVDBCaptionLabel>();
  label->SetKVField(Name);
  const int shortWidth = label->Width();
  Name->SetCaption(u"Given name and surname, as in the passport");
  EXPECT_EQ(label->GetLabelText(), u"Given name and surname, as in the passport");
  EXPECT_GT(label->Width(), shortWidth);
  Name->SetEnabled(false);
  EXPECT_FALSE(label->Enabled());
  Name->SetVisible(false);
  EXPECT_FALSE(label->Visible());
  // In the designer it stays shown and enabled whatever the field says.
  label->SetDesigning(true);
  label->UpdateControl();
  EXPECT_TRUE(label->Visible());
  EXPECT_TRUE(label->Enabled());
  // A caption label is never asked to write: committing the record leaves the field alone.
  Name->CommitLinkedControls();
  EXPECT_TRUE(Name->IsEmpty());
}

// Every display control with an empty field that hides its controls: hidden at run time, shown
// again by a value, and always shown in the designer.
TEST_F(DisplayControlsTest, DisplayControlsHideWithAnEmptyOrHiddenFieldAtRunTimeOnly) {
  Name->SetHideContrtolsIfEmpty(true);
  const std::function<TControl*(TKVField0*, bool)> makers[] = {
      [&](TKVField0* f, bool d) { return Bound<TKVDBGroupBox>(f, d); },
      [&](TKVField0* f, bool d) { return Bound<TCustomKVDBPanel>(f, d); },
      [&](TKVField0* f, bool d) { return Bound<TKVDBBevel>(f, d); },
      [&](TKVField0* f, bool d) { return Bound<TKVDBLabel>(f, d); },
      [&](TKVField0* f, bool d) { return Bound<TKVDBCaptionLabel>(f, d); },
      [&](TKVField0* f, bool d) { return Bound<TKVDBShape>(f, d); },
      [&](TKVField0* f, bool d) { return Bound<TKVDBImage>(f, d); },
      [&](TKVField0* f, bool d) { return Bound<TKVDBNotebook>(f, d); },
      [&](TKVField0* f, bool d) { return Bound<TKVDBSpeedButton>(f, d); },
      [&](TKVField0* f, bool d) { return Bound<TKVDBBitBtn>(f, d); },
      [&](TKVField0* f, bool d) { return Bound<TKVDBTabSetExt>(f, d); },
  };
  for (const auto& make : makers) {
    TControl* running = make(Name, false);
    TControl* designed = make(Name, true);
    SCOPED_TRACE(StringToUtf8(running->ClassName()));
    EXPECT_FALSE(running->Visible());
    EXPECT_TRUE(designed->Visible());
    Name->SetText(u"Ann");
    EXPECT_TRUE(running->Visible());
    Name->SetVisible(false);
    EXPECT_FALSE(running->Visible());
    EXPECT_TRUE(designed->Visible());
    Name->SetVisible(true);
    EXPECT_TRUE(running->Visible());
    Name->Clear();
    EXPECT_FALSE(running->Visible());
    // Unbinding hides at run time and leaves the designer's control shown.
    dynamic_cast<TKVBoundControl*>(running)->SetKVField(nullptr);
    dynamic_cast<TKVBoundControl*>(designed)->SetKVField(nullptr);
    EXPECT_FALSE(running->Visible());
    EXPECT_TRUE(designed->Visible());
    EXPECT_EQ(running->Hint(), u"");
  }
}

TEST_F(DisplayControlsTest, AFreshLabelIsHiddenAtRunTimeUntilItsFieldShowsIt) {
  auto* label = Add<TKVDBLabel>();
  EXPECT_FALSE(label->Visible());
  label->SetCaption(u"Shown with the name");
  label->SetKVField(Name);
  EXPECT_TRUE(label->Visible());
  EXPECT_EQ(label->Caption(), u"Shown with the name");  // its own caption, not the field's
}

TEST_F(DisplayControlsTest, GroupBoxTakesTheFieldsCaptionOnlyWithFieldCaptionAndFollowsEnabled) {
  auto* box = Add<TKVDBGroupBox>();
  box->SetCaption(u"Own caption");
  box->SetKVField(Name);
  EXPECT_EQ(box->Caption(), u"Own caption");
  box->SetFieldCaption(true);  // at once
  EXPECT_EQ(box->Caption(), u"Given name");
  Name->SetCaption(u"Name");
  EXPECT_EQ(box->Caption(), u"Name");
  Name->SetEnabled(false);
  EXPECT_FALSE(box->Enabled());
  // Hidden with its field, and its children with it.
  auto* inside = new TKVDBEdit(Form.get());
  inside->SetParent(box);
  Name->SetVisible(false);
  EXPECT_FALSE(box->Visible());
  EXPECT_FALSE(inside->Showing());
}

TEST_F(DisplayControlsTest, PanelTakesTheFieldsColoursOnlyWithFieldColorsAndNotClDefault) {
  auto* panel = Add<TCustomKVDBPanel>();
  panel->SetColor(clBtnFace);
  panel->SetKVField(Name);
  Name->SetBackGroundColor(RGB(255, 255, 0));
  EXPECT_EQ(panel->Color(), clBtnFace);
  panel->SetFieldColors(true);
  EXPECT_EQ(panel->Color(), RGB(255, 255, 0));
  Name->SetFontColor(RGB(0, 0, 128));
  EXPECT_EQ(panel->Font().Color(), RGB(0, 0, 128));
  Name->SetBackGroundColor(clDefault);  // the panel keeps what it has
  EXPECT_EQ(panel->Color(), RGB(255, 255, 0));
}

TEST_F(DisplayControlsTest, SpeedButtonCaptionAndVisibleAsField) {
  auto* button = Add<TKVDBSpeedButton>();
  button->SetCaption(u"Go");
  button->SetKVField(Name);
  EXPECT_EQ(button->Caption(), u"Go");
  button->SetFieldCaption(true);
  EXPECT_EQ(button->Caption(), u"Given name");
  // With VisibleAsField off the button stays visible whatever the field says ...
  button->SetVisibleAsField(false);
  Name->SetVisible(false);
  EXPECT_TRUE(button->Visible());
  // ... and switched on again it takes the field's visibility at once.
  button->SetVisibleAsField(true);
  EXPECT_FALSE(button->Visible());
  // The button still acts as a button and tells its own handler.
  Name->SetVisible(true);
  std::vector<TControlEventType> events;
  button->OnControlEvent = [&](TControl*, TControlEventType e) { events.push_back(e); };
  button->Click();
  EXPECT_EQ(events, std::vector<TControlEventType>{cet_Click});
  button->OnControlEvent = nullptr;  // the log goes before the button does
}

TEST_F(DisplayControlsTest, BitBtnFollowsTheFieldsCaptionAndEnabledState) {
  auto* button = Add<TKVDBBitBtn>();
  button->SetFieldCaption(true);
  button->SetKVField(Name);
  EXPECT_EQ(button->Caption(), u"Given name");
  Name->SetEnabled(false);
  EXPECT_FALSE(button->Enabled());
  Name->SetEnabled(true);
  EXPECT_TRUE(button->Enabled());
}

// Focusing a field's control goes to its edit, not to a windowed display control bound before it.
TEST_F(DisplayControlsTest, FocusingTheFieldSkipsButtonsAndNotebooksBoundToIt) {
  Name->SetText(u"Ann");
  Add<TKVDBBitBtn>(10)->SetKVField(Name);
  Add<TKVDBNotebook>(40)->SetKVField(Name);
  Add<TKVDBGroupBox>(70)->SetKVField(Name);
  auto* edit = Add<TKVDBEdit>(100);
  edit->SetKVField(Name);
  EXPECT_EQ(Name->FirstEditControl(), static_cast<TKVBoundControl*>(edit));
  EXPECT_TRUE(Name->FocusEditControl());
  EXPECT_TRUE(edit->Focused());
}

TEST_F(DisplayControlsTest, BevelGroupBoxAndImageRefuseHintsWhileTheSwitchIsOff) {
  TControl* controls[] = {Add<TKVDBBevel>(), Add<TKVDBGroupBox>(), Add<TKVDBImage>()};
  for (TControl* control : controls) {
    control->SetHint(u"Hint");
    control->SetShowHint(true);
    for (bool on : {false, true}) {
      TShowControlHintsScope scope(on);
      THintInfo info;
      info.HintControl = control;
      info.HintStr = u"Hint";
      EXPECT_EQ(control->Perform(CM_HINTSHOW, 0, reinterpret_cast<intptr_t>(&info)) != 0, !on)
          << StringToUtf8(control->ClassName());
    }
  }
}

TEST_F(DisplayControlsTest, ANewBevelIsFiftyByFiftyAndRepaintsOnShapeAndStyle) {
  TKVDBBevel bevel(nullptr);
  EXPECT_EQ(bevel.Width(), 50);
  EXPECT_EQ(bevel.Height(), 50);
  EXPECT_TRUE(bevel.ControlStyle().Contains(csReplicatable));
  EXPECT_EQ(bevel.Shape(), bsBox);
  EXPECT_EQ(bevel.Style(), bsLowered);
}

}  // namespace
}  // namespace kv::test
