// The person form's edit and memo bound to fields. They stand in for the framework's data-aware
// edit and memo until those exist, and use only the shared binding (TKVDBControl): the field's text
// in, the typed text out on leaving, and the field's own check deciding whether it is taken.
#pragma once

#include "controls/KVEdit.h"
#include "controls/KVMemo.h"
#include "dbcontrols/DBControl.h"

namespace kv {

// An edit showing its field's edit text (the default's text while the field holds its default).
// Leaving it with a text the field's check refuses writes nothing: a field that must not be left
// with wrong data shows the refusal's message in a box and keeps the focus in the edit; any other
// lets the user go on and shows its stored value again (LastRefusal says why). A field with a
// lookup opens the lookup's pop-up list from the edit's arrow button (or F4).
class TPersonEdit : public TKVDBControl<TCustomKVEdit> {
  KV_CLASS(TPersonEdit, TKVDBControl<TCustomKVEdit>)
 public:
  using TKVDBControl::TKVDBControl;

  void UpdateControlValue() override;
  void UpdateControlProperties() override;
  // The message of the last refusal on leaving (plain text); empty after a taken value.
  const String& LastRefusal() const { return FLastRefusal; }

  TCustomLookUp* GetLookUp() override;
  uint8_t GetValueKind() override;
  bool GetRequired() override;
  TBtnStyleAll GetButtonStyle() override;
  String GetErrorMessage() override { return FLastRefusal; }
  bool GetDontExitIfWrongData() override;

 protected:
  void WriteToField(TCustomKVField& field) override;
  void DoEnter() override;
  void DoExit() override;
  void EditKeyDown(uint16_t& key, TShiftState shift) override;
  void ClearForDesign() override;

 private:
  // Checks the text against the field; answers whether it is taken, else keeps the message.
  bool TextAccepted(TCustomKVField& field);
  bool FRefusing = false;  // the focus is being put back after a refusal
  String FLastRefusal;
};

// A memo showing its field's text, written back on leaving.
class TPersonMemo : public TKVDBControl<TKVCustomMemo> {
  KV_CLASS(TPersonMemo, TKVDBControl<TKVCustomMemo>)
 public:
  using TKVDBControl::TKVDBControl;

  void UpdateControlValue() override;
  void UpdateControlProperties() override;

 protected:
  void WriteToField(TCustomKVField& field) override { field.SetText(Text()); }
  void DoEnter() override;
  void DoExit() override;
  void ClearForDesign() override;
};

// Keeps the classes the form resource names.
void KeepPersonControls();

}  // namespace kv
