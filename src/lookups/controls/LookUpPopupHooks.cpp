#include "lookups/controls/LookUpPopupHooks.h"

#include "lookups/controls/CustomLookUpList.h"
#include "platform/app/Application.h"
#include "platform/app/MessageQueue.h"
#include "platform/app/WindowHooks.h"

namespace kv {

namespace {

struct TPopupState {
  TCustomLookUpList* Current = nullptr;
  // A list set aside while a callback runs: cleared if it is destroyed meanwhile.
  TCustomLookUpList* Aside = nullptr;
  THookHandle Keyboard = 0;
  THookHandle WndProc = 0;
  THookHandle Mouse = 0;
};

TPopupState& State() {
  static TPopupState state;
  return state;
}

TRect WindowRectOf(const TCustomLookUpList& list) {
  return Rect(list.Left(), list.Top(), list.Left() + list.Width(), list.Top() + list.Height());
}

// Keys: every key but Shift and Ctrl goes to the list as a key-down or key-up and is swallowed; the
// characters a swallowed key would type are swallowed too.
bool KeyboardHook(THookEvent& e) {
  TCustomLookUpList* list = State().Current;
  if (!list) return false;
  const uint32_t msg = e.Msg.Msg;
  if (msg == WM_CHAR || msg == WM_SYSCHAR || msg == WM_DEADCHAR || msg == WM_SYSDEADCHAR) return true;
  const uint16_t vk = uint16_t(e.Msg.WParam & 0xFFFF);
  if (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_LSHIFT || vk == VK_RSHIFT || vk == VK_LCONTROL ||
      vk == VK_RCONTROL)
    return false;
  const bool up = (uintptr_t(e.Msg.LParam) & 0x80000000u) != 0 || msg == WM_KEYUP || msg == WM_SYSKEYUP;
  // SendMessage hands a handler's exception to the application: a failed key leaves the list as it is.
  SendMessage(list->Handle(), up ? WM_KEYUP : WM_KEYDOWN, e.Msg.WParam, e.Msg.LParam);
  return true;
}

// Windows: the list closes when a window is deactivated in favour of another than the list, and on
// child and MDI activation.
bool WndProcHook(THookEvent& e) {
  TCustomLookUpList* list = State().Current;
  if (!list) return false;
  const uint32_t msg = e.Msg.Msg;
  const bool deactivated = msg == WM_ACTIVATE && LoWord(e.Msg.WParam) == WA_INACTIVE &&
                           (!list->HandleAllocated() || TWindowHandle(e.Msg.LParam) != list->Handle());
  if (deactivated || msg == WM_CHILDACTIVATE || msg == WM_MDIACTIVATE) list->CloseList(false);
  return false;
}

bool IsLeftPress(uint32_t msg) {
  return msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK || msg == WM_NCLBUTTONDOWN || msg == WM_NCLBUTTONDBLCLK;
}

bool IsWatchedMouse(uint32_t msg) {
  switch (msg) {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      return true;
    default:
      return false;
  }
}

// The mouse: outside the list a left press closes it and goes on to the window under the mouse, a
// move goes on, anything else is swallowed; inside, the message is handed to the list.
bool MouseHook(THookEvent& e) {
  TCustomLookUpList* list = State().Current;
  if (!list || !IsWatchedMouse(e.Msg.Msg)) return false;
  const TRect r = WindowRectOf(*list);
  if (!PtInRect(r, e.ScreenPos)) {
    if (IsLeftPress(e.Msg.Msg)) {
      // The press and its release belong to the window under the mouse: nothing is purged.
      list->CloseList(false);
      return false;
    }
    return e.Msg.Msg != WM_MOUSEMOVE;
  }
  if (e.Msg.Msg >= WM_MOUSEFIRST && e.Msg.Msg <= WM_MOUSELAST) {
    // A top-level window takes mouse messages at points of its window; it routes them to its client.
    TMessage m{e.Msg.Msg, e.Msg.WParam, PointToLParam({e.ScreenPos.X - r.Left, e.ScreenPos.Y - r.Top}), 0};
    try {
      list->MainWndProc(m);
    } catch (...) {
      // A list that failed on the mouse is dropped; the failure is reported, not lost.
      list->CloseList();
      Application.HandleException(list);
    }
  }
  return true;
}

void RemoveHooks() {
  TPopupState& s = State();
  for (THookHandle* h : {&s.Keyboard, &s.WndProc, &s.Mouse}) {
    if (*h) UnhookWindowsHookEx(*h);
    *h = 0;
  }
}

}  // namespace

TCustomLookUpList* TLookUpPopupHooks::Current() { return State().Current; }

bool TLookUpPopupHooks::Installed() {
  const TPopupState& s = State();
  return s.Keyboard || s.WndProc || s.Mouse;
}

void TLookUpPopupHooks::Enter(TCustomLookUpList* list) {
  TPopupState& s = State();
  if (s.Current == list) return;
  if (TCustomLookUpList* older = s.Current) {
    s.Current = nullptr;
    older->CloseList(false);
  }
  s.Current = list;
  if (!s.Keyboard) s.Keyboard = SetWindowsHookEx(WH_KEYBOARD, KeyboardHook);
  if (!s.WndProc) s.WndProc = SetWindowsHookEx(WH_CALLWNDPROC, WndProcHook);
  if (!s.Mouse) s.Mouse = SetWindowsHookEx(WH_MOUSE, MouseHook);
}

void TLookUpPopupHooks::Leave(TCustomLookUpList* list) {
  TPopupState& s = State();
  if (s.Aside == list) s.Aside = nullptr;
  if (s.Current != list || !list) return;
  s.Current = nullptr;
  RemoveHooks();
  Application.CancelHint();
}

TLookUpPopupHooks::TAside::TAside(TCustomLookUpList* choosing) {
  TPopupState& s = State();
  if (s.Current && s.Current != choosing) {
    FSaved = s.Current;
    s.Aside = FSaved;
    s.Current = nullptr;
  }
}

TLookUpPopupHooks::TAside::~TAside() {
  TPopupState& s = State();
  // Put back only a list that still lives, when no other list became current meanwhile.
  if (FSaved && s.Aside == FSaved && !s.Current && !FSaved->Closed()) s.Current = FSaved;
  if (s.Aside == FSaved) s.Aside = nullptr;
}

}  // namespace kv
