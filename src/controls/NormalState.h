// What an edit or a memo shows while its text is accepted: its colour, hint and ShowHint. A
// refused text paints the control in the error colour with the message as its hint; the values
// kept here bring it back.
#pragma once

#include "platform/controls/Control.h"

namespace kv {

// Held by each control that has a refused state; every call names that control.
class TNormalState {
 public:
  TColor Color() const { return FColor; }
  const String& Hint() const { return FHint; }
  bool ShowHint() const { return FShowHint; }

  // Takes the control's colour, hint and ShowHint as the normal ones (after loading).
  void Capture(const TControl& control);
  // Colour, hint and ShowHint back to the normal values.
  void Restore(TControl& control);
  // Remembers the hint (or the colour) as the normal one and shows it.
  void SetHint(TControl& control, const String& text);
  void SetColor(TControl& control, TColor color);
  // The refused look: the colour, hints on, and the message as hint unless it is blank.
  void ShowRefused(TControl& control, TColor color, const String& message);
  // The control's ShowHint followed its parent's: that is the normal value now, unless the
  // change came from Restore or ShowRefused.
  void ShowHintChanged(const TControl& control);

 private:
  void SetShowHintQuietly(TControl& control, bool value);
  TColor FColor = clWindow;
  String FHint;
  bool FShowHint = false;
  bool FSettingShowHint = false;
};

}  // namespace kv
