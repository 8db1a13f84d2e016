/*
 * Maps live window handles to their message handlers in one process-wide table. Handles come from
 * a counter that only grows.
 */
#include "platform/app/Windows.h"

#include <algorithm>
#include <unordered_map>

namespace kv {

namespace {
struct TWindowTable {
  std::unordered_map<TWindowHandle, TMessageHandler*> Windows;
  TWindowHandle Next = 0x100;
};
TWindowTable& Table() {
  static TWindowTable table;
  return table;
}
}  // namespace

TWindowHandle RegisterWindow(TMessageHandler* handler) {
  TWindowTable& t = Table();
  // Handles run 0x100, 0x104, 0x108 and so on and are never 0, which FindWindowHandler reads as no
  // window.
  const TWindowHandle h = t.Next;
  t.Next += 4;
  t.Windows.emplace(h, handler);
  return h;
}

void UnregisterWindow(TWindowHandle window) { Table().Windows.erase(window); }

TMessageHandler* FindWindowHandler(TWindowHandle window) {
  if (window == 0) return nullptr;
  auto& w = Table().Windows;
  auto it = w.find(window);
  return it == w.end() ? nullptr : it->second;
}

bool IsWindow(TWindowHandle window) { return FindWindowHandler(window) != nullptr; }

std::vector<TWindowHandle> AllWindows() {
  std::vector<TWindowHandle> result;
  for (const auto& [handle, handler] : Table().Windows) result.push_back(handle);
  // The map has no order; sorting rebuilds creation order because handles increase.
  std::sort(result.begin(), result.end());
  return result;
}

}  // namespace kv
