// The edit's input: the button under the mouse (press, auto-repeat, release), the keys it answers
// itself (F1, Enter, the spin arrows) and the focus.
#include "controls/EditButton.h"
#include "controls/KVEdit.h"
#include "platform/app/Input.h"
#include "platform/app/MessageQueue.h"
#include "platform/app/Timers.h"
#include "platform/app/VirtualKeys.h"
#include "platform/stdctrls/Buttons.h"

namespace kv {

namespace {

// The spin auto-repeat: the first repeat 200 ms after the press, then one step every 100 ms.
constexpr uintptr_t RepeatTimerId = 0x4B45;
constexpr uint32_t FirstRepeatMs = 200;
constexpr uint32_t RepeatMs = 100;
// Posted when the focus arrives: a click that brought the focus comes before it and selects the
// whole text; once it is handled, clicks place the caret again.
constexpr uint32_t CM_DISARMSELECTONCLICK = WM_USER + 0x0E01;

bool IsButtonDown(uint32_t msg) { return msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK; }
bool IsNCButtonDown(uint32_t msg) { return msg == WM_NCLBUTTONDOWN || msg == WM_NCLBUTTONDBLCLK; }

}  // namespace

void TCustomKVEdit::WndProc(TMessage& m) {
  // The button lies in the frame: a press there is no press in the text. The mouse messages come
  // in client coordinates (the frame's own ones with a point on the screen).
  const bool client = IsButtonDown(m.Msg) || m.Msg == WM_LBUTTONUP || m.Msg == WM_MOUSEMOVE;
  const bool frame = IsNCButtonDown(m.Msg) || m.Msg == WM_NCLBUTTONUP || m.Msg == WM_NCMOUSEMOVE;
  if (client || frame) {
    const TRect inset = ClientInWindow();
    TPoint p = LParamToPoint(m.LParam);
    if (frame) {
      const TPoint origin = ClientOrigin();
      p = {p.X - origin.X, p.Y - origin.Y};
    }
    const TPoint window{p.X + inset.Left, p.Y + inset.Top};
    const bool onButton = HasButton() && PtInRect(ButtonRect(), window);
    const bool held = (FButtonState & ebsPressedMask) != 0;
    if (IsButtonDown(m.Msg) || IsNCButtonDown(m.Msg)) {
      if (onButton) {
        ButtonMouseDown(window);
        return;
      }
    } else if (m.Msg == WM_LBUTTONUP || m.Msg == WM_NCLBUTTONUP) {
      if (held || FRepeating) {
        ButtonMouseUp();
        return;
      }
    } else {
      if (onButton || FButtonHot) ButtonMouseMove(window);
      if (onButton || held) return;
    }
    if (frame) return;
  } else if (m.Msg == CM_MOUSELEAVE) {
    FButtonHot = false;
    SetButtonState(FButtonState & uint8_t(~ebsHotMask));
  } else if (m.Msg == CM_DISARMSELECTONCLICK) {
    FSelectOnClick = false;
    return;
  }
  TCustomEdit::WndProc(m);
}

void TCustomKVEdit::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case CM_EXIT:
      TCustomEdit::Dispatch(m);
      FireEvent(OnAfterExit, this);
      return;
    case WM_GETDLGCODE:
      // Enter is the edit's own: it commits and presses the default button itself.
      TCustomEdit::Dispatch(m);
      m.Result |= DLGC_WANTALLKEYS;
      return;
    case WM_CANCELMODE:
      ButtonMouseUp();
      TCustomEdit::Dispatch(m);
      return;
    default:
      TCustomEdit::Dispatch(m);
  }
}

// The button ----------------------------------------------------------------------------------------

int TCustomKVEdit::HotPartAt(TPoint window) {
  if (GetButtonStyle() != btnsSpin) return ebsHot;
  return window.Y < Height() / 2 ? ebsUpHot : ebsDownHot;
}

void TCustomKVEdit::ButtonMouseDown(TPoint window) {
  StopRepeat();
  if (!HasButton()) return;
  const TBtnStyleAll style = GetButtonStyle();
  if (CanFocus() && !Focused()) SetFocus();
  const uint8_t hot = FButtonState & ebsHotMask;
  if (style != btnsSpin) {
    SetButtonState(hot | ebsPressed);
    const TRect inset = ClientInWindow();
    const TPoint screen = ClientToScreen({-inset.Left, -inset.Top});
    try {
      ButtonClick(screen.X, screen.Y, Width(), Height());
    } catch (...) {
      SetButtonState(FButtonState & uint8_t(~ebsPressedMask));
      throw;
    }
    SetButtonState(FButtonState & uint8_t(~ebsPressedMask));
    return;
  }
  // A spin half stays pressed until the release: the repeat steps while it is.
  const bool upper = window.Y < Height() / 2;
  SetButtonState(hot | (upper ? ebsUpPressed : ebsDownPressed));
  FRepeating = true;
  SetTimer(Handle(), RepeatTimerId, FirstRepeatMs);
  SpinPressedPart();
}

