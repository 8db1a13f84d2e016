/*
 * Keeps all queue state in one static TQueueState: a deque of messages tagged with rising sequence
 * numbers, the windows due a paint, the loop depth, a 256-slot key table and two installed procs.
 * PostMessage stamps each message with the time and cursor. TPassMark bounds a pass by sequence
 * number, and DispatchMessage runs the hooks before DeliverGuarded hands the message to the
 * window's handler. Deferred releases sit in a static TReleaseKeeper whose free notification nulls
 * an entry when its component dies elsewhere; FreeDeferredReleases deletes entries stamped at the
 * current depth or deeper.
 */
#include "platform/app/MessageQueue.h"

#include "platform/app/Application.h"
#include "platform/app/Clock.h"
#include "platform/app/Input.h"
#include "platform/app/VirtualKeys.h"
#include "platform/app/WindowHooks.h"
#include "platform/app/Windows.h"
#include "platform/classes/Component.h"

#include <algorithm>
#include <array>
#include <deque>
#include <vector>

namespace kv {

namespace {

struct TQueued {
  TMsg Msg;
  // Rises by one per post and never repeats, so it can be compared with the value a TPassMark took
  // when its pass began.
  uint64_t Seq;
};

// Hears of a component waiting for release being freed by other means.
class TReleaseKeeper : public TComponent {
 public:
  TReleaseKeeper() : TComponent(nullptr) {}
  struct TEntry {
    TComponent* Component;
    int Depth;
  };
  // A component freed elsewhere leaves a null entry rather than vanishing; FreeDeferredReleases
  // and PendingReleases skip such entries.
  std::vector<TEntry> Entries;

