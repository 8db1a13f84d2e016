// Customising the tab strip by drag: a tab dropped inside the strip moves there, one dropped
// outside is deleted after OnDeleteTab, the predefined refusal and the confirmation.
#include "controls/KVTabSet.h"

#include "platform/app/Clock.h"
#include "platform/app/Screen.h"
#include "platform/app/Timers.h"
#include "platform/dialogs/BoxFlags.h"
#include "text/boxes/MessageBoxes.h"

namespace kv {

namespace {
constexpr uintptr_t DragScrollTimer = 2;
constexpr uint32_t DragScrollMs = 400;
// The string-table texts of the confirmation and of the refusal.
constexpr int AskDeleteTabRes = 3018;
constexpr int PredefinedTabRes = 3023;
}  // namespace

int TCustomKVTabSet0::DropPosAt(int x, int y) {
  EnsureLayout();
  int drop = TabAtPoint({x, y});
  if (drop < 0) {
    if (FLayout.empty()) return -1;
    const TRect last = TabRect(FLayout.back().Position);
    if (x < last.Right) return -1;
    drop = FLayout.back().Position + 1;
  }
  // Dropping just before or just after itself would not move the tab.
  if (drop == FDragSource || drop == FDragSource + 1) return -1;
  return drop;
}

void TCustomKVTabSet0::DragMove(int x, int y) {
  if (!FDragging) {
    FDragging = true;
    FDragScrolled = false;
    SetTimer(Handle(), DragScrollTimer, DragScrollMs);
  }
  const bool inside = PtInRect(ClientRect(), {x, y});
  Screen.SetCursor(inside ? crDrag : crNoDrop);
  const int drop = inside ? DropPosAt(x, y) : -1;
  if (!inside && (x < 0 || x >= Width())) {
    // Beyond an end the row scrolls one step at most every 400 ms.
    const uint64_t now = GetTickCount();
    if (!FDragScrolled || now - FLastDragScroll >= DragScrollMs) {
      if (x < 0 ? ScrollLeft() : ScrollRight()) {
        FLastDragScroll = now;
        FDragScrolled = true;
      }
    }
  }
  if (drop != FDropPos) {
    FDropPos = drop;
    Invalidate();
  }
}

void TCustomKVTabSet0::EndDrag(int x, int y) {
  const int source = FDragSource;
  const int drop = FDropPos;
  FDragging = false;
  FDropPos = -1;
  if (HandleAllocated()) KillTimer(Handle(), DragScrollTimer);
  Screen.SetCursor(crDefault);
  Invalidate();
  if (source < 0 || source >= FTabs->Count()) return;
  if (PtInRect(ClientRect(), {x, y})) {
    if (drop >= 0) MoveTabByUser(source, drop);
  } else {
    DeleteTabByUser(source);
  }
}

bool TCustomKVTabSet0::MoveTabByUser(int curPos, int newPos) {
  const int count = FTabs->Count();
  if (curPos < 0 || curPos >= count || newPos < 0 || newPos > count) return false;
  const int target = newPos > curPos ? newPos - 1 : newPos;
  if (target == curPos) return false;
  bool allow = true;
  FireEvent(OnMoveTab, this, curPos, target, allow);
  if (!allow || curPos >= FTabs->Count() || target >= FTabs->Count()) return false;
  // The same tab object moves along with its text; the moved tab becomes the selected one.
  FSelected = -1;
  FTabs->MoveTab(curPos, target);
  SelectTab(target);
  return true;
}

bool TCustomKVTabSet0::DeleteTabByUser(int position) {
  if (position < 0 || position >= FTabs->Count()) return false;
  const bool designing = IsDesigning();
  const int count = FTabs->Count();
  bool allow = true, showDefaultMsg = true;
  if (!designing) FireEvent(OnDeleteTab, this, FTabs->Tab(position)->Id, allow, showDefaultMsg);
  // A handler that added or deleted tabs itself has done what it wanted.
  if (FTabs->Count() != count || !allow) return false;
  const String caption = FTabs->TabCaption(position);
  if (FTabs->Tab(position)->Predefined && !designing) {
    ShowErrorRes(PredefinedTabRes, {caption});
    return false;
  }
  if (showDefaultMsg && AskYesNoRes(AskDeleteTabRes, {caption}) != IDYES) return false;
  FTabs->Delete(position);
  return true;
}

}  // namespace kv