void TCustomKVEdit::SpinPressedPart() {
  if (FButtonState & ebsUpPressed) SpinUp();
  else if (FButtonState & ebsDownPressed) SpinDown();
}

void TCustomKVEdit::ButtonMouseUp() {
  StopRepeat();
  SetButtonState(FButtonState & uint8_t(~ebsPressedMask));
}

void TCustomKVEdit::ButtonMouseMove(TPoint window) {
  const bool inside = HasButton() && PtInRect(ButtonRect(), window);
  FButtonHot = inside;
  const uint8_t hot = inside ? uint8_t(HotPartAt(window)) : 0;
  SetButtonState(uint8_t((FButtonState & ~ebsHotMask) | hot));
}

void TCustomKVEdit::StopRepeat() {
  if (!FRepeating) return;
  FRepeating = false;
  if (HandleAllocated()) KillTimer(Handle(), RepeatTimerId);
}

void TCustomKVEdit::Timer(uintptr_t id) {
  if (id != RepeatTimerId) {
    TCustomEdit::Timer(id);
    return;
  }
  // Steps only while a half is held and the mouse is still ours.
  const bool held = (FButtonState & (ebsUpPressed | ebsDownPressed)) != 0;
  if (!held || GetCapture() != TopLevelHandle()) {
    ButtonMouseUp();
    return;
  }
  SetTimer(Handle(), RepeatTimerId, RepeatMs);
  // Dragged off the held half it pauses, as a scroll arrow does, and goes on when the mouse is back.
  const TRect inset = ClientInWindow();
  const TPoint origin = ClientOrigin();
  const TPoint cursor = GetCursorPos();
  const TPoint window{cursor.X - origin.X + inset.Left, cursor.Y - origin.Y + inset.Top};
  const bool upperHeld = (FButtonState & ebsUpPressed) != 0;
  if (!HasButton() || !PtInRect(ButtonRect(), window) || (window.Y < Height() / 2) != upperHeld) return;
  try {
    SpinPressedPart();
  } catch (...) {
    StopRepeat();
    throw;
  }
}

// Keys and focus ----------------------------------------------------------------------------------

void TCustomKVEdit::EditKeyDown(uint16_t& key, TShiftState shift) {
  FSelectOnClick = false;
  if (key == VK_F1) {
    key = 0;
    Help();
    return;
  }
  if (key == VK_RETURN && shift.Empty()) {
    key = 0;
    // The value is checked and committed as on leaving, while the focus stays.
    DoExit();
    const bool refused = !FValid && GetDontExitIfWrongData();
    DoEnter();
    if (!refused) PressDefaultButton();
    return;
  }
  if ((key == VK_UP || key == VK_DOWN) && GetButtonStyle() == btnsSpin) {
    const bool up = key == VK_UP;
    key = 0;
    if (up) SpinUp();
    else SpinDown();
    return;
  }
  TCustomEdit::EditKeyDown(key, shift);
}

void TCustomKVEdit::KeyPress(char16_t& key) {
  // Enter did its work on the key; its character (where the keyboard sends one) is no text.
  if (key == u'\r') {
    key = 0;
    return;
  }
  TCustomEdit::KeyPress(key);
}

void TCustomKVEdit::PressDefaultButton() {
  // The owning form first; an edit on a form embedded in another (a wizard's page) then reaches the
  // default button of the window it sits in.
  TForm* owner = dynamic_cast<TForm*>(Owner());
  TForm* top = GetParentForm(this);
  for (TForm* form : {owner ? owner : top, top}) {
    if (!form) continue;
    for (int i = 0; i < form->ComponentCount(); ++i) {
      auto* button = dynamic_cast<TButton*>(form->Components(i));
      if (!button || !button->Default() || !button->Enabled() || !button->Visible()) continue;
      const TWindowHandle handle = button->Handle();
      PostMessage(handle, WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam({1, 1}));
      PostMessage(handle, WM_LBUTTONUP, 0, PointToLParam({1, 1}));
      return;
    }
  }
  if (Parent()) PostMessage(Parent()->Handle(), WM_KEYDOWN, VK_RETURN, 0);
}

void TCustomKVEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  const bool selectAll = button == mbLeft && FSelectOnClick;
  FSelectOnClick = false;
  TCustomEdit::MouseDown(button, shift, x, y);
  if (selectAll) SelectAll();
}

void TCustomKVEdit::DoEnter() {
  // Only a refused edit has anything to put back; a valid one keeps a colour or hint the program
  // set since it was loaded.
  if (!FValid) RestoreNormalState();
  if (AutoSelect() && HandleAllocated()) {
    FSelectOnClick = true;
    PostMessage(Handle(), CM_DISARMSELECTONCLICK);
  }
  TCustomEdit::DoEnter();
  Invalidate();
}

}  // namespace kv
