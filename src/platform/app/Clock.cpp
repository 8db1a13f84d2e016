/*
 * GetTickCount answers from the installed clock hook when one is set, and otherwise from
 * steady_clock in whole milliseconds; Clock and SetClock read and swap that one static hook.
 */
#include "platform/app/Clock.h"

#include <chrono>

namespace kv {

namespace {
THook<TClockProc>& Hook() {
  static THook<TClockProc> hook;
  return hook;
}
uint64_t Monotonic() {
  using namespace std::chrono;
  // steady_clock never goes back, which is what TClockProc promises to timers.
  return uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
}  // namespace

TClockProc Clock() { return Hook().Get(); }
TClockProc SetClock(TClockProc clock) { return Hook().Set(std::move(clock)); }

uint64_t GetTickCount() {
  const TClockProc& c = Hook().Get();
  return c ? c() : Monotonic();
}

}  // namespace kv