  // Nulling instead of erasing keeps the index walk in FreeDeferredReleases valid if this runs
  // while a delete there is in progress.
  void Notification(TComponent* component, TOperation operation) override {
    if (operation == opRemove)
      for (TEntry& e : Entries)
        if (e.Component == component) e.Component = nullptr;
    TComponent::Notification(component, operation);
  }
};

struct TQueueState {
  std::deque<TQueued> Queue;
  uint64_t NextSeq = 0;
  std::vector<TWindowHandle> Paints;
  // Raised and lowered only by TMessageLoopLevel; ReleaseLater stamps entries with it.
  int Depth = 0;
  // Indexed by the low byte of a virtual key, so every code lands in one of the 256 slots.
  std::array<int16_t, 256> Keys{};
  TIdleWaitProc IdleWait;
  TReleaseGuardProc ReleaseGuard;
};

TQueueState& State() {
  static TQueueState state;
  return state;
}

TReleaseKeeper& Keeper() {
  static TReleaseKeeper keeper;
  return keeper;
}

// A window without a handler gets nothing. An exception from the procedure is handed to
// Application.HandleException with the handler's component, and the caller goes on.
void DeliverGuarded(TWindowHandle window, TMessage& m) {
  TMessageHandler* h = FindWindowHandler(window);
  if (!h) return;
  try {
    h->MainWndProc(m);
  } catch (...) {
    Application.HandleException(h->HandlerComponent());
  }
}

void TrackKeys(const TMsg& msg) {
  switch (msg.Message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // Only the low byte of WParam names the key; a WParam of 0x141 counts as key 0x41.
      SetKeyState(uint16_t(msg.WParam & 0xFF), true);
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      SetKeyState(uint16_t(msg.WParam & 0xFF), false);
      break;
    default:
      break;
  }
}

bool Matches(const TMsg& m, TWindowHandle window, uint32_t first, uint32_t last) {
  if (window != 0 && m.Window != window) return false;
  // Both bounds 0 select every message; otherwise the range is inclusive, so
  // WM_KEYFIRST..WM_KEYLAST takes 0x100 through 0x108.
  if (first == 0 && last == 0) return true;
  return m.Message >= first && m.Message <= last;
}

}  // namespace

bool PostMessage(TWindowHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  // Window 0 is always accepted: such a message reaches the hooks on dispatch but no window
  // procedure.
  if (window != 0 && !IsWindow(window)) return false;
  TQueueState& s = State();
  // Time and cursor are those at posting, not at dispatch.
  TMsg m{window, msg, wParam, lParam, GetTickCount(), GetCursorPos()};
  s.Queue.push_back({m, s.NextSeq++});
  return true;
}

intptr_t SendMessage(TWindowHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  TMessage m{msg, wParam, lParam, 0};
  // Checked before any hook runs, so hooks never see a message for a gone window.
  if (!IsWindow(window)) return 0;
  // A hook that swallows the message sets the answer through m.Result, and the procedure is not
  // called.
  if (CallHooks(WH_CALLWNDPROC, window, m, GetCursorPos())) return m.Result;
  DeliverGuarded(window, m);
  return m.Result;
}

bool PeekMessage(TMsg& msg, TWindowHandle window, uint32_t first, uint32_t last, uint32_t remove) {
  auto& q = State().Queue;
  for (auto it = q.begin(); it != q.end(); ++it) {
    if (!Matches(it->Msg, window, first, last)) continue;
    msg = it->Msg;
    // The scan returns right after erasing, so the invalidated iterator is never advanced.
    if (remove & PM_REMOVE) q.erase(it);
    return true;
  }
  return false;
}

int RemoveMessages(TWindowHandle window, uint32_t first, uint32_t last) {
  return int(std::erase_if(State().Queue, [&](const TQueued& q) { return Matches(q.Msg, window, first, last); }));
}

void DispatchMessage(const TMsg& msg) {
  TrackKeys(msg);
  TMessage m{msg.Message, msg.WParam, msg.LParam, 0};
  // Key state is updated before any hook, so even a swallowed key changes GetKeyState; the first
  // hook family that swallows stops delivery.
  if (CallHooks(WH_GETMESSAGE, msg.Window, m, msg.Pt)) return;
  if (IsKeyMessage(m.Msg) && CallHooks(WH_KEYBOARD, msg.Window, m, msg.Pt)) return;
  if (IsMouseMessage(m.Msg) && CallHooks(WH_MOUSE, msg.Window, m, msg.Pt)) return;
  // A message posted to window 0 exists only for the hooks.
  if (msg.Window == 0) return;
  DeliverGuarded(msg.Window, m);
}

int QueuedMessageCount() { return int(State().Queue.size()); }

// Takes the next sequence number now: anything posted afterwards, including by handlers during
// this pass, has Seq at or above FEnd and waits for the next pass.
TPassMark::TPassMark() : FEnd(State().NextSeq) {}

bool TPassMark::DispatchNext() {
  auto& q = State().Queue;
  // Seq rises along the deque, so a front at or past FEnd means nothing older than the pass
  // remains.
  if (q.empty() || q.front().Seq >= FEnd) return false;
  // Copied and popped before dispatch, because the handler may post, peek or remove and so change
  // the deque.
  const TMsg msg = q.front().Msg;
  q.pop_front();
  DispatchMessage(msg);
  return true;
}

void RequestPaint(TWindowHandle window) {
  auto& p = State().Paints;
  // A window already marked is not added again, so two requests give one WM_PAINT.
  if (std::find(p.begin(), p.end(), window) == p.end()) p.push_back(window);
}

void CancelPaint(TWindowHandle window) { std::erase(State().Paints, window); }

bool PaintPending() { return !State().Paints.empty(); }

int DispatchPaints() {
  std::vector<TWindowHandle> paints;
  // Swapped out first: a paint handler that requests another paint lands in the fresh list for a
  // later round. Windows gone by now are skipped and not counted.
  paints.swap(State().Paints);
  int n = 0;
  for (TWindowHandle w : paints) {
    if (!IsWindow(w)) continue;
    ++n;
    TMessage m{WM_PAINT, 0, 0, 0};
    DeliverGuarded(w, m);
  }
  return n;
}

int MessageLoopDepth() { return State().Depth; }
TMessageLoopLevel::TMessageLoopLevel() { ++State().Depth; }
TMessageLoopLevel::~TMessageLoopLevel() { --State().Depth; }

void ReleaseLater(TComponent* component) {
  if (!component) return;
  TReleaseKeeper& k = Keeper();
  for (const auto& e : k.Entries)
    if (e.Component == component) return;
  // Stamped with the loop running now; a deeper modal loop started later will not free it.
  k.Entries.push_back({component, State().Depth});
  // Asks to be told when the component is freed by other means; Notification then nulls the entry.
  k.FreeNotification(component);
}

void FreeDeferredReleases() {
  TReleaseKeeper& k = Keeper();
  const int depth = State().Depth;
  for (size_t i = 0; i < k.Entries.size();) {
    auto& e = k.Entries[i];
    if (!e.Component) {
      k.Entries.erase(k.Entries.begin() + std::ptrdiff_t(i));
      continue;
    }
    // An entry stamped by an outer loop waits for that loop, and the guard can hold any entry
    // back. At depth 2, an entry stamped 1 stays, while one stamped 2 or 3 is freed.
    if (e.Depth < depth || (State().ReleaseGuard && !State().ReleaseGuard(e.Component))) {
      ++i;
      continue;
    }
    TComponent* c = e.Component;
    k.Entries.erase(k.Entries.begin() + std::ptrdiff_t(i));
    // The entry and its free notification go before the delete, so the delete does not reach
    // Notification for an entry already taken.
    k.RemoveFreeNotification(c);
    try {
      delete c;
    } catch (...) {
      Application.HandleException(nullptr);
    }
    i = 0;  // freeing may have cleared or added entries
  }
}

int PendingReleases() {
  const auto& e = Keeper().Entries;
  // Only live entries count; nulled ones waiting to be erased are left out.
  return int(std::count_if(e.begin(), e.end(), [](const auto& x) { return x.Component != nullptr; }));
}

TReleaseGuardProc SetReleaseGuard(TReleaseGuardProc guard) {
  // The swap leaves the previous guard in the parameter, which is then answered.
  std::swap(State().ReleaseGuard, guard);
  return guard;
}

TIdleWaitProc IdleWaitProc() { return State().IdleWait; }
TIdleWaitProc SetIdleWaitProc(TIdleWaitProc proc) {
  std::swap(State().IdleWait, proc);
  return proc;
}

// Masking wraps larger codes into the table; 0x141 reads the slot of 0x41.
int16_t GetKeyState(uint16_t vk) { return State().Keys[vk & 0xFF]; }

void SetKeyState(uint16_t vk, bool down) {
  int16_t& k = State().Keys[vk & 0xFF];
  const bool wasDown = (k & 0x8000) != 0;
  // Down sets 0x8000 and keeps the toggle bit; up keeps only the toggle bit. The toggle flips only
  // on an up-to-down change, so repeated downs leave it: from 0, a press gives 0x8001 and its
  // release 0x0001; the next press gives 0x8000 and its release 0.
  k = int16_t(down ? (k | int16_t(0x8000)) : (k & 1));
  if (down && !wasDown) k ^= 1;
  // The sided keys count for the plain ones too.
  if (vk == VK_LSHIFT || vk == VK_RSHIFT) SetKeyState(VK_SHIFT, down);
  // Each sided key also sets the plain key, so GetKeyState(VK_CONTROL) reads down while either
  // Control is held.
  if (vk == VK_LCONTROL || vk == VK_RCONTROL) SetKeyState(VK_CONTROL, down);
  if (vk == VK_LMENU || vk == VK_RMENU) SetKeyState(VK_MENU, down);
}

void ResetKeyStates() { State().Keys.fill(0); }

// Deferred releases, the loop depth and the installed procs are left as they are.
void ResetMessageQueue() {
  TQueueState& s = State();
  s.Queue.clear();
  s.Paints.clear();
  s.Keys.fill(0);
}

}  // namespace kv
