// TKVDBRadioButton: a Boolean field shown as a radio button of its own on the "BUTTON" window class.
// Checking it unchecks the other data-aware radio buttons of its parent (without writing to their
// fields) and, after a click, writes True into its own field. Caption, visibility and enabled state
// come from the field.
#pragma once

#include "dbcontrols/DBControl.h"
#include "platform/actions/Actions.h"
#include "platform/stdctrls/Buttons.h"

namespace kv {

class TKVDBRadioButton : public TKVDBControl<TButtonControl> {
  KV_CLASS(TKVDBRadioButton, TKVDBControl<TButtonControl>)
 public:
  explicit TKVDBRadioButton(TComponent* owner);

  bool Checked() const { return FChecked; }
  // A change stores the state and makes the button a tab stop exactly when checked; becoming
  // checked unchecks the sibling data-aware radio buttons and runs Click (unless a refresh set it).
  void SetChecked(bool value);
  // taLeftJustify puts the text left of the button, taRightJustify right of it.
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  // Executed after every click.
  TBasicAction* Action() const { return FAction.Get(); }
  void SetAction(TBasicAction* value) { FAction.Set(value); }

  // The platform click (OnClick), then the write with SetFieldDataAfterClick, then the action.
  void Click() override;
  void UpdateControlValue() override;
  void UpdateControlProperties() override;

 protected:
  bool AcceptsField(const TCustomKVField& field) const override;
  void WriteToField(TCustomKVField& field) override;
  void ClearForDesign() override;
  void CreateParams(TCreateParams& params) override;
  void Dispatch(TMessage& message) override;
  void ButtonClick() override { SetChecked(true); }
  uintptr_t GetCheckState() const override { return FChecked ? BST_CHECKED : BST_UNCHECKED; }
  void SetCheckState(uintptr_t value) override { SetChecked(value == BST_CHECKED); }
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void DoEnter() override;
  void DoExit() override;
  void Paint() override;

 private:
  friend struct KvDeclare_TKVDBRadioButton;
  bool FChecked = false;
  TAlignment FAlignment = TAlignment::taRightJustify;
  bool FClicksDisabled = false;  // a refresh sets the state: no click, no write
  TComponentRef<TBasicAction> FAction{this};
};

}  // namespace kv
