// TKVDBCheckBoxGroup: an integer field shown as the checked set of a check box group (bit i for
// item i). A 32-bit field gives the low 32 bits (no sign spill: -1 checks items 0..31 only); a field
// that holds 64 bits (TKVInt64Value) gives and takes all 64. A click and leaving the group write
// the set back; nothing is written until the user has clicked a member since the last refresh, so
// an empty field or a default stays as it is.
#pragma once

#include "controls/KVCheckBoxGroup.h"
#include "dbcontrols/DBControl.h"

namespace kv {

class TKVDBCheckBoxGroup : public TKVDBControl<TCustomKVCheckBoxGroup> {
  KV_CLASS(TKVDBCheckBoxGroup, TKVDBControl<TCustomKVCheckBoxGroup>)
 public:
  using TKVDBControl::TKVDBControl;

  // On: the items are the field's lookup items ("caption|hint"), rebuilt at once and at every value
  // refresh.
  bool ItemsFormLookUp() const { return FItemsFormLookUp; }
  void SetItemsFormLookUp(bool value);
  // The user may change the members unless the field is read-only.
  bool CanModify() const override;

  void UpdateControlValue() override;
  void UpdateControlProperties() override;

 protected:
  bool AcceptsField(const TCustomKVField& field) const override;
  String WrongFieldTypeMessage() const override { return u"Not TKVIntegerField0 or TKVFieldContainer field type"; }
  void WriteToField(TCustomKVField& field) override;
  bool ShowsDefaultUnchanged() const override { return !FModified; }
  void MemberClicked(int index) override;
  void DoEnter() override;
  void DoExit() override;

 private:
  bool FItemsFormLookUp = false;
  bool FModified = false;  // the user clicked a member since the field was last shown
};

}  // namespace kv
