// Window hooks: process-wide chains that see messages before their window does. A hook may change
// the message (its fields are writable) or swallow it (answer true); the newest hook runs first.
//   WH_KEYBOARD     key messages taken from the queue (WM_KEYDOWN .. WM_SYSKEYUP)
//   WH_MOUSE        mouse messages taken from the queue, with the point in screen coordinates
//   WH_GETMESSAGE   every message taken from the queue, before the two above
//   WH_CALLWNDPROC  every message sent to a window (SendMessage), before its procedure
// A hook that throws is treated as one that passes the message on; its exception goes to the
// application's exception handling, never to the sender.
#pragma once

#include "platform/app/Focus.h"
#include "platform/app/Messages.h"

#include <cstdint>
#include <functional>

namespace kv {

constexpr int WH_GETMESSAGE = 3;
constexpr int WH_CALLWNDPROC = 4;
constexpr int WH_KEYBOARD = 2;
constexpr int WH_MOUSE = 7;

// What a hook sees: the window the message goes to, the message, and for mouse messages the
// cursor position on the screen.
struct THookEvent {
  int Kind = 0;
  TWindowHandle Window = 0;
  TMessage& Msg;
  TPoint ScreenPos;
};

// Answers true to swallow the message.
using THookProc = std::function<bool(THookEvent& event)>;
using THookHandle = uint64_t;

// Installs a hook at the head of its chain; answers its handle (never 0).
THookHandle SetWindowsHookEx(int kind, THookProc proc);
// Removes a hook; false when it was not installed. Safe from inside any hook, itself included.
bool UnhookWindowsHookEx(THookHandle hook);
// Runs the chain of kind over a message; true when a hook swallowed it.
bool CallHooks(int kind, TWindowHandle window, TMessage& msg, TPoint screenPos = {});
// Number of hooks installed in a chain (tests check that nothing is left installed).
int HookCount(int kind);

// Installs a hook for the lifetime of the scope; it is removed also when an exception leaves.
class TWindowHookScope {
 public:
  TWindowHookScope(int kind, THookProc proc) : FHook(SetWindowsHookEx(kind, std::move(proc))) {}
  ~TWindowHookScope() { UnhookWindowsHookEx(FHook); }
  TWindowHookScope(const TWindowHookScope&) = delete;
  TWindowHookScope& operator=(const TWindowHookScope&) = delete;
  THookHandle Handle() const { return FHook; }

 private:
  THookHandle FHook;
};

// Installs a hook meant for one message: it removes itself before proc runs on the first message
// that proc accepts (accept answers true), so that it is gone even when proc throws. proc's answer
// is the hook's answer. Answers the handle, for removing it before any message came.
THookHandle SetOneShotHook(int kind, std::function<bool(const THookEvent&)> accept, THookProc proc);

}  // namespace kv
