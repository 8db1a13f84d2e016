// TKVDBComboBox: a combo box of fixed items showing its field. In text mode (any field, and lookup
// fields in vmDefault) the box's text is the field's display text and is written back as text; in
// index mode (a lookup field in vmItemIndex or vmItemId) the field's value is the index of the item
// shown, and a value that names no item (negative, or not below the count) shows no item and an
// empty text.
#pragma once

#include "controls/KVComboBox.h"
#include "dbcontrols/DBControl.h"

namespace kv {

class TKVDBComboBox : public TKVDBControl<TKVCustomComboBox> {
  KV_CLASS(TKVDBComboBox, TKVDBControl<TKVCustomComboBox>)
 public:
  using TKVDBControl::TKVDBControl;

  // Set by a refresh while the field holds its default; cleared by a selection change only. While
  // set the box writes nothing, so passing through it never makes a default explicit.
  bool ShowsDefault() const { return FShowsDefault; }

  // The field's value into the box; OnChange fires once when the item or the text shown changed.
  void UpdateControlValue() override;
  void UpdateControlProperties() override;

 protected:
  void WriteToField(TCustomKVField& field) override;
  bool ShowsDefaultUnchanged() const override { return FShowsDefault; }
  void ClearForDesign() override;
  void DoEnter() override;
  void DoExit() override;
  // The user chose an item: written at once with SetFieldDataOnSelChange.
  void Select() override;
  // Quiet while a refresh sets the box (the refresh fires one change itself).
  void Change() override;

 private:
  bool IndexMode();
  // In index mode the item whose text the box shows becomes the selected one.
  void SelectItemOfText();
  bool FShowsDefault = false;
  bool FRefreshing = false;
};

}  // namespace kv
