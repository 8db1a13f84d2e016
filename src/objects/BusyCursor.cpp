#include "objects/BusyCursor.h"

#include <utility>

namespace kv {

namespace {
THook<TBusyCursorHooks>& Hooks() {
  static THook<TBusyCursorHooks> hooks;
  return hooks;
}
}  // namespace

TBusyCursorHooks BusyCursorHooks() { return Hooks().Get(); }

TBusyCursorHooks SetBusyCursorHooks(TBusyCursorHooks hooks) { return Hooks().Set(std::move(hooks)); }

TBusyCursor::TBusyCursor() {
  TBusyCursorHooks hooks = BusyCursorHooks();
  if (hooks.Begin) hooks.Begin();
  FEnd = std::move(hooks.End);  // only after Begin succeeded: a failed begin has nothing to end
}

TBusyCursor::~TBusyCursor() {
  try {
    if (FEnd) FEnd();
  } catch (...) {
    // The work under the cursor is over; a cursor that cannot be put back must not end the program.
  }
}

}  // namespace kv
