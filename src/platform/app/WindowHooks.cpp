#include "platform/app/WindowHooks.h"

#include "platform/app/Application.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace kv {

namespace {
struct THookEntry {
  int Kind;
  THookHandle Handle;
  std::shared_ptr<THookProc> Proc;
};
struct THookTable {
  std::vector<THookEntry> Hooks;  // oldest first
  THookHandle Next = 1;
};
THookTable& Table() {
  static THookTable table;
  return table;
}
}  // namespace

THookHandle SetWindowsHookEx(int kind, THookProc proc) {
  THookTable& t = Table();
  const THookHandle h = t.Next++;
  t.Hooks.push_back({kind, h, std::make_shared<THookProc>(std::move(proc))});
  return h;
}

bool UnhookWindowsHookEx(THookHandle hook) {
  auto& hooks = Table().Hooks;
  auto it = std::find_if(hooks.begin(), hooks.end(), [&](const THookEntry& e) { return e.Handle == hook; });
  if (it == hooks.end()) return false;
  hooks.erase(it);
  return true;
}

bool CallHooks(int kind, TWindowHandle window, TMessage& msg, TPoint screenPos) {
  auto& hooks = Table().Hooks;
  if (hooks.empty()) return false;
  // A hook may install or remove hooks while it runs: walk a snapshot, newest first, and skip
  // those removed meanwhile. The shared procedure stays alive while it runs. A few hooks fit in a
  // snapshot on the stack, so the common case allocates nothing.
  constexpr size_t Inline = 8;
  std::pair<THookHandle, std::shared_ptr<THookProc>> fixed[Inline];
  std::vector<std::pair<THookHandle, std::shared_ptr<THookProc>>> more;
  size_t count = 0;
  for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) {
    if (it->Kind != kind) continue;
    if (count < Inline)
      fixed[count] = {it->Handle, it->Proc};
    else
      more.emplace_back(it->Handle, it->Proc);
    ++count;
  }
  for (size_t i = 0; i < count; ++i) {
    auto& [handle, proc] = i < Inline ? fixed[i] : more[i - Inline];
    const bool live = std::any_of(hooks.begin(), hooks.end(), [h = handle](const THookEntry& e) { return e.Handle == h; });
    if (!live) continue;
    THookEvent event{kind, window, msg, screenPos};
    try {
      if ((*proc)(event)) return true;
    } catch (...) {
      Application.HandleException(nullptr);
    }
  }
  return false;
}

int HookCount(int kind) {
  const auto& hooks = Table().Hooks;
  return int(std::count_if(hooks.begin(), hooks.end(), [kind](const THookEntry& e) { return e.Kind == kind; }));
}

THookHandle SetOneShotHook(int kind, std::function<bool(const THookEvent&)> accept, THookProc proc) {
  auto self = std::make_shared<THookHandle>(0);
  *self = SetWindowsHookEx(kind, [self, accept = std::move(accept), proc = std::move(proc)](THookEvent& e) {
    if (accept && !accept(e)) return false;
    UnhookWindowsHookEx(*self);
    return proc(e);
  });
  return *self;
}

}  // namespace kv
