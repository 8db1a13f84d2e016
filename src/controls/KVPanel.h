// The framework's panels: TKVPanel0 is the platform panel whose hint obeys the hint switch;
// TKVPanel also draws its caption in markup inside its bevels.
#pragma once

#include "platform/stdctrls/Panels.h"

namespace kv {

class TKVPanel0 : public TPanel {
  KV_CLASS(TKVPanel0, TPanel)
 public:
  using TPanel::TPanel;

 protected:
  void HintShow(TMessage& message) override;
};

class TKVPanel : public TKVPanel0 {
  KV_CLASS(TKVPanel, TKVPanel0)
 public:
  using TKVPanel0::TKVPanel0;

 protected:
  // Bevels and border, the panel colour inside, and the caption in markup centred vertically on
  // one line's height (the height of "W") and placed by Alignment.
  void Paint() override;
};

}  // namespace kv
