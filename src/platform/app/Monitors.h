// The monitors of the display: their bounds and work areas (the part not taken by panels and
// task bars), in screen coordinates. The backend reports them; tests configure them.
#pragma once

#include "platform/graphics/Types.h"

#include <vector>

namespace kv {

struct TMonitorInfo {
  TRect Bounds;
  TRect WorkArea;
  bool Primary = false;
};

// The monitors, the primary one first; never empty (one 1280 x 1024 monitor until told otherwise).
const std::vector<TMonitorInfo>& GetMonitors();
// Replaces the list; an empty list puts the default monitor back. The first primary monitor (or
// the first one) leads the list.
void SetMonitors(std::vector<TMonitorInfo> monitors);
// The monitor holding the point, or the nearest one.
const TMonitorInfo& MonitorFromPoint(TPoint p);
// The rectangle covering every monitor.
TRect DesktopRect();

}  // namespace kv
