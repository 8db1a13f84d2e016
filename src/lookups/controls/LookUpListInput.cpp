// The user's side of a lookup list: the hot cell under the mouse and its hint, the keys, and
// choosing a cell.
#include "lookups/controls/CustomLookUpList.h"

#include "lookups/controls/LookUpPopupHooks.h"
#include "platform/app/Application.h"
#include "platform/app/Input.h"
#include "platform/rtl/NoValue.h"
#include "text/plain/TextParts.h"

namespace kv {

void TCustomLookUpList::SetHotCell(int32_t index) {
  if (index == FHotCell) return;
  const TRect oldRect = CellRect(FHotCell);
  FHotCell = index;
  if (!IsRectEmpty(oldRect)) InvalidateRect(oldRect);
  if (const TRect r = CellRect(index); !IsRectEmpty(r)) InvalidateRect(r);
}

void TCustomLookUpList::ChangeHot(int32_t index) {
  if (index == FHotCell) return;
  SetHotCell(index);
  Application.CancelHint();
}

void TCustomLookUpList::MouseMove(TShiftState shift, int x, int y) {
  TCustomControl::MouseMove(shift, x, y);
  if (!FActive) return;
  const int32_t index = CellAtPos({x, y});
  if (index == FHotCell) return;
  SetHotCell(index);
  const String hint = index >= 0 ? GetHint(index) : String();
  SetHint(hint);
  if (FKeyboardUsed) return;
  SetShowHint(!hint.empty());
  if (ShowHint()) Application.ActivateHint(ClientToScreen({x, y}));
}

void TCustomLookUpList::MouseLeave() {
  TCustomControl::MouseLeave();
  // A cell reached by the keyboard stays hot when the mouse leaves.
  if (!FKeyboardUsed) SetHotCell(-1);
}

void TCustomLookUpList::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl::MouseUp(button, shift, x, y);
  if (!FActive || button != mbLeft) return;
  const bool swallow = FSwallowMouseUp;
  FSwallowMouseUp = false;
  if (swallow) return;
  // The release chooses the cell under it (a press without a move before it leaves no hot cell).
  SetHotCell(CellAtPos({x, y}));
  const int32_t index = FHotCell;
  if (index >= 0 && index < CellCount() && IsItemEnabled(index)) SelectItem(index);
}

void TCustomLookUpList::KeyDown(uint16_t& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  if (!FActive || key == 0) return;
  const int32_t n = CellCount();
  const int32_t hot = FHotCell;
  const int32_t rows = std::max(1, FRows);
  int32_t next = hot;
  switch (key) {
    case VK_TAB:
      FKeyboardUsed = true;
      next = hot + 1 >= n ? 0 : hot + 1;
      break;
    case VK_UP:
      FKeyboardUsed = true;
      next = hot - 1;
      break;
    case VK_DOWN:
      FKeyboardUsed = true;
      next = hot + 1;
      break;
    case VK_LEFT:
      FKeyboardUsed = true;
      next = hot - rows;
      break;
    case VK_RIGHT:
      FKeyboardUsed = true;
      next = hot + rows;
      break;
    case VK_RETURN:
      if (hot >= 0 && hot < n && IsItemEnabled(hot)) {
        SelectItem(hot);
        return;
      }
      next = 0;
      break;
    case VK_F1:
      if (hot >= 0 && hot < n && GetItem(hot)) {
        ItemHelp();
        return;
      }
      next = 0;
      break;
    default:
      // Digits, letters and the other function keys leave the list as it is; any other key closes it.
      if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || (key >= VK_F2 && key <= VK_F12)) return;
      CloseList();
      return;
  }
  if (n == 0) return;
  ChangeHot(std::clamp(next, 0, n - 1));
}

void TCustomLookUpList::SelectItem(int32_t index) {
  // The current pop-up list (another than this one) steps aside while the callback runs.
  TLookUpPopupHooks::TAside aside(this);
  const int32_t count = GetCount();
  if (OnSetText && index >= 0 && index < count) {
    String text;
    switch (LookUpReturnStr) {
      case rsCaption:
        text = GetShortText(GetReturnCaption(index, true));
        break;
      case rsHint:
        text = Trim(GetLongText(GetReturnHint(index)));
        break;
      case rsId:
        if (const int32_t id = GetId(index); id != UNDEFINED_INT) text = IntToStr(id);
        break;
      case rsIdStr:
        text = GetReturnIdStr(index);
        break;
      case rsNo:
        break;
    }
    if (const size_t bar = text.find(u'|'); bar != String::npos) text.resize(bar);
    // The list may be gone once it is closed: what the call needs is copied first.
    const TSetTextEvent callback = OnSetText;
    const String prefix = TextPrefix;
    CloseList();
    callback(nullptr, text, prefix);
    return;
  }
  if (GetAddEditItem() && index == count) {
    CloseList();
    EditLookUpItems();
    return;
  }
  CloseList();
}

}  // namespace kv
