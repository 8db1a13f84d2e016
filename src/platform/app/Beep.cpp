#include "platform/app/Beep.h"

namespace kv {

namespace {
THook<TBeepProc>& Slot() {
  static THook<TBeepProc> slot;
  return slot;
}
}  // namespace

void MessageBeep(uint32_t kind) {
  // A copy: the hook may replace itself while it sounds.
  const TBeepProc proc = Slot().Get();
  if (proc) proc(kind);
}

TBeepProc BeepProc() { return Slot().Get(); }
TBeepProc SetBeepProc(TBeepProc proc) { return Slot().Set(std::move(proc)); }

}  // namespace kv
