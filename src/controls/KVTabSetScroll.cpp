// The tab strip and the mouse: arrow buttons that repeat while held (a timer re-presses them every
// 100 ms), clicks on tabs, the hovered tab with its own hint, and accelerators.
#include "controls/KVTabSet.h"

#include "platform/app/Application.h"
#include "platform/app/Input.h"
#include "platform/app/Timers.h"
#include "platform/stdctrls/Panels.h"

namespace kv {

namespace {
// Timer separates the two repeat timers by these ids. Any other id goes to the base class.
constexpr uintptr_t ArrowRepeatTimer = 1;
constexpr uintptr_t DragScrollTimer = 2;
constexpr uint32_t ArrowRepeatMs = 100;
}  // namespace

void TCustomKVTabSet0::PressArrow(bool left) {
  // The sign records which arrow is held. Timer uses it to repeat the scroll, and PaintArrows uses
  // it to draw the pushed state.
  FArrowHeld = left ? -1 : 1;
  if (left) ScrollLeft();
  else ScrollRight();
  // The first scroll happens at once, and the timer repeats it until StopArrowRepeat runs or the
  // row cannot move further.
  SetTimer(Handle(), ArrowRepeatTimer, ArrowRepeatMs);
  Invalidate();
}

void TCustomKVTabSet0::StopArrowRepeat() {
  // Returns early when no arrow is held, so a mouse-up away from the arrows does not repaint.
  if (FArrowHeld == 0) return;
  FArrowHeld = 0;
  if (HandleAllocated()) KillTimer(Handle(), ArrowRepeatTimer);
  Invalidate();
}

void TCustomKVTabSet0::Timer(uintptr_t id) {
  if (id == ArrowRepeatTimer) {
    // Neither direction is held when FArrowHeld is 0, so that case counts as not moved.
    const bool moved = FArrowHeld < 0 ? ScrollLeft() : FArrowHeld > 0 ? ScrollRight() : false;
    // At the end of the row there is nothing left to repeat.
    if (!moved) KillTimer(Handle(), ArrowRepeatTimer);
    return;
  }
  if (id == DragScrollTimer) {
    if (!FDragging) {
      KillTimer(Handle(), DragScrollTimer);
      return;
    }
    // While a drag continues, the current cursor position is passed to DragMove on each tick, even
    // when the mouse itself is not moving.
    const TPoint p = ScreenToClient(GetCursorPos());
    DragMove(p.X, p.Y);
    return;
  }
  TCustomControl::Timer(id);
}

void TCustomKVTabSet0::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) {
    EnsureLayout();
    const TPoint p{x, y};
    if (FArrows && PtInRect(LeftArrowRect(), p)) {
      PressArrow(true);
    } else if (FArrows && PtInRect(RightArrowRect(), p)) {
      PressArrow(false);
    } else if (const int pos = TabAtPoint(p); pos >= 0) {
      SelectTab(pos);
      // A drag starts from the pressed tab; it counts once the mouse moves.
      if (FAllowCustomizing && FSelected == pos) {
        FDragSource = pos;
        FDragging = false;
        FDropPos = -1;
      }
    }
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TCustomKVTabSet0::MouseMove(TShiftState shift, int x, int y) {
  // While the left button is held with a drag source, moves go to the drag. Arrow hot state and
  // tab hover are tracked only while the button is up.
  if (FDragSource >= 0 && shift.Contains(ssLeft)) {
    DragMove(x, y);
  } else if (!shift.Contains(ssLeft)) {
    const TPoint p{x, y};
    const bool arrows = ArrowsShown();
    const bool leftHot = arrows && PtInRect(LeftArrowRect(), p);
    const bool rightHot = arrows && PtInRect(RightArrowRect(), p);
    // Repaints only when either arrow's hot state has changed.
    if (leftHot != FLeftArrowHot || rightHot != FRightArrowHot) {
      FLeftArrowHot = leftHot;
      FRightArrowHot = rightHot;
      Invalidate();
    }
    SetHovered(TabAtPoint(p));
  }
  TCustomControl::MouseMove(shift, x, y);
}

void TCustomKVTabSet0::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) {
    StopArrowRepeat();
    const int source = FDragSource;
    const bool dragged = FDragging;
    // The source is cleared first, and restored around EndDrag only when the mouse actually moved.
    // A plain click therefore leaves no drag source behind.
    FDragSource = -1;
    if (source >= 0 && dragged) {
      FDragSource = source;
      EndDrag(x, y);
      FDragSource = -1;
    }
  }
  TCustomControl::MouseUp(button, shift, x, y);
}

void TCustomKVTabSet0::MouseLeave() {
  SetHovered(-1);
  if (FLeftArrowHot || FRightArrowHot) {
    FLeftArrowHot = FRightArrowHot = false;
    Invalidate();
  }
  TCustomControl::MouseLeave();
}

void TCustomKVTabSet0::SetHovered(int position) {
  if (position == FHovered) return;
  // The control's own hint is kept while a tab's hint stands in for it.
  if (FHovered < 0) FOwnHint = Hint();
  FHovered = position;
  if (position >= 0) {
    const String hint = FTabs->TabHint(position);
    // A tab with an empty hint shows the control's own hint instead.
    SetHint(hint.empty() ? FOwnHint : hint);
    if (ShowHint()) Application.ActivateHint(GetCursorPos());
  } else {
    SetHint(FOwnHint);
    Application.CancelHint();
  }
  if (HotLookDiffers()) Invalidate();
}

void TCustomKVTabSet0::Dispatch(TMessage& message) {
  if (message.Msg == CM_DIALOGCHAR) {
    const char16_t key = char16_t(message.WParam);
    for (int i = 0, n = FTabs->Count(); i < n; ++i) {
      // The first visible tab whose caption has the key as its accelerator takes the key. Result 1
      // marks the key as handled, even when that tab is already selected.
      if (!FTabs->Tab(i)->Visible || !IsAccel(key, FTabs->TabCaption(i))) continue;
      if (i != FSelected) SelectTab(i);
      message.Result = 1;
      return;
    }
  }
  TCustomControl::Dispatch(message);
}

}  // namespace kv
