// TKVDBMemo: the multi-line edit of a field. It shows the field's text in the field's display
// style, writes all its lines back on exit (SetFieldDataOnExit) or on every change
// (SetFieldDataOnChange), and while focused and empty shows the field's default as a placeholder.
#pragma once

#include "controls/KVMemo.h"
#include "dbcontrols/DBEditShared.h"

namespace kv {

class TKVDBMemo : public TKVDBTextControl<TKVCustomMemo> {
  KV_CLASS(TKVDBMemo, TKVDBTextControl<TKVCustomMemo>)
 public:
  explicit TKVDBMemo(TComponent* owner);

  void UpdateControlValue() override;
  void UpdateControlProperties() override;

  void ButtonClick(int x, int y, int w, int h) override;

 protected:
  void WriteToField(TCustomKVField& field) override;
  // F1 runs the help hook (the field's help first) and is used up.
  void EditKeyDown(uint16_t& key, TShiftState shift) override;
  void DoEnter() override;
  void DoExit() override;
  void Change() override;
  void Paint() override;
};

}  // namespace kv
