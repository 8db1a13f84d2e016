/*
 * Registers and implements the data-aware radio button, painted by itself with a Boolean field. A
 * user click goes ButtonClick, then SetChecked(true), which unchecks the data-aware siblings, then
 * Click, which writes Checked into the field if SetFieldDataAfterClick is on and runs the Action.
 * A refresh sets FClicksDisabled around SetChecked, so showing the field's value neither clicks
 * nor writes. Caption, help context, visibility and enabled state are copied from the field.
 */
#include "dbcontrols/DBRadioButton.h"

#include "data/BooleanField.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/stdctrls/ClassicDraw.h"
#include "text/boxes/ControlHelp.h"

#include <vector>

namespace kv {

KV_REGISTER(TKVDBRadioButton) {
  using T = TKVDBRadioButton;
  // Only KVField is published, without the Hint handling of PublishKVField.
  P.Component(u"KVField", &T::KVField, &T::SetKVField);
  P.Boolean(u"SetFieldDataAfterClick", &T::SetFieldDataAfterClick, &T::SetSetFieldDataAfterClick);
  P.Boolean(u"Checked", &T::Checked, &T::SetChecked).Default(false);
  P.Enum(u"Alignment", AlignmentEnumInfo(), &T::Alignment, &T::SetAlignment).Default(int64_t(TAlignment::taRightJustify));
  P.Component(u"Action", &T::Action, &T::SetAction);
  // Only the checked button is a tab stop: the flag follows Checked.
  P.Boolean(u"TabStop", &T::TabStop, &T::SetTabStop).Stored(false);
}

TKVDBRadioButton::TKVDBRadioButton(TComponent* owner) : TKVDBControl(owner) { SetBounds(0, 0, 113, 17); }

// Only Boolean fields can be bound.
bool TKVDBRadioButton::AcceptsField(const TCustomKVField& field) const { return field.Is<TCustomBooleanField>(); }

void TKVDBRadioButton::CreateParams(TCreateParams& params) {
  TKVDBControl::CreateParams(params);
  params.Style |= BS_RADIOBUTTON;
  // The style bits are read when the window is created, which is why SetAlignment recreates the
  // window.
  if (FAlignment == TAlignment::taLeftJustify) params.Style |= BS_LEFTTEXT;
}

void TKVDBRadioButton::SetAlignment(TAlignment value) {
  if (FAlignment == value) return;
  FAlignment = value;
  RecreateWnd();
  Invalidate();
}

void TKVDBRadioButton::SetChecked(bool value) {
  if (FChecked == value) return;
  FChecked = value;
  SetTabStop(value);
  Invalidate();
  // Unchecking stops here: no siblings are touched and no Click runs.
  if (!value) return;
  // The siblings let go without clicks, so they write nothing to their fields.
  if (TWinControl* parent = Parent())
    for (TControl* c : std::vector<TControl*>(parent->ControlList()))
      if (auto* other = dynamic_cast<TKVDBRadioButton*>(c); other && other != this) other->SetChecked(false);
  // Siblings were unchecked through the early return above, so only this button clicks and writes.
  if (!FClicksDisabled) Click();
}

void TKVDBRadioButton::Click() {
  TKVDBControl::Click();
  // The platform click first, then the field write, then the action.
  if (SetFieldDataAfterClick()) UpdateFieldFromControl();
  if (TBasicAction* action = FAction.Get()) action->Execute();
}

void TKVDBRadioButton::WriteToField(TCustomKVField& field) { field.SetAsBoolean(Checked()); }

void TKVDBRadioButton::UpdateControlValue() {
  if (RefreshBlocked()) return;
  TCustomKVField* field = GetBoundField();
  if (!field) return ApplyUnbound();
  // What the field holds is shown, not clicked: nothing goes back into it.
  FClicksDisabled = true;
  try {
    // A field holding False only unchecks this button, which never reaches Click; the catch clears
    // the flag before rethrowing.
    SetChecked(field->GetAsBoolean());
  } catch (...) {
    FClicksDisabled = false;
    throw;
  }
  FClicksDisabled = false;
  UpdateControlProperties();
}

void TKVDBRadioButton::UpdateControlProperties() {
  if (RefreshBlocked()) return;
  TCustomKVField* field = GetBoundField();
  if (!field) return;
  SetCaption(field->GetCaption());
  SetHelpContext(field->HelpContext());
  ApplyFieldVisibility(*field);
  ApplyFieldEnabled(*field);
}

void TKVDBRadioButton::ClearForDesign() {
  TKVDBControl::ClearForDesign();
  // The flag keeps design-time clearing from clicking or writing.
  SetCaption(u"");
  FClicksDisabled = true;
  SetChecked(false);
  FClicksDisabled = false;
}

void TKVDBRadioButton::Dispatch(TMessage& m) {
  TKVDBControl::Dispatch(m);
  // Marks the control as a radio button for dialog keyboard handling.
  if (m.Msg == WM_GETDLGCODE) m.Result |= DLGC_RADIOBUTTON;
}

void TKVDBRadioButton::KeyDown(uint16_t& key, TShiftState shift) {
  if (key == VK_F1) {
    HandleHelpKey(this, key);
    // A key that HandleHelpKey set to 0 is used up; any other key goes on to the base handler.
    if (key == 0) return;
  }
  TKVDBControl::KeyDown(key, shift);
}

void TKVDBRadioButton::DoEnter() {
  TKVDBControl::DoEnter();
  NotifyFieldEnter();
}

void TKVDBRadioButton::DoExit() {
  TKVDBControl::DoExit();
  // A control being destroyed sends no exit notice.
  if (!IsDestroying()) NotifyFieldExit();
}

void TKVDBRadioButton::Paint() {
  // Draws the box and caption itself from FChecked, with the text on the left for taLeftJustify.
  PaintBoxAndCaption(Canvas(), DFCS_BUTTONRADIO, FChecked ? DFCS_CHECKED : 0, FAlignment == TAlignment::taLeftJustify);
}

}  // namespace kv
