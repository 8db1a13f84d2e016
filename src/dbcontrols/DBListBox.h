// TKVDBListBox: a list of fixed items showing its field. In text mode the selected item is the one
// whose text is the field's display text and its text is written back; in index mode the field's
// value is the index of the selected item (a value that names no item selects nothing).
#pragma once

#include "controls/KVListBox.h"
#include "dbcontrols/DBControl.h"

namespace kv {

class TKVDBListBox : public TKVDBControl<TKVCustomListBox> {
  KV_CLASS(TKVDBListBox, TKVDBControl<TKVCustomListBox>)
 public:
  using TKVDBControl::TKVDBControl;

  void UpdateControlValue() override;
  void UpdateControlProperties() override;

 protected:
  void WriteToField(TCustomKVField& field) override;
  void ClearForDesign() override;
  void DoEnter() override;
  void DoExit() override;
  // LBN_SELCHANGE: written at once with SetFieldDataOnSelChange.
  void Dispatch(TMessage& message) override;
};

}  // namespace kv
