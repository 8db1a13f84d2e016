// TKVDBCheckBox and TKVDBExtCheckBox: a Boolean field shown as an extended check box. A click
// writes the new state into the field before OnChange fires, so OnChange always sees the field
// written; a read-only field makes the box read-only (a click still writes its unchanged state and
// fires OnClick and OnChange). Both are created hidden: a refresh from a field shows them.
#pragma once

#include "controls/KVCheckBox.h"
#include "dbcontrols/DBControl.h"
#include "platform/actions/Actions.h"

namespace kv {

// What both data-aware check boxes share: the click, the value refresh and the write-back.
class TKVDBCustomCheckBox : public TKVDBControl<TKVCustomExtCheckBox> {
  KV_CLASS(TKVDBCustomCheckBox, TKVDBControl<TKVCustomExtCheckBox>)
 public:
  explicit TKVDBCustomCheckBox(TComponent* owner);

  // The base click (toggle unless read-only, OnClick, focus), the write with
  // SetFieldDataAfterClick, then OnChange with the state now; the action runs last.
  void Click() override;
  void UpdateControlValue() override;

  // Executed after every click by the user.
  TBasicAction* Action() const { return FAction.Get(); }
  void SetAction(TBasicAction* value) { FAction.Set(value); }

 protected:
  bool AcceptsField(const TCustomKVField& field) const override;
  void WriteToField(TCustomKVField& field) override;
  void ClearForDesign() override;

 private:
  friend struct KvDeclare_TKVDBCheckBox;
  friend struct KvDeclare_TKVDBExtCheckBox;
  TComponentRef<TBasicAction> FAction{this};
};

// The check box with a caption of its own or the field's (FieldCaption), whose colour follows the
// field's background colour when the field sets one; focus changes fire the field's focus events.
class TKVDBCheckBox : public TKVDBCustomCheckBox {
  KV_CLASS(TKVDBCheckBox, TKVDBCustomCheckBox)
 public:
  explicit TKVDBCheckBox(TComponent* owner);

  void UpdateControlProperties() override;

 protected:
  void DoEnter() override;
  void DoExit() override;
};

// The check box whose caption, colours, visibility and enabled state all come from the field; it
// fires no field focus events.
class TKVDBExtCheckBox : public TKVDBCustomCheckBox {
  KV_CLASS(TKVDBExtCheckBox, TKVDBCustomCheckBox)
 public:
  using TKVDBCustomCheckBox::TKVDBCustomCheckBox;

  void UpdateControlValue() override;
  void UpdateControlProperties() override;
};

}  // namespace kv
