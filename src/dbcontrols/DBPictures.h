// The data-aware pictures: a shape and an image that are shown only while their field is (the
// visibility rule at run time; always in design mode). Neither shows the field's value.
#pragma once

#include "controls/KVShape.h"
#include "dbcontrols/DBDisplayControl.h"
#include "platform/stdctrls/ExtCtrls.h"

namespace kv {

class TKVDBShape : public TKVDBDisplayControl<TKVShape> {
  KV_CLASS(TKVDBShape, TKVDBDisplayControl<TKVShape>)
 public:
  using TKVDBDisplayControl::TKVDBDisplayControl;

 protected:
  // Paints only when bound or in design mode: an unbound shape at run time draws nothing.
  void Paint() override;
};

class TKVDBImage : public TKVDBDisplayControl<TImage> {
  KV_CLASS(TKVDBImage, TKVDBDisplayControl<TImage>)
 public:
  using TKVDBDisplayControl::TKVDBDisplayControl;

 protected:
  void HintShow(TMessage& message) override;
};

}  // namespace kv
