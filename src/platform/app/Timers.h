// Timers: a window asks for WM_TIMER every so many milliseconds. As on the platform, WM_TIMER is
// made only when the queue is empty, one per due timer per pass, and a late timer does not catch up
// with the ticks it missed: its next tick is one interval after it fired.
#pragma once

#include "platform/app/Focus.h"

#include <cstdint>
#include <optional>

namespace kv {

// Starts (or restarts, with the same window and id) a timer; answers id. An interval below 10 ms
// counts as 10 ms.
uintptr_t SetTimer(TWindowHandle window, uintptr_t id, uint32_t intervalMs);
// Stops a timer; false when there was none.
bool KillTimer(TWindowHandle window, uintptr_t id);
// Stops every timer of a window (its handle is going).
void KillWindowTimers(TWindowHandle window);
// The earliest due time of any timer, none without timers.
std::optional<uint64_t> NextTimerDue();
// Sends WM_TIMER to each timer due by now (on the clock in force); answers how many fired.
int FireDueTimers();
int TimerCount();

}  // namespace kv
