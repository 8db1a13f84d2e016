/*
 * Keeps a control's normal colour, hint and ShowHint, and moves the control between them and a
 * refused look. Capture takes the values after loading. SetHint and SetColor change the kept
 * values as they show them. ShowRefused paints over the control without touching the kept values,
 * and Restore puts them back.
 */
#include "controls/NormalState.h"

#include "platform/rtl/KVString.h"

namespace kv {

void TNormalState::Capture(const TControl& control) {
  FColor = control.Color();
  FHint = control.Hint();
  FShowHint = control.ShowHint();
}

void TNormalState::SetShowHintQuietly(TControl& control, bool value) {
  // The flag tells ShowHintChanged, which the control's change reaches, to keep FShowHint as it
  // is.
  FSettingShowHint = true;
  control.SetShowHint(value);
  FSettingShowHint = false;
}

void TNormalState::Restore(TControl& control) {
  control.SetColor(FColor);
  control.SetHint(FHint);
  // Only a change is set: setting ShowHint stops following the parent's.
  if (control.ShowHint() != FShowHint) SetShowHintQuietly(control, FShowHint);
}

void TNormalState::SetHint(TControl& control, const String& text) {
  FHint = text;
  control.SetHint(text);
}

void TNormalState::SetColor(TControl& control, TColor color) {
  FColor = color;
  control.SetColor(color);
}

void TNormalState::ShowRefused(TControl& control, TColor color, const String& message) {
  control.SetColor(color);
  SetShowHintQuietly(control, true);
  if (!IsBlank(message)) control.SetHint(message);
}

void TNormalState::ShowHintChanged(const TControl& control) {
  if (!FSettingShowHint) FShowHint = control.ShowHint();
}

}  // namespace kv
