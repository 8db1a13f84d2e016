/*
 * Routes the busy-cursor hooks to the screen's begin and end calls, keeping the hooks they replace
 * so that shutdown puts them back.
 */
#include "objects/ScreenBusyCursor.h"

#include "objects/BusyCursor.h"
#include "platform/app/Screen.h"

namespace kv {

namespace {
TBusyCursorHooks& Previous() {
  static TBusyCursorHooks previous;
  return previous;
}
}  // namespace

void InitializeScreenBusyCursor() {
  Previous() = SetBusyCursorHooks({[] { Screen.BeginBusyCursor(); }, [] { Screen.EndBusyCursor(); }});
}

void FinalizeScreenBusyCursor() { SetBusyCursorHooks(std::move(Previous())); }

}  // namespace kv
