// TGraphicControl: a control without a window of its own (a label, a shape, a speed button). It is
// painted on its parent's window and hears the mouse through its parent; it never takes the focus.
#pragma once

#include "platform/controls/Control.h"
#include "platform/graphics/Canvas.h"

namespace kv {

class TGraphicControl : public TControl {
  KV_CLASS(TGraphicControl, TControl)
 public:
  explicit TGraphicControl(TComponent* owner);

  // The canvas Paint draws on: set up for each paint (origin at the control's top-left corner,
  // clipped to the part being painted, the control's font); it has no device between paints.
  TCanvas& Canvas() { return FCanvas; }

 protected:
  // Draws the control; the base draws nothing.
  virtual void Paint();
  void PaintControl(TCanvas& canvas) override;

 private:
  TCanvas FCanvas;
};

}  // namespace kv
