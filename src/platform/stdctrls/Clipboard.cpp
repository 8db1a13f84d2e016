/*
 * Keeps one process-wide text clipboard, made on first use, and a hook slot that starts on it;
 * SetClipboard(nullptr) puts that clipboard back.
 */
#include "platform/stdctrls/Clipboard.h"

namespace kv {

namespace {
TInProcessClipboard& ProcessClipboard() {
  static TInProcessClipboard clipboard;
  return clipboard;
}
THook<TClipboard*>& Slot() {
  static THook<TClipboard*> slot(&ProcessClipboard());
  return slot;
}
}  // namespace

TClipboard* Clipboard() { return Slot().Get(); }

TClipboard* SetClipboard(TClipboard* clipboard) { return Slot().Set(clipboard ? clipboard : &ProcessClipboard()); }

}  // namespace kv
