/*
 * A speed button that reports its click, its destruction and its showing or hiding through
 * OnControlEvent, and can paint a thin frame when flat.
 */
#include "controls/KVSpeedButton.h"

#include "controls/ControlOptions.h"
#include "platform/classes/PropertyRegistry.h"

namespace kv {

KV_REGISTER(TKVSpeedButton) {
  P.Enum(u"PaintMode", &TKVSpeedButton::PaintMode, &TKVSpeedButton::SetPaintMode).Default(sbpm_Standard);
  P.Event(u"OnControlEvent", &TKVSpeedButton::OnControlEvent);
}

KV_UNIT_CLASSES(KeepKVSpeedButtonClasses, TKVSpeedButton)

void TKVSpeedButton::SetPaintMode(TSpeedButtonPaintMode value) {
  if (FPaintMode == value) return;
  FPaintMode = value;
  Invalidate();
}

void TKVSpeedButton::Notify(TControlEventType event) { FireEvent(OnControlEvent, this, event); }

void TKVSpeedButton::Click() {
  TSpeedButton::Click();
  Notify(cet_Click);
}

void TKVSpeedButton::BeforeDestruction() {
  // Reported before the base teardown, while the button is still whole.
  Notify(cet_Free);
  TSpeedButton::BeforeDestruction();
}

void TKVSpeedButton::VisibleChanged() {
  TSpeedButton::VisibleChanged();
  // Called after the base, so Visible() already gives the new state.
  Notify(Visible() ? cet_Show : cet_Hide);
}

void TKVSpeedButton::Paint() {
  TSpeedButton::Paint();
  // Only the flat-with-border mode in the up state gets the frame, drawn over the base painting in
  // the button shadow colour.
  if (FPaintMode != sbpm_FlatWithBorder || State() != bsUp) return;
  // The flat button keeps a thin frame, so that it reads as a button while the mouse is away.
  TCanvas& c = Canvas();
  c.Brush().SetStyle(TBrushStyle::bsSolid);
  c.Brush().SetColor(clBtnShadow);
  c.FrameRect(ClientRect());
}

void TKVSpeedButton::HintShow(TMessage& m) {
  if (RefuseHintWhileSwitchedOff(m)) return;
  TSpeedButton::HintShow(m);
}

}  // namespace kv
