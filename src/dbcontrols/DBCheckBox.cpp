/*
 * Registers the published properties of the two data-aware check boxes and gives them their shared
 * behaviour. The click holds OnChange back until the base click and the field write are done. A
 * value refresh sets Checked from the field's Boolean, and the write hands Checked to the field.
 * The subclasses differ in UpdateControlProperties: the plain box takes the field's caption only
 * with FieldCaption, passes the background through ScreenColor and fires the field's focus events.
 * The extended box always takes the caption, uses the background as it is, sets its font colour
 * and repaints after each value refresh.
 */
#include "dbcontrols/DBCheckBox.h"

#include "data/BooleanField.h"
#include "platform/classes/PropertyRegistry.h"

namespace kv {

KV_REGISTER(TKVDBCustomCheckBox) {
  using T = TKVDBCustomCheckBox;
  // Created hidden: a refresh from a field shows it.
  P.Boolean(u"Visible", &T::Visible, &T::SetVisible).Default(false);
  // Off where a form lays the boxes out itself (the field's caption may be long).
  P.Boolean(u"AutoSize", &T::AutoSize, &T::SetAutoSize).Default(true);
}

// FieldCaption's published default of true matches the constructor, which turns on what the mixin
// starts as off.
KV_REGISTER(TKVDBCheckBox) {
  using T = TKVDBCheckBox;
  P.Component(u"KVField", &T::KVField, &T::SetKVField);
  P.Boolean(u"FieldCaption", &T::FieldCaption, &T::SetFieldCaption).Default(true);
  P.Boolean(u"SetFieldDataAfterClick", &T::SetFieldDataAfterClick, &T::SetSetFieldDataAfterClick);
  P.Boolean(u"Checked", &T::Checked, &T::SetChecked).Default(false);
  P.Enum(u"Alignment", &T::Alignment, &T::SetAlignment).Default(TKVCBAlignment::taRightJustify);
  P.Component(u"Action", &T::Action, &T::SetAction);
  P.String(u"Caption", &T::Caption, &T::SetCaption).Default(u"");
  P.Event(u"OnChange", &T::OnChange);
}

// No FieldCaption or Caption is published here: UpdateControlProperties always takes the caption
// from the field.
KV_REGISTER(TKVDBExtCheckBox) {
  using T = TKVDBExtCheckBox;
  P.Component(u"KVField", &T::KVField, &T::SetKVField);
  P.Boolean(u"SetFieldDataAfterClick", &T::SetFieldDataAfterClick, &T::SetSetFieldDataAfterClick);
  P.Boolean(u"Checked", &T::Checked, &T::SetChecked).Default(false);
  P.Enum(u"Alignment", &T::Alignment, &T::SetAlignment).Default(TKVCBAlignment::taRightJustify);
  P.Boolean(u"AllowAllUp", &T::AllowAllUp, &T::SetAllowAllUp).Default(true);
  P.Component(u"Action", &T::Action, &T::SetAction);
  P.Event(u"OnChange", &T::OnChange);
}

// Shared -----------------------------------------------------------------------------------------

TKVDBCustomCheckBox::TKVDBCustomCheckBox(TComponent* owner) : TKVDBControl(owner) { SetVisible(false); }

// SetKVField refuses any field that fails this test and shows the error box; a field container is
// checked later through GetBoundField.
bool TKVDBCustomCheckBox::AcceptsField(const TCustomKVField& field) const { return field.Is<TCustomBooleanField>(); }

void TKVDBCustomCheckBox::Click() {
  // OnChange waits until the field is written.
  TCheckBoxChangeEvent held = std::move(OnChange);
  // Clearing it explicitly leaves OnChange empty during the click, so the checks below can tell
  // whether a handler assigned a new one.
  OnChange = nullptr;
  // Whatever the base click or the write throws, the held handler is put back before the exception
  // goes on.
  try {
    TKVDBControl::Click();
    if (SetFieldDataAfterClick()) UpdateFieldFromControl();
  } catch (...) {
    if (!OnChange) OnChange = std::move(held);
    throw;
  }
  // A handler that set a new OnChange during the click keeps it.
  if (!OnChange) OnChange = std::move(held);
  // The state passed is the one now in the field; for example, an unchecked box that the base
  // click toggles writes true and then fires OnChange(this, true).
  FireEvent(OnChange, this, Checked());
  // Runs only when an action is assigned, and only after OnChange has seen the written field.
  if (TBasicAction* action = FAction.Get()) action->Execute();
}

void TKVDBCustomCheckBox::UpdateControlValue() {
  // A refresh asked while the box writes its own value is only noted; UpdateFieldFromControl runs
  // it afterwards if the field needs it.
  if (RefreshBlocked()) return;
  TCustomKVField* field = GetBoundField();
  // Unbound: cleared in design mode, hidden at run time.
  if (!field) return ApplyUnbound();
  SetChecked(field->GetAsBoolean());  // a change fires OnClick, as any change in code does
  // Every value refresh also reapplies the field's caption, visibility, enabled state and colours.
  UpdateControlProperties();
}

// Called only inside UpdateFieldFromControl, with Writing set around it.
void TKVDBCustomCheckBox::WriteToField(TCustomKVField& field) { field.SetAsBoolean(Checked()); }

// The base clears the help context; the caption and the check are then reset so a design-time box
// shows nothing of a field.
void TKVDBCustomCheckBox::ClearForDesign() {
  TKVDBControl::ClearForDesign();
  SetCaption(u"");
  SetChecked(false);
}

// The check box -----------------------------------------------------------------------------------

TKVDBCheckBox::TKVDBCheckBox(TComponent* owner) : TKVDBCustomCheckBox(owner) { SetFieldCaption(true); }

void TKVDBCheckBox::UpdateControlProperties() {
  if (RefreshBlocked()) return;
  TCustomKVField* field = GetBoundField();
  if (!field) return;
  // Caption comes from the field only with FieldCaption, which the constructor turns on.
  if (FieldCaption()) SetCaption(field->GetCaption());
  SetHelpContext(field->HelpContext());
  ApplyFieldVisibility(*field);
  ApplyFieldEnabled(*field);
  SetReadOnly(field->ReadOnly());
  // clDefault means the field sets no background, so the box keeps its own colour.
  if (field->GetBackGroundColor() != clDefault) SetColor(ScreenColor(field->GetBackGroundColor()));
  Invalidate();
}

void TKVDBCheckBox::DoEnter() {
  TKVDBCustomCheckBox::DoEnter();
  NotifyFieldEnter();
}

void TKVDBCheckBox::DoExit() {
  TKVDBCustomCheckBox::DoExit();
  // No exit notice while the box is being destroyed, since the field may then see a half-gone
  // control.
  if (!IsDestroying()) NotifyFieldExit();
}

// The extended check box ------------------------------------------------------------------------

void TKVDBExtCheckBox::UpdateControlValue() {
  // Checked here as well, so the Repaint below does not run for a refresh that is only noted.
  if (RefreshBlocked()) return;
  TKVDBCustomCheckBox::UpdateControlValue();
  Repaint();  // shown at once, not at the next paint
}

void TKVDBExtCheckBox::UpdateControlProperties() {
  if (RefreshBlocked()) return;
  TCustomKVField* field = GetBoundField();
  if (!field) return;
  // Unlike the plain box, the caption is taken from the field unconditionally.
  SetCaption(field->GetCaption());
  SetHelpContext(field->HelpContext());
  ApplyFieldVisibility(*field);
  ApplyFieldEnabled(*field);
  SetReadOnly(field->ReadOnly());
  // The field's background colour is used as it is, without ScreenColor.
  if (field->GetBackGroundColor() != clDefault) SetColor(field->GetBackGroundColor());
  // The font colour is worked out by FieldColorOr from the field's font colour, with clWindowText
  // as the other choice.
  Font().SetColor(FieldColorOr(field->GetFontColor(), clWindowText));
  Invalidate();
}

}  // namespace kv
