/*
 * Paints a windowless control: PaintControl binds FCanvas to the given canvas, font and color for
 * the length of one Paint call.
 */
#include "platform/controls/GraphicControl.h"

#include "platform/classes/PropertyRegistry.h"
#include "platform/controls/CustomControl.h"

namespace kv {

KV_REGISTER(TGraphicControl) {}

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) {}

void TGraphicControl::Paint() {}

void TGraphicControl::PaintControl(TCanvas& canvas) {
  TPaintCanvasScope scope(FCanvas, canvas, Font(), Color());
  Paint();
}

}  // namespace kv
