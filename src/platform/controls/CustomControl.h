// TCustomControl: a windowed control that paints itself on its own canvas (Paint). The base of
// edits, lists, panels and forms that draw their own content.
#pragma once

#include "platform/controls/WinControl.h"
#include "platform/graphics/Canvas.h"

namespace kv {

class TCustomControl : public TWinControl {
  KV_CLASS(TCustomControl, TWinControl)
 public:
  explicit TCustomControl(TComponent* owner);

  // The canvas Paint draws on: set up for each paint (origin at the client area's top-left
  // corner, clipped to the part being painted, the control's font, the brush in its colour); it
  // has no device between paints.
  TCanvas& Canvas() { return FCanvas; }

 protected:
  // Draws the client area after the background; the base draws nothing.
  virtual void Paint();
  void PaintWindow(TCanvas& canvas) override;

 private:
  TCanvas FCanvas;
};

// Sets up a control's canvas for one paint from the canvas of the paint pass, and takes it down.
class TPaintCanvasScope {
 public:
  TPaintCanvasScope(TCanvas& own, TCanvas& pass, const TFont& font, TColor color);
  ~TPaintCanvasScope();
  TPaintCanvasScope(const TPaintCanvasScope&) = delete;
  TPaintCanvasScope& operator=(const TPaintCanvasScope&) = delete;

 private:
  TCanvas& FOwn;
};

}  // namespace kv
