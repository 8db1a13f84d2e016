// Bringing a control into view: the pages that hold it are shown, innermost first, and the focus
// may follow.
#pragma once

namespace kv {

class TControl;

// Walks up from control: each container that shows one child at a time (ShowChildPage) shows the
// child on the way, so the innermost container is shown first and the outer ones after it.
// False for no control, else true.
bool BringControlIntoView(TControl* control);
// BringControlIntoView, then the pending messages, then the focus to control when it is a
// windowed control that can take it. Any error answers false.
bool FocusControlInView(TControl* control);

}  // namespace kv
