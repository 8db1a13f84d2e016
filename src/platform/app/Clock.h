// The clock timers run on: monotonic milliseconds in a real program, a virtual clock that only
// moves when told in tests, so that a test of a 200 ms delay neither sleeps nor depends on the
// machine's speed.
#pragma once

#include "platform/rtl/Hook.h"

#include <cstdint>
#include <functional>

namespace kv {

// Milliseconds since some fixed start; never goes back.
using TClockProc = std::function<uint64_t()>;

// The clock in force (empty: the monotonic clock).
TClockProc Clock();
TClockProc SetClock(TClockProc clock);
using TClockScope = THookScope<SetClock>;

// Milliseconds on the clock in force.
uint64_t GetTickCount();

// A clock that stands still until Advance; install it with its Proc (TClockScope).
class TVirtualClock {
 public:
  explicit TVirtualClock(uint64_t start = 1000) : FNow(start) {}
  uint64_t Now() const { return FNow; }
  void SetNow(uint64_t now) { FNow = now > FNow ? now : FNow; }
  void Advance(uint64_t ms) { FNow += ms; }
  TClockProc Proc() {
    return [this] { return FNow; };
  }

 private:
  uint64_t FNow;
};

}  // namespace kv
