// The framework's group box: an etched frame whose top edge carries the caption in markup, with a
// hint that obeys the hint switch.
#pragma once

#include "platform/stdctrls/Panels.h"

namespace kv {

class TCustomKVGroupBox : public TCustomGroupBox {
  KV_CLASS(TCustomKVGroupBox, TCustomGroupBox)
 public:
  using TCustomGroupBox::TCustomGroupBox;

 protected:
  // The control filled with its colour, the frame from half a line down, and the caption on the
  // frame's top edge 8 pixels from the left, its ground in the control colour.
  void Paint() override;
  void HintShow(TMessage& message) override;
};

// The group box as forms declare it.
class TKVGroupBox : public TCustomKVGroupBox {
  KV_CLASS(TKVGroupBox, TCustomKVGroupBox)
 public:
  using TCustomKVGroupBox::TCustomKVGroupBox;
};

}  // namespace kv
