// The framework's button edit for tree-list cells: its first button opens the bound field's
// pull-down and F1 its help; the text picked there becomes the edit's value and, in a record-bound
// tree list, a lookup field of the focused row takes it at once.
#pragma once

#include "controls/KVcxEditProperties.h"
#include "platform/treelist/Editors.h"

namespace kv {

class TKVDBcxButtonEdit : public TcxCustomButtonEdit {
  KV_CLASS(TKVDBcxButtonEdit, TcxCustomButtonEdit)
 public:
  explicit TKVDBcxButtonEdit(TComponent* owner);

  TKVDBcxEditProperties* Properties() const { return static_cast<TKVDBcxEditProperties*>(FProperties.get()); }
  // Enter that nothing else took beeps.
  bool BeepOnEnter = true;
  TNotifyEvent OnEditing;

  // The callback the pull-down and help answer through (Sender, NewText, TextPrefix).
  void SetTextFromHelper(TObject* sender, const String& newText, const String& textPrefix);

  void ReadState(TReader& reader) override;

 protected:
  void DoButtonClick(int buttonIndex) override;
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void KeyUp(uint16_t& key, TShiftState shift) override;
  void DoEnter() override;
  TSetTextEvent SetTextCallback();

 private:
  bool FDefaultButtonsCleared = false;
};

}  // namespace kv
