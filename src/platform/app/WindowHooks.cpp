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
  std::unique_ptr<THookProc> Proc;
  bool Removed = false;
};
// Entries in installation order. While a chain runs nothing is erased: a removed hook is only
// marked (its procedure may be the one running), and the marked ones go when the outermost
// chain ends.
struct THookTable {
  std::vector<THookEntry> Hooks;
  THookHandle Next = 1;
  int Running = 0;
  bool AnyRemoved = false;
};
THookTable& Table() {
  static THookTable table;
  return table;
}
void Sweep(THookTable& t) {
  if (t.Running > 0 || !t.AnyRemoved) return;
  std::erase_if(t.Hooks, [](const THookEntry& e) { return e.Removed; });
  t.AnyRemoved = false;
}
}  // namespace

THookHandle SetWindowsHookEx(int kind, THookProc proc) {
  THookTable& t = Table();
  const THookHandle h = t.Next++;
  t.Hooks.push_back({kind, h, std::make_unique<THookProc>(std::move(proc))});
  return h;
}

bool UnhookWindowsHookEx(THookHandle hook) {
  THookTable& t = Table();
  auto it = std::find_if(t.Hooks.begin(), t.Hooks.end(), [&](const THookEntry& e) { return e.Handle == hook; });
  if (it == t.Hooks.end() || it->Removed) return false;
  it->Removed = true;
  t.AnyRemoved = true;
  Sweep(t);
  return true;
}

bool CallHooks(int kind, TWindowHandle window, TMessage& msg, TPoint screenPos) {
  THookTable& t = Table();
  if (t.Hooks.empty()) return false;
  // Newest first, over the hooks installed when the chain started; one installed meanwhile waits
  // for the next message, one removed meanwhile is skipped.
  struct TRunning {
    THookTable& Table;
    explicit TRunning(THookTable& table) : Table(table) { ++Table.Running; }
    ~TRunning() {
      --Table.Running;
      Sweep(Table);
    }
  } running(t);
  for (size_t i = t.Hooks.size(); i-- > 0;) {
    THookEntry& e = t.Hooks[i];
    if (e.Kind != kind || e.Removed) continue;
    THookEvent event{kind, window, msg, screenPos};
    try {
      if ((*e.Proc)(event)) return true;
    } catch (...) {
      Application.HandleException(nullptr);
    }
  }
  return false;
}

int HookCount(int kind) {
  const auto& hooks = Table().Hooks;
  return int(std::count_if(hooks.begin(), hooks.end(), [kind](const THookEntry& e) { return e.Kind == kind && !e.Removed; }));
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
