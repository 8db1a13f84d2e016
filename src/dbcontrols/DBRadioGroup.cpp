/*
 * Registers and implements the data-aware radio group for lookup fields. UpdateControlValue shows
 * the field's integer as ItemIndex and clears FModified, so a refresh is not a user choice.
 * WriteToField writes the index or clears the field. It runs on click and on exit, each under its
 * own flag. With ItemsFormLookUp the items are rebuilt from the field's lookup when the flag is
 * switched on or after loading, and the value is shown again over them.
 */
#include "dbcontrols/DBRadioGroup.h"

#include "data/LookUpField.h"
#include "dbcontrols/DBGroupItems.h"
#include "platform/classes/PropertyRegistry.h"

namespace kv {

KV_REGISTER(TKVDBRadioGroup) {
  using T = TKVDBRadioGroup;
  P.Component(u"KVField", &T::KVField, &T::SetKVField);
  P.Boolean(u"SetFieldDataOnExit", &T::SetFieldDataOnExit, &T::SetSetFieldDataOnExit).Default(true);
  P.Boolean(u"SetFieldDataOnClick", &T::SetFieldDataOnClick, &T::SetSetFieldDataOnClick).Default(true);
  P.Boolean(u"ItemsFormLookUp", &T::ItemsFormLookUp, &T::SetItemsFormLookUp).Default(false);
  P.Integer(u"Columns", &T::Columns, &T::SetColumns).Default(1);
  P.Object(u"Items", &T::Items);
  P.Integer(u"ItemIndex", &T::ItemIndex, &T::SetItemIndex).Default(-1);
}

bool TKVDBRadioGroup::AcceptsField(const TCustomKVField& field) const { return field.Is<TCustomLookUpField>(); }

bool TKVDBRadioGroup::CanModify() const {
  // An unbound group can always be changed.
  TCustomKVField* field = GetBoundField();
  return !field || !field->ReadOnly();
}

void TKVDBRadioGroup::SetItemsFormLookUp(bool value) {
  if (FItemsFormLookUp == value) return;
  FItemsFormLookUp = value;
  // Only switching on rebuilds, and not while loading, because Loaded does that once the field is
  // known.
  if (TCustomKVField* field = GetBoundField(); value && field && !IsLoading()) {
    LoadGroupItemsFromLookUp(*Items(), *field);
    UpdateControlValue();  // the value again over the new items
  }
}

void TKVDBRadioGroup::Loaded() {
  TKVDBControl::Loaded();
  if (TCustomKVField* field = GetBoundField(); field && FItemsFormLookUp) {
    LoadGroupItemsFromLookUp(*Items(), *field);
    UpdateControlValue();
  }
}

void TKVDBRadioGroup::UpdateControlValue() {
  if (RefreshBlocked()) return;
  TCustomKVField* field = GetBoundField();
  if (!field) return ApplyUnbound();
  // Clamped by the group: a value past the items shows the last one, but stays in the field.
  SetItemIndex(field->IsEmpty() ? -1 : field->GetAsInteger());
  // Cleared after the selection is set, so the refresh itself leaves ShowsDefaultUnchanged true.
  FModified = false;
  UpdateControlProperties();
}

void TKVDBRadioGroup::UpdateControlProperties() {
  if (RefreshBlocked()) return;
  TCustomKVField* field = GetBoundField();
  if (!field) return;
  SetCaption(field->GetCaption());
  SetHelpContext(field->HelpContext());
  ApplyFieldVisibility(*field);
  ApplyFieldEnabled(*field);
  Invalidate();
}

void TKVDBRadioGroup::WriteToField(TCustomKVField& field) {
  // No choice clears the field instead of writing -1.
  if (ItemIndex() < 0)
    field.Clear();
  else
    field.SetAsInteger(ItemIndex());
  FModified = false;
}

void TKVDBRadioGroup::Click() {
  TKVDBControl::Click();
  // The base Click runs first, then the write if SetFieldDataOnClick is on.
  if (SetFieldDataOnClick()) UpdateFieldFromControl();
}

void TKVDBRadioGroup::DoEnter() {
  TKVDBControl::DoEnter();
  NotifyFieldEnter();
}

void TKVDBRadioGroup::DoExit() {
  if (IsDestroying()) return TKVDBControl::DoExit();
  // While destroying, nothing is written and no exit notice is sent; otherwise the write comes
  // before the base exit and the notice after it.
  if (SetFieldDataOnExit()) UpdateFieldFromControl();
  TKVDBControl::DoExit();
  Invalidate();
  NotifyFieldExit();
}

}  // namespace kv
