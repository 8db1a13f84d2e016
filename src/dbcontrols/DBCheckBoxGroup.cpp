/*
 * Maps an integer field to the group's checked set, bit i for item i. SetFromField reads the set,
 * and WriteToField writes it back at full width to a TKVInt64Value or as the low 32 bits
 * otherwise. FModified is set by a member click and cleared by a refresh or a write. It feeds
 * ShowsDefaultUnchanged, so the write frame stays idle until the user clicks. Writes come from a
 * click (SetFieldDataOnClick) and from leaving the group (SetFieldDataOnExit).
 */
#include "dbcontrols/DBCheckBoxGroup.h"

#include "data/Int64Value.h"
#include "data/NumericFields.h"
#include "dbcontrols/DBGroupItems.h"
#include "platform/classes/PropertyRegistry.h"

namespace kv {

KV_REGISTER(TKVDBCheckBoxGroup) {
  using T = TKVDBCheckBoxGroup;
  P.Component(u"KVField", &T::KVField, &T::SetKVField);
  P.Boolean(u"SetFieldDataOnExit", &T::SetFieldDataOnExit, &T::SetSetFieldDataOnExit).Default(true);
  P.Boolean(u"SetFieldDataOnClick", &T::SetFieldDataOnClick, &T::SetSetFieldDataOnClick).Default(true);
  P.Boolean(u"ItemsFormLookUp", &T::ItemsFormLookUp, &T::SetItemsFormLookUp).Default(false);
  P.Integer(u"Columns", &T::Columns, &T::SetColumns).Default(1);
  P.Object(u"Items", &T::Items);
}

namespace {

// The checked set the field's value stands for.
uint64_t SetFromField(TCustomKVField& field) {
  if (auto* wide = dynamic_cast<TKVInt64Value*>(&field)) {
    const int64_t v = wide->GetAsInt64();
    // The undefined marker shows as no item checked; any other value is the set, e.g. 5 checks
    // items 0 and 2.
    return v == UNDEFINED_INT64 ? 0 : uint64_t(v);
  }
  // An empty 32-bit field shows as no item checked.
  if (field.IsEmpty()) return 0;
  return CheckedSetFromInt32(field.GetAsVariant().AsInteger());
}

}  // namespace

bool TKVDBCheckBoxGroup::AcceptsField(const TCustomKVField& field) const { return field.Is<TKVIntegerField0>(); }

// Unbound, the members may be changed.
bool TKVDBCheckBoxGroup::CanModify() const {
  TCustomKVField* field = GetBoundField();
  return !field || !field->ReadOnly();
}

void TKVDBCheckBoxGroup::SetItemsFormLookUp(bool value) {
  if (FItemsFormLookUp == value) return;
  FItemsFormLookUp = value;
  // Rebuilt only when switched on, bound and not loading; after loading, the refresh run from
  // Loaded rebuilds the items.
  if (TCustomKVField* field = GetBoundField(); value && field && !IsLoading()) LoadGroupItemsFromLookUp(*Items(), *field);
}

void TKVDBCheckBoxGroup::UpdateControlValue() {
  if (RefreshBlocked()) return;
  TCustomKVField* field = GetBoundField();
  if (!field) return ApplyUnbound();
  // Items are rebuilt before the value is set, so each bit lands on the current item list.
  if (FItemsFormLookUp) LoadGroupItemsFromLookUp(*Items(), *field);
  SetValue(SetFromField(*field));
  // Until the user clicks again, leaving the group writes nothing.
  FModified = false;
  UpdateControlProperties();
}

void TKVDBCheckBoxGroup::UpdateControlProperties() {
  if (RefreshBlocked()) return;
  TCustomKVField* field = GetBoundField();
  if (!field) return;
  SetCaption(field->GetCaption());
  SetHelpContext(field->HelpContext());
  ApplyFieldVisibility(*field);
  ApplyFieldEnabled(*field);
  Invalidate();
}

// 0xFFFFFFFF writes -1 to a 32-bit field; a set of 0x100000005 writes only 5 there, while a 64-bit
// field takes it whole.
void TKVDBCheckBoxGroup::WriteToField(TCustomKVField& field) {
  if (auto* wide = dynamic_cast<TKVInt64Value*>(&field))
    wide->SetAsInt64(int64_t(Value()));
  else
    field.SetAsVariant(TFieldVariant(int32_t(uint32_t(Value()))));  // the low 32 bits
  FModified = false;
}

void TKVDBCheckBoxGroup::MemberClicked(int index) {
  // Set before the base click and the write, so ShowsDefaultUnchanged no longer stops
  // UpdateFieldFromControl.
  FModified = true;
  TKVDBControl::MemberClicked(index);
  if (SetFieldDataOnClick()) UpdateFieldFromControl();
}

void TKVDBCheckBoxGroup::DoEnter() {
  TKVDBControl::DoEnter();
  NotifyFieldEnter();
}

void TKVDBCheckBoxGroup::DoExit() {
  // While being destroyed only the base exit runs: no write and no exit notice.
  if (IsDestroying()) return TKVDBControl::DoExit();
  // The set is written before the base exit and the field's exit event.
  if (SetFieldDataOnExit()) UpdateFieldFromControl();
  TKVDBControl::DoExit();
  Invalidate();
  NotifyFieldExit();
}

}  // namespace kv
