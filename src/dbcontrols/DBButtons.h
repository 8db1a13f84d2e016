// The data-aware buttons: a speed button and a bitmap button that follow their field's visibility
// (with VisibleAsField) and enabled state and may carry its caption (FieldCaption). They act as
// buttons do; the field only decides whether and how they are shown.
#pragma once

#include "controls/KVSpeedButton.h"
#include "dbcontrols/DBDisplayControl.h"
#include "platform/stdctrls/BitBtn.h"

namespace kv {

// The refresh both buttons share. Bound: the visibility rule (with VisibleAsField), enabled from
// the field, with FieldCaption the field's caption. Unbound: in design mode visible and enabled, at
// run time hidden.
template <class TBase>
class TKVDBButton : public TKVDBDisplayControl<TBase> {
 public:
  explicit TKVDBButton(TComponent* owner) : TKVDBDisplayControl<TBase>(owner) {}

  void UpdateControl() override {
    if (TCustomKVField* field = this->GetBoundField()) {
      this->ApplyFieldVisibility(*field);
      this->ApplyFieldEnabled(*field);
      if (this->FieldCaption()) this->SetCaption(field->GetCaption());
    } else if (this->IsDesigning()) {
      this->SetVisible(true);
      this->SetEnabled(true);
    } else {
      this->SetVisible(false);
    }
  }
};

class TKVDBSpeedButton : public TKVDBButton<TKVSpeedButton> {
  KV_CLASS(TKVDBSpeedButton, TKVDBButton<TKVSpeedButton>)
 public:
  using TKVDBButton::TKVDBButton;
};

class TKVDBBitBtn : public TKVDBButton<TBitBtn> {
  KV_CLASS(TKVDBBitBtn, TKVDBButton<TBitBtn>)
 public:
  using TKVDBButton::TKVDBButton;
};

}  // namespace kv
