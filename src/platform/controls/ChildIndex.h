// A grid over a container's children, so that painting a small dirty rectangle (and hit-testing a
// point) looks at the children near it instead of all of them: with thousands of children the
// cost of repainting one stays that of the few children in its grid cells.
#pragma once

#include "platform/graphics/Types.h"

#include <cstdint>
#include <vector>

namespace kv {

class TControl;

class TChildIndex {
 public:
  // Forgets the grid; the next query builds it again from the children.
  void Invalidate() { FValid = false; }
  // Positions (in children) of the children whose bounds meet rect, ascending (z-order).
  void Query(const std::vector<TControl*>& children, const TRect& rect, std::vector<uint32_t>& out);

 private:
  void Build(const std::vector<TControl*>& children);
  bool FValid = false;
  TRect FArea;          // the children's extent
  int FCell = 64;       // cell size in pixels
  int FColumns = 0;
  int FRows = 0;
  std::vector<std::vector<uint32_t>> FCells;
};

}  // namespace kv
