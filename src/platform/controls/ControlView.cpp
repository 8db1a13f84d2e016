/*
 * Shows the pages that hold a control by walking up its parents, and can then move the focus to
 * the control.
 */
#include "platform/controls/ControlView.h"

#include "platform/app/Application.h"
#include "platform/controls/WinControl.h"

namespace kv {

bool BringControlIntoView(TControl* control) {
  if (!control) return false;
  TControl* child = control;
  for (TWinControl* parent = control->Parent(); parent; child = parent, parent = parent->Parent()) {
    // The first container that shows its child continues the walk by recursion from itself, so
    // this loop stops there.
    if (parent->ShowChildPage(child)) {
      BringControlIntoView(parent);
      break;
    }
  }
  return true;
}

bool FocusControlInView(TControl* control) {
  try {
    if (!BringControlIntoView(control)) return false;
    Application.ProcessMessages();
    if (auto* w = dynamic_cast<TWinControl*>(control); w && w->CanFocus()) w->SetFocus();
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace kv
