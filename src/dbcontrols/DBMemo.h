// TKVDBMemo: the multi-line edit of a field. It shows the field's text in the field's display
// style, writes all its lines back on exit (SetFieldDataOnExit) or on every change
// (SetFieldDataOnChange), and while focused and empty shows the field's default as a placeholder.
#pragma once

#include "controls/KVMemo.h"
#include "dbcontrols/DBControl.h"

namespace kv {

class TKVDBMemo : public TKVDBControl<TKVCustomMemo> {
  KV_CLASS(TKVDBMemo, TKVDBControl<TKVCustomMemo>)
 public:
  explicit TKVDBMemo(TComponent* owner);

  // As the edit's: set while the field is at its default, cleared by the first change.
  bool ShowsDefault() const { return FShowsDefault; }

  void UpdateControlValue() override;
  void UpdateControlProperties() override;

  void Help() override;
  void ButtonClick(int x, int y, int w, int h) override;
  String GetErrorMessage() override;
  TColor GetErrorColor() override;
  uint8_t GetValueKind() override;
  String GetFieldCaption() override;
  bool GetRequired() override;
  String GetDisplayText() override;

 protected:
  void BindingChanged(TCustomKVField* field) override;
  void WriteToField(TCustomKVField& field) override;
  bool ShowsDefaultUnchanged() const override { return FShowsDefault; }
  void ClearForDesign() override;
  void DoEnter() override;
  void DoExit() override;
  void Change() override;
  void Paint() override;

 private:
  void ShowText(const String& text);
  bool FEditing = false;
  bool FProgramText = false;
  bool FShowsDefault = false;
};

}  // namespace kv
