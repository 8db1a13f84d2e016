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
  // The item's glyph; the field's glyph when the item has none or the field has OnGetGlyph.
  TBitmap* GetGlyph(int32_t index) override;

 protected:
  void WriteToField(TCustomKVField& field) override;
  bool ShowsDefaultUnchanged() const override { return FShowsDefault; }
  void ClearForDesign() override;
  void DoEnter() override;
  void DoExit() override;
  void Select() override;
  // With LookUpDropDown, a field with an OnPullDown of its own answers in place of the box's
  // list; the box's own list otherwise.
  void DropDown() override;
  void Change() override;
  // The list about to drop down while the field's OnPullDown answers: the field's pull-down runs
  // and the platform's list, opened right after the notification, is closed again (WM_CANCELMODE
  // posted to the box closes it).
  void Dispatch(TMessage& message) override;

 private:
  bool IndexMode();
  // The bound field when it takes the drop-down over: LookUpDropDown and its OnPullDown set.
  TCustomKVField* PullDownField();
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
