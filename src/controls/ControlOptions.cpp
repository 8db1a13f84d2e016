/*
 * Three process-wide switches, each a THook with its own default: hints shown, list selection text
 * on, and no canvas override. Each setter returns whatever THook::Set returns.
 */
#include "controls/ControlOptions.h"

#include "platform/app/Messages.h"

namespace kv {

namespace {
THook<bool>& HintSwitch() {
  static THook<bool> hook(true);
  return hook;
}
THook<bool>& SelectionTextDefault() {
  static THook<bool> hook(true);
  return hook;
}
THook<TCanvas*>& CanvasOverride() {
  static THook<TCanvas*> hook(nullptr);
  return hook;
}
}  // namespace

bool ShowControlHints() { return HintSwitch().Get(); }
bool SetShowControlHints(bool show) { return HintSwitch().Set(show); }

bool ListSelectionTextDefault() { return SelectionTextDefault().Get(); }
bool SetListSelectionTextDefault(bool on) { return SelectionTextDefault().Set(on); }

TCanvas* ControlDrawCanvasOverride() { return CanvasOverride().Get(); }
TCanvas* SetControlDrawCanvasOverride(TCanvas* canvas) { return CanvasOverride().Set(canvas); }

// When hints are switched off, sets Result to 1 and returns true; otherwise it leaves the message
// untouched and returns false.
bool RefuseHintWhileSwitchedOff(TMessage& message) {
  if (ShowControlHints()) return false;
  message.Result = 1;
  return true;
}

}  // namespace kv
