// TKVDBRadioGroup: a lookup field shown as the chosen item of a radio group (ItemIndex is the
// field's integer value, clamped to the items). Only a choice by the user is written back (at the
// click and on exit): a value the group had to clamp, or an empty field, is never written by a mere
// refresh; no choice clears the field (never -1).
#pragma once

#include "controls/KVRadioGroup.h"
#include "dbcontrols/DBControl.h"

namespace kv {

class TKVDBRadioGroup : public TKVDBControl<TCustomKVRadioGroup> {
  KV_CLASS(TKVDBRadioGroup, TKVDBControl<TCustomKVRadioGroup>)
 public:
  using TKVDBControl::TKVDBControl;

  // On: the items are the field's lookup items ("caption|hint"), rebuilt when switched on.
  bool ItemsFormLookUp() const { return FItemsFormLookUp; }
  void SetItemsFormLookUp(bool value);
  // The user may change the choice unless the field is read-only.
  bool CanModify() const override;
  // The group's Click (OnClick), then the write with SetFieldDataOnClick after a choice by the user.
  void Click() override;

  void UpdateControlValue() override;
  void UpdateControlProperties() override;
  // With ItemsFormLookUp, the items come from the lookup once the field is known.
  void Loaded() override;

 protected:
  bool AcceptsField(const TCustomKVField& field) const override;
  String WrongFieldTypeMessage() const override { return u"Not TCustomLookUpField or TKVFieldContainer field type"; }
  void WriteToField(TCustomKVField& field) override;
  bool ShowsDefaultUnchanged() const override { return !FModified; }
  void Changed() override { FModified = true; }
  void DoEnter() override;
  void DoExit() override;

 private:
  bool FItemsFormLookUp = false;
  bool FModified = false;  // the user chose a button since the field was last shown
};

}  // namespace kv
