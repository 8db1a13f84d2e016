// TKVDBDisplayControl<Base>: the binding of a data-aware control that shows no value of its field
// (a bevel, a shape, a label, an image, a notebook, a button, a container). It follows the field's
// visibility and, by class, its enabled state and caption; it never writes into the field.
//
// The field asks such a control for one refresh only, UpdateControl, whichever kind of refresh it
// was asked for; binding runs it too.
#pragma once

#include "dbcontrols/DBControl.h"

namespace kv {

template <class TBase>
class TKVDBDisplayControl : public TKVDBControl<TBase> {
 public:
  explicit TKVDBDisplayControl(TComponent* owner) : TKVDBControl<TBase>(owner) {}

  TBoundControlKind BoundKind() const override { return TBoundControlKind::Single; }
  // Either request of the field comes to the one refresh.
  void UpdateControlValue() override { UpdateControl(); }
  void UpdateControlProperties() override { UpdateControl(); }
  // The plain refresh: visible exactly in design mode when unbound or designing; bound at run
  // time, the visibility rule decides.
  void UpdateControl() override { FollowFieldVisibility(); }
  // Nothing to write: the control shows the field, it does not edit it.
  void UpdateFieldFromControl() override {}

 protected:
  void RefreshAfterBinding() override { UpdateControl(); }
  void FollowFieldVisibility() {
    TCustomKVField* field = this->GetBoundField();
    if (!field || this->IsDesigning())
      this->SetVisible(this->IsDesigning());
    else
      this->SetVisible(VisibleByField(*field));
  }
};

}  // namespace kv
