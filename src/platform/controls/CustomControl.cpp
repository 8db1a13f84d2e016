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
  own.SetDevice(pass.Device());
  own.SetOrigin(pass.Origin());
  own.PushClipRect(pass.ClipRect());
  own.SetFont(font);
  own.Brush().SetColor(color);
  own.Brush().SetStyle(TBrushStyle::bsSolid);
}

TPaintCanvasScope::~TPaintCanvasScope() {
  FOwn.PopClipRect();
  FOwn.SetDevice(nullptr);
}

}  // namespace kv
