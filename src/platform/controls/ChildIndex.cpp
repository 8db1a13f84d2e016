/*
 * TChildIndex buckets a container's children into a grid of square cells covering their joint
 * bounds. Query builds the grid on its first use after Invalidate, then gathers the children
 * stored in the cells a rectangle covers. The cells hold positions in the children vector, so any
 * change to a child's bounds or to the order must be followed by Invalidate.
 */
#include "platform/controls/ChildIndex.h"

#include "platform/controls/Control.h"

#include <algorithm>

namespace kv {

void TChildIndex::Build(const std::vector<TControl*>& children) {
  // With no children FArea stays empty, and count still yields one column and one row.
  FArea = {};
  bool first = true;
  for (TControl* c : children) {
    const TRect b = c->BoundsRect();
    FArea = first ? b : TRect{std::min(FArea.Left, b.Left), std::min(FArea.Top, b.Top), std::max(FArea.Right, b.Right),
                              std::max(FArea.Bottom, b.Bottom)};
    first = false;
  }
  // Cells of 64 pixels, made larger when the extent would need more than 64 K of them.
  FCell = 64;
  // Example for the loop below: an extent of 20000 by 20000 needs 313 by 313, or 97969, cells of
  // 64, so the size doubles to 128, giving 157 by 157, or 24649.
  auto count = [&](int cell, int extent) { return std::max(1, (extent + cell - 1) / cell); };
  while (int64_t(count(FCell, FArea.Width())) * count(FCell, FArea.Height()) > 65536) FCell *= 2;
  FColumns = count(FCell, FArea.Width());
  FRows = count(FCell, FArea.Height());
  FCells.assign(size_t(FColumns) * size_t(FRows), {});
  for (uint32_t i = 0; i < children.size(); ++i) {
    const TRect b = children[i]->BoundsRect();
    const int c0 = std::clamp((b.Left - FArea.Left) / FCell, 0, FColumns - 1);
    // Right and Bottom are exclusive, hence the -1; the max with Left keeps a zero-width child in
    // the single cell at its edge.
    const int c1 = std::clamp((std::max(b.Right - 1, b.Left) - FArea.Left) / FCell, 0, FColumns - 1);
    const int r0 = std::clamp((b.Top - FArea.Top) / FCell, 0, FRows - 1);
    const int r1 = std::clamp((std::max(b.Bottom - 1, b.Top) - FArea.Top) / FCell, 0, FRows - 1);
    // Children are visited in order, so each cell holds ascending positions.
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) FCells[size_t(r) * size_t(FColumns) + size_t(c)].push_back(i);
  }
  FValid = true;
}

void TChildIndex::Query(const std::vector<TControl*>& children, const TRect& rect, std::vector<uint32_t>& out) {
  out.clear();
  if (children.empty()) return;
  if (!FValid) Build(children);
  const TRect r = IntersectRect(rect, FArea);
  if (IsRectEmpty(r)) return;
  const int c0 = std::clamp((r.Left - FArea.Left) / FCell, 0, FColumns - 1);
  const int c1 = std::clamp((r.Right - 1 - FArea.Left) / FCell, 0, FColumns - 1);
  const int r0 = std::clamp((r.Top - FArea.Top) / FCell, 0, FRows - 1);
  const int r1 = std::clamp((r.Bottom - 1 - FArea.Top) / FCell, 0, FRows - 1);
  for (int y = r0; y <= r1; ++y)
    for (int x = c0; x <= c1; ++x) {
      const auto& cell = FCells[size_t(y) * size_t(FColumns) + size_t(x)];
      out.insert(out.end(), cell.begin(), cell.end());
    }
  // A child that spans several cells is collected once per cell, and sort with unique removes the
  // repeats. Matching is per cell, so a child that shares a cell with rect is returned even when
  // its own bounds miss rect.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

}  // namespace kv
