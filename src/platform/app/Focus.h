// Keyboard focus as the lower layers see it: hooks the application layer installs.
// Until it does, nothing has the focus and setting it does nothing, so code that remembers and
// restores the focus (around a message box, for example) runs unchanged without a screen.
#pragma once

#include "platform/rtl/Hook.h"

#include <cstdint>
#include <functional>

namespace kv {

// Identifies a window to the installed hooks; 0 is no window. A handle may outlive its window,
// so the "set focus" hook must ignore a handle that no longer names a window.
using TWindowHandle = std::uintptr_t;

using TGetFocusProc = std::function<TWindowHandle()>;
using TSetFocusProc = std::function<void(TWindowHandle)>;

// Both halves of the focus seam; an empty function is the no-op default of that half.
struct TFocusHooks {
  TGetFocusProc GetFocus;
  TSetFocusProc SetFocus;
};

// A copy of the hooks in force: a hook may install others while it runs.
TFocusHooks FocusHooks();
// Installs the hooks and answers the previous ones.
TFocusHooks SetFocusHooks(TFocusHooks hooks);
// Installs the hooks for the lifetime of the scope and puts the previous ones back afterwards.
using TFocusHooksScope = THookScope<SetFocusHooks>;

// The window that has the keyboard focus, 0 when none.
TWindowHandle GetFocusWindow();
// Gives the focus to the window; nothing happens for 0.
void SetFocusWindow(TWindowHandle window);

// Remembers the focused window and gives the focus back to it when the scope ends, also when
// an error passes. A hook that fails while giving the focus back is ignored: the box is over
// and its answer matters more than where the focus lands.
class TFocusKeeper {
 public:
  TFocusKeeper() : FWindow(GetFocusWindow()) {}
  ~TFocusKeeper();
  TFocusKeeper(const TFocusKeeper&) = delete;
  TFocusKeeper& operator=(const TFocusKeeper&) = delete;

 private:
  TWindowHandle FWindow;
};

}  // namespace kv
