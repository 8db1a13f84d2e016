// The wait cursor shown while a collection walks its items or a comparison key changes. The
// framework has no screen of its own here: the application installs the two hooks (the shell
// sets and restores the screen cursor); without hooks the scope does nothing.
#pragma once

namespace kv {

extern void (*BeginBusyCursorProc)();
extern void (*EndBusyCursorProc)();

// Shows the wait cursor for its lifetime; the cursor comes back also when an exception leaves.
class TBusyCursor {
 public:
  TBusyCursor() {
    if (BeginBusyCursorProc) BeginBusyCursorProc();
  }
  ~TBusyCursor() {
    if (EndBusyCursorProc) EndBusyCursorProc();
  }
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;
};

}  // namespace kv
