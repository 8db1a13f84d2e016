#include "PersonControls.h"

#include "data/FieldsUnit.h"
#include "lookups/CustomLookUp.h"
#include "platform/classes/PropertyRegistry.h"
#include "text/boxes/MessageBoxes.h"
#include "text/boxes/MessageSwitch.h"
#include "text/plain/MarkupPlain.h"
#include "text/verdicts/CheckResult.h"

namespace kv {

KV_REGISTER(TPersonEdit) {
  using T = TPersonEdit;
  P.Component(u"KVField", &T::KVField, &T::SetKVField);
  P.Boolean(u"SetFieldDataOnExit", &T::SetFieldDataOnExit, &T::SetSetFieldDataOnExit).Default(true);
}

KV_REGISTER(TPersonMemo) {
  using T = TPersonMemo;
  P.Component(u"KVField", &T::KVField, &T::SetKVField);
  P.Boolean(u"SetFieldDataOnExit", &T::SetFieldDataOnExit, &T::SetSetFieldDataOnExit).Default(true);
}

KV_UNIT_CLASSES(KeepPersonControls, TPersonEdit, TPersonMemo)

// ---- TPersonEdit --------------------------------------------------------------------------------

void TPersonEdit::UpdateControlValue() {
  if (RefreshBlocked()) return;
  TCustomKVField* field = GetBoundField();
  if (!field) return ApplyUnbound();
  // A field at its default shows the default (left unwritten while the text is not changed); a
  // refresh that changes nothing leaves the text (and its caret) alone.
  const String text = field->IsDefaultValue() ? TrimRight(field->GetDisplayText()) : field->GetText();
  if (text != Text()) SetText(text);
  SetModified(false);
  UpdateControlProperties();
}

void TPersonEdit::UpdateControlProperties() {
  if (RefreshBlocked()) return;
  TCustomKVField* field = GetBoundField();
  if (!field) return;
  ApplyFieldVisibility(*field);
  ApplyFieldEnabled(*field);
}

TCustomLookUp* TPersonEdit::GetLookUp() {
  TCustomKVField* field = GetBoundField();
  return field ? field->LookUp() : nullptr;
}

uint8_t TPersonEdit::GetValueKind() {
  TCustomKVField* field = GetBoundField();
  return field ? field->GetFieldKind() : 0;
}

bool TPersonEdit::GetRequired() {
  TCustomKVField* field = GetBoundField();
  return field && field->Required();
}

TBtnStyleAll TPersonEdit::GetButtonStyle() { return GetLookUp() ? btnsArrowDown : btnsNo; }

bool TPersonEdit::GetDontExitIfWrongData() {
  TCustomKVField* field = GetBoundField();
  return field && field->DontExitControlIfWrongData();
}

bool TPersonEdit::TextAccepted(TCustomKVField& field) {
  TMessagesEnabledScope quiet(false);
  if (field.CheckText(Text(), field.Required(), false) == 0) {
    FLastRefusal.clear();
    return true;
  }
  FLastRefusal = MarkupToPlainText(CheckResult().GetMessage(), true);
  return false;
}

void TPersonEdit::WriteToField(TCustomKVField& field) {
  if (TextAccepted(field)) field.SetText(Text());
}

void TPersonEdit::DoEnter() {
  TKVDBControl::DoEnter();
  if (!FRefusing) NotifyFieldEnter();
}

void TPersonEdit::DoExit() {
  TCustomKVField* field = GetBoundField();
  if (IsDestroying() || !field || !SetFieldDataOnExit() || !Modified()) {
    TKVDBControl::DoExit();
    if (!IsDestroying()) NotifyFieldExit();
    return;
  }
  if (!TextAccepted(*field)) {
    // The field's verdict comes first: nothing is written.
    if (field->DontExitControlIfWrongData() && CanFocus()) {
      // The user reads why and stays here: focusing this edit again ends the focus change that is
      // under way.
      ShowError(FLastRefusal);
      ShowInvalidState();
      FRefusing = true;
      SetFocus();
      FRefusing = false;
      return;
    }
    // Any other field lets the user go on (a box now would pull the focus back) and shows its
    // stored value again.
    TKVDBControl::DoExit();
    UpdateControlValue();
    NotifyFieldExit();
    return;
  }
  UpdateFieldFromControl();
  TKVDBControl::DoExit();
  NotifyFieldExit();
}

void TPersonEdit::EditKeyDown(uint16_t& key, TShiftState shift) {
  // F4 opens the lookup's list as the arrow button does.
  if (key == VK_F4 && shift.Empty() && GetLookUp()) {
    key = 0;
    const TPoint at = ClientToScreen({0, 0});
    ButtonClick(at.X, at.Y, Width(), Height());
    return;
  }
  TKVDBControl::EditKeyDown(key, shift);
}

void TPersonEdit::ClearForDesign() {
  TKVDBControl::ClearForDesign();
  SetText(u"");
}

// ---- TPersonMemo --------------------------------------------------------------------------------

void TPersonMemo::UpdateControlValue() {
  if (RefreshBlocked()) return;
  TCustomKVField* field = GetBoundField();
  if (!field) return ApplyUnbound();
  if (const String text = field->GetText(); text != Text()) SetText(text);
  UpdateControlProperties();
}

void TPersonMemo::UpdateControlProperties() {
  if (RefreshBlocked()) return;
  TCustomKVField* field = GetBoundField();
  if (!field) return;
  ApplyFieldVisibility(*field);
  ApplyFieldEnabled(*field);
}

void TPersonMemo::DoEnter() {
  TKVDBControl::DoEnter();
  NotifyFieldEnter();
}

void TPersonMemo::DoExit() {
  if (!IsDestroying() && GetBoundField() && SetFieldDataOnExit()) UpdateFieldFromControl();
  TKVDBControl::DoExit();
  if (!IsDestroying()) NotifyFieldExit();
}

void TPersonMemo::ClearForDesign() {
  TKVDBControl::ClearForDesign();
  SetText(u"");
}

}  // namespace kv
