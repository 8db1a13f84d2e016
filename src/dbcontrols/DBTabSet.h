// The data-aware tab set and notebook. TKVDBTabSetExt selects the tab whose Id is its field's
// integer value and writes the Id of a tab the user (or code) selects; with TabsFromFieldLookUp its
// tabs are the items of the field's lookup, with their hints, pictures and enabled states.
// TKVDBNotebook is a notebook shown only while its field is.
#pragma once

#include "controls/KVNotebook.h"
#include "controls/KVTabSetExt.h"
#include "dbcontrols/DBDisplayControl.h"

namespace kv {

class TCustomLookUp;

class TKVDBTabSetExt : public TKVDBControl<TKVTabSetExt> {
  KV_CLASS(TKVDBTabSetExt, TKVDBControl<TKVTabSetExt>)
 public:
  using TKVDBControl::TKVDBControl;

  // On: the tabs are the items of the bound field's lookup, at once and at every refresh.
  bool TabsFromFieldLookUp() const { return FTabsFromFieldLookUp; }
  void SetTabsFromFieldLookUp(bool value);

  // The properties refresh (visibility, tabs from the lookup), then the value refresh.
  void UpdateControlValue() override;
  // Visibility and the tabs from the lookup. When the tabs had to be made anew, the selection
  // they lost is taken from the field again.
  void UpdateControlProperties() override;
  // The value refresh: an integer or lookup field whose value names a position selects the tab
  // with that Id; any other value leaves a valid selection alone. Never writes.
  void ShowFieldValue();
  // Asked by the record before it is used: the tab set has written every change already, and a
  // value it only shows (a default among them) stays as the field holds it.
  void UpdateFieldFromControl() override {}

 protected:
  void RefreshAfterBinding() override { UpdateControlValue(); }
  // A changed selection is written at once, unless it came from the field itself or from loading.
  void TabChanged(int id) override;
  // The selected tab's Id through SetAsVariant (integer and lookup fields only).
  void WriteToField(TCustomKVField& field) override;

 private:
  // Answers whether the tabs were made anew (the old selection is then gone).
  bool TakeTabsFromLookUp(TCustomLookUp& lookUp);
  bool FTabsFromFieldLookUp = false;
  bool FShowingField = false;  // the selection is being set from the field: no write
};

class TKVDBNotebook : public TKVDBDisplayControl<TKVNotebook> {
  KV_CLASS(TKVDBNotebook, TKVDBDisplayControl<TKVNotebook>)
 public:
  using TKVDBDisplayControl::TKVDBDisplayControl;
};

}  // namespace kv
