#include "platform/controls/CustomControl.h"

#include "platform/classes/PropertyRegistry.h"

namespace kv {

KV_REGISTER(TCustomControl) {}

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) {}

void TCustomControl::Paint() {}

void TCustomControl::PaintWindow(TCanvas& canvas) {
  TPaintCanvasScope scope(FCanvas, canvas, Font(), Color());
  Paint();
}

TPaintCanvasScope::TPaintCanvasScope(TCanvas& own, TCanvas& pass, const TFont& font, TColor color) : FOwn(own) {
  // The clip goes in before the device, and the device out before the clip: the device is told
  // the clip once, and it is the clip the pass has already set.
  own.SetDevice(nullptr);
  own.SetOrigin(pass.Origin());
  own.PushClipRect(pass.ClipRect());
  own.SetDevice(pass.Device());
  own.SetFont(font);
  own.Brush().SetColor(color);
  own.Brush().SetStyle(TBrushStyle::bsSolid);
}

TPaintCanvasScope::~TPaintCanvasScope() {
  FOwn.SetDevice(nullptr);
  FOwn.PopClipRect();
}

}  // namespace kv
