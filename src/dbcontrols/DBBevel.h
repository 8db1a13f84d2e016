// TKVDBBevel: a bevel (a sunken or raised box, frame or line) that follows its field's visibility,
// so that a line or frame around a group of fields goes with them. It paints itself; the spacer
// shape, invisible at run time, shows as a dotted outline in design mode so it can be found.
#pragma once

#include "dbcontrols/DBDisplayControl.h"
#include "platform/controls/GraphicControl.h"
#include "platform/stdctrls/StdTypes.h"

namespace kv {

class TKVDBBevel : public TKVDBDisplayControl<TGraphicControl> {
  KV_CLASS(TKVDBBevel, TKVDBDisplayControl<TGraphicControl>)
 public:
  // 50 by 50 pixels, replicatable.
  explicit TKVDBBevel(TComponent* owner);

  TBevelShape Shape() const { return FShape; }
  void SetShape(TBevelShape value);
  TBevelStyle Style() const { return FStyle; }
  void SetStyle(TBevelStyle value);

 protected:
  void Paint() override;
  void HintShow(TMessage& message) override;

 private:
  TBevelShape FShape = bsBox;
  TBevelStyle FStyle = bsLowered;
};

}  // namespace kv
