/*
 * Keeps one process-wide list of monitors, seeded with a single 1280 x 1024 primary monitor and
 * never left empty, since SetMonitors swaps an empty list for that default. SetMonitors reorders
 * the list so the primary monitor leads, and MonitorFromPoint and DesktopRect read the list as it
 * stands.
 */
#include "platform/app/Monitors.h"

#include <algorithm>
#include <climits>

namespace kv {

namespace {
std::vector<TMonitorInfo> DefaultMonitors() {
  return {TMonitorInfo{Rect(0, 0, 1280, 1024), Rect(0, 0, 1280, 1024), true}};
}
std::vector<TMonitorInfo>& List() {
  static std::vector<TMonitorInfo> list = DefaultMonitors();
  return list;
}
// Squared distance from p to the nearest pixel of r, whose Right and Bottom are exclusive; it is 0
// inside. With Left 0, Right 1280 and X 1285, dx is 6.
long DistanceSquared(const TRect& r, TPoint p) {
  const long dx = p.X < r.Left ? r.Left - p.X : p.X >= r.Right ? p.X - r.Right + 1 : 0;
  const long dy = p.Y < r.Top ? r.Top - p.Y : p.Y >= r.Bottom ? p.Y - r.Bottom + 1 : 0;
  return dx * dx + dy * dy;
}
}  // namespace

const std::vector<TMonitorInfo>& GetMonitors() { return List(); }

void SetMonitors(std::vector<TMonitorInfo> monitors) {
  if (monitors.empty()) monitors = DefaultMonitors();
  auto primary = std::find_if(monitors.begin(), monitors.end(), [](const TMonitorInfo& m) { return m.Primary; });
  if (primary == monitors.end()) primary = monitors.begin();
  primary->Primary = true;
  std::rotate(monitors.begin(), primary, primary + 1);
  for (size_t i = 1; i < monitors.size(); ++i) monitors[i].Primary = false;
  List() = std::move(monitors);
}

const TMonitorInfo& MonitorFromPoint(TPoint p) {
  const auto& list = List();
  const TMonitorInfo* best = &list.front();
  long bestDistance = LONG_MAX;
  for (const TMonitorInfo& m : list) {
    const long d = DistanceSquared(m.Bounds, p);
    if (d < bestDistance) best = &m, bestDistance = d;
  }
  return *best;
}

TRect DesktopRect() {
  TRect r;
  for (const TMonitorInfo& m : List()) r = UnionRect(r, m.Bounds);
  return r;
}

}  // namespace kv
