// The one message queue of the process and the one way a message reaches a window.
//
// Posting appends to the queue; a loop takes messages in order and dispatches them: the get-message
// hooks, then the keyboard or mouse hooks, then the window's procedure. A message that a loop takes
// was posted before that loop's pass began: what a handler posts runs on the next pass, so a handler
// that posts to itself cannot starve the loop. Messages are addressed by window handle; one posted to
// a window that is gone is dropped. WM_PAINT and WM_TIMER are never queued: a loop makes them when
// the queue is empty (paint after timers), as the platform does.
//
// Every delivery is guarded: an exception a window procedure lets out goes to
// Application.HandleException and the loop goes on.
#pragma once

#include "platform/app/Focus.h"
#include "platform/app/Messages.h"
#include "platform/rtl/Hook.h"

#include <cstdint>
#include <functional>

namespace kv {

class TComponent;

// A queued message: its window, the message, when it was posted and where the cursor was.
struct TMsg {
  TWindowHandle Window = 0;
  uint32_t Message = 0;
  uintptr_t WParam = 0;
  intptr_t LParam = 0;
  uint64_t Time = 0;
  TPoint Pt;  // cursor position on the screen
};

// PeekMessage flags.
constexpr uint32_t PM_NOREMOVE = 0;
constexpr uint32_t PM_REMOVE = 1;

// Appends a message; false when window is neither 0 (a message for the loop itself) nor live.
bool PostMessage(TWindowHandle window, uint32_t msg, uintptr_t wParam = 0, intptr_t lParam = 0);
// Calls the window's procedure now (after the call-window-procedure hooks) and answers its Result;
// 0 for a window that is gone. An exception from the procedure goes to Application.HandleException.
intptr_t SendMessage(TWindowHandle window, uint32_t msg, uintptr_t wParam = 0, intptr_t lParam = 0);
// The first queued message for window (0: any window) whose number lies in first..last (both 0:
// any number); with PM_REMOVE it leaves the queue. False when there is none.
bool PeekMessage(TMsg& msg, TWindowHandle window, uint32_t first, uint32_t last, uint32_t remove);
// Removes every queued message for window (0: any) in first..last; answers how many.
int RemoveMessages(TWindowHandle window, uint32_t first, uint32_t last);
// Runs the hooks over a message taken from the queue and, unless one swallowed it, hands it to its
// window. Key messages update the key state table (GetKeyState) first.
void DispatchMessage(const TMsg& msg);
int QueuedMessageCount();

// Takes and dispatches one message posted before pass began (see TPassMark); false when none.
class TPassMark {
 public:
  TPassMark();
  bool DispatchNext();

 private:
  uint64_t FEnd;
};

// Paint requests: a window whose region needs painting is marked here and receives WM_PAINT when
// a loop finds the queue empty. Marking twice sends one WM_PAINT.
void RequestPaint(TWindowHandle window);
void CancelPaint(TWindowHandle window);
bool PaintPending();
// Sends WM_PAINT to each marked window; answers how many were painted.
int DispatchPaints();

// Loop depth: every message loop (ProcessMessages, Run, a modal loop) counts one level while it
// runs. Deferred releases wait for the loop that asked for them.
int MessageLoopDepth();
class TMessageLoopLevel {
 public:
  TMessageLoopLevel();
  ~TMessageLoopLevel();
  TMessageLoopLevel(const TMessageLoopLevel&) = delete;
  TMessageLoopLevel& operator=(const TMessageLoopLevel&) = delete;
};

// Frees component once control is back in the loop that is running now (or an outer one), between
// two messages: the handler that asked, and everything up the stack, finish first. Asking twice
// frees once; a component freed by other means before then is simply forgotten.
void ReleaseLater(TComponent* component);
// Frees what is due at the current loop depth; loops call it between messages.
void FreeDeferredReleases();
int PendingReleases();
// Answers false while a component waiting for release must stay (a modal loop of a form it owns
// still runs, say); it is freed at a later boundary. Installed by the control layer.
using TReleaseGuardProc = std::function<bool(TComponent* component)>;
TReleaseGuardProc SetReleaseGuard(TReleaseGuardProc guard);

// Waits for input when a loop has nothing to do: the backend installs it (and posts what arrives);
// timeoutMs is the time to the next timer, -1 for none. Without one a loop never waits.
using TIdleWaitProc = std::function<void(int64_t timeoutMs)>;
TIdleWaitProc IdleWaitProc();
TIdleWaitProc SetIdleWaitProc(TIdleWaitProc proc);
using TIdleWaitScope = THookScope<SetIdleWaitProc>;

// Key state as the loop saw it (GetKeyState): bit 0x8000 down, bit 1 toggled.
int16_t GetKeyState(uint16_t vk);
void SetKeyState(uint16_t vk, bool down);
void ResetKeyStates();

// Throws away the queue, paint requests and key states (a test starting afresh).
void ResetMessageQueue();

}  // namespace kv
