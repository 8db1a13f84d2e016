// The data-aware lookup boxes: a combo box and a list box filled from the bound field's lookup.
// Text mode (vmDefault) finds the item by text and writes the text; vmItemIndex writes the item's
// position, vmItemId the item's Id (no item, or a position outside the lookup, writes no value).
#pragma once

#include "dbcontrols/DBControl.h"
#include "lookups/controls/LookUpComboBox.h"
#include "lookups/controls/LookUpListBox.h"

namespace kv {

class TKVDBLookUpComboBox : public TKVDBControl<TLookUpComboBox0> {
  KV_CLASS(TKVDBLookUpComboBox, TKVDBControl<TLookUpComboBox0>)
 public:
  explicit TKVDBLookUpComboBox(TComponent* owner);

  // As the plain combo box's: set at the field's default, cleared by a selection change only.
  bool ShowsDefault() const { return FShowsDefault; }

  void UpdateControlValue() override;
  void UpdateControlProperties() override;
  // The items' texts follow the field's LookUpReturnStr (caption, hint, Id, IdStr).
  void RefillItems() override;
  // The edit part shows the field's display text.
  String GetItemText(int32_t index, bool forEdit) override;

 protected:
  void WriteToField(TCustomKVField& field) override;
  bool ShowsDefaultUnchanged() const override { return FShowsDefault; }
  void ClearForDesign() override;
  void DoEnter() override;
  void DoExit() override;
  void Select() override;
  // The field's pull-down (its OnPullDown or its lookup's list) in place of the box's own list.
  void DropDown() override;
  void Change() override;

 private:
  bool IndexMode();
  bool FShowsDefault = false;
  bool FRefreshing = false;
};

class TKVDBLookUpListBox : public TKVDBControl<TLookUpListBox0> {
  KV_CLASS(TKVDBLookUpListBox, TKVDBControl<TLookUpListBox0>)
 public:
  using TKVDBControl::TKVDBControl;

  void UpdateControlValue() override;
  void UpdateControlProperties() override;

 protected:
  void WriteToField(TCustomKVField& field) override;
  void ClearForDesign() override;
  void DoEnter() override;
  void DoExit() override;
  void Dispatch(TMessage& message) override;
};

}  // namespace kv
