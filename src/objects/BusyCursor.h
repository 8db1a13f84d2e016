// The wait cursor shown while a collection walks its items or a comparison key changes. The
// framework has no screen of its own here: the application installs the hooks (the shell sets and
// restores the screen cursor); without hooks the scope does nothing.
#pragma once

#include "platform/rtl/Hook.h"

#include <functional>

namespace kv {

// Begin shows the wait cursor, End puts the previous cursor back; either may be empty.
struct TBusyCursorHooks {
  std::function<void()> Begin;
  std::function<void()> End;
};

// A copy of the hooks in force (both empty until the application installs its own): a hook may
// install others while it runs.
TBusyCursorHooks BusyCursorHooks();
// Installs the hooks and answers the previous ones.
TBusyCursorHooks SetBusyCursorHooks(TBusyCursorHooks hooks);
// Installs the hooks for the lifetime of the scope and puts the previous ones back afterwards.
using TBusyCursorHooksScope = THookScope<SetBusyCursorHooks>;

// Shows the wait cursor for its lifetime; the cursor comes back also when an exception leaves. The
// End it calls is the one in force when it began, so that a begin and its end always pair.
class TBusyCursor {
 public:
  TBusyCursor();
  ~TBusyCursor();
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;

 private:
  std::function<void()> FEnd;
};

}  // namespace kv
