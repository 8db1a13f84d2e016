/*
 * Keeps a process-wide table of timers keyed by window and id, each with its interval, next due
 * tick and start serial. SetTimer replaces any timer with the same key. The loop asks NextTimerDue
 * how long it may wait and calls FireDueTimers, which sends WM_TIMER synchronously and reschedules
 * each fired timer from the current tick.
 */
#include "platform/app/Timers.h"

#include "platform/app/Clock.h"
#include "platform/app/MessageQueue.h"
#include "platform/app/Messages.h"

#include <algorithm>
#include <vector>

namespace kv {

namespace {
struct TTimer {
  TWindowHandle Window;
  uintptr_t Id;
  uint32_t Interval;
  uint64_t Due;
  uint64_t Serial;  // fires in start order among timers due at the same time
};
struct TTimerTable {
  std::vector<TTimer> Timers;
  uint64_t Serial = 0;
};
TTimerTable& Table() {
  static TTimerTable table;
  return table;
}
}  // namespace

uintptr_t SetTimer(TWindowHandle window, uintptr_t id, uint32_t intervalMs) {
  intervalMs = std::max<uint32_t>(intervalMs, 10);
  auto& t = Table();
  // Restarting gives the timer a fresh serial and due time, which FireDueTimers uses to skip a
  // timer restarted during an earlier handler.
  KillTimer(window, id);
  t.Timers.push_back({window, id, intervalMs, GetTickCount() + intervalMs, t.Serial++});
  return id;
}

bool KillTimer(TWindowHandle window, uintptr_t id) {
  auto& v = Table().Timers;
  auto it = std::find_if(v.begin(), v.end(), [&](const TTimer& t) { return t.Window == window && t.Id == id; });
  if (it == v.end()) return false;
  v.erase(it);
  return true;
}

void KillWindowTimers(TWindowHandle window) {
  std::erase_if(Table().Timers, [&](const TTimer& t) { return t.Window == window; });
}

std::optional<uint64_t> NextTimerDue() {
  const auto& v = Table().Timers;
  if (v.empty()) return std::nullopt;
  uint64_t due = v.front().Due;
  for (const TTimer& t : v) due = std::min(due, t.Due);
  return due;
}

int FireDueTimers() {
  const uint64_t now = GetTickCount();
  // The due timers in due order, then start order; each is looked up again before it fires,
  // since an earlier one may have stopped or restarted it.
  std::vector<TTimer> due;
  for (const TTimer& t : Table().Timers)
    if (t.Due <= now) due.push_back(t);
  std::sort(due.begin(), due.end(),
            [](const TTimer& a, const TTimer& b) { return a.Due != b.Due ? a.Due < b.Due : a.Serial < b.Serial; });
  int fired = 0;
  for (const TTimer& d : due) {
    auto& v = Table().Timers;
    auto it = std::find_if(v.begin(), v.end(), [&](const TTimer& t) { return t.Window == d.Window && t.Id == d.Id; });
    if (it == v.end() || it->Serial != d.Serial || it->Due > now) continue;
    // There is no catch-up: with interval 100, due 1000 and now 1350 the timer fires once, and its
    // next tick is 1450. The due time is set before sending, so a SetTimer or KillTimer in the
    // handler wins.
    it->Due = now + it->Interval;
    ++fired;
    SendMessage(d.Window, WM_TIMER, d.Id, 0);
  }
  return fired;
}

int TimerCount() { return int(Table().Timers.size()); }

}  // namespace kv
