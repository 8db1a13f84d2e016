/*
 * Keeps the two focus hooks in one static slot. GetFocusWindow answers 0 and SetFocusWindow does
 * nothing while the matching half is empty, and TFocusKeeper's destructor restores the window it
 * saw at construction through SetFocusWindow.
 */
#include "platform/app/Focus.h"

#include <utility>

namespace kv {

namespace {
THook<TFocusHooks>& Hooks() {
  static THook<TFocusHooks> hooks;
  return hooks;
}
}  // namespace

TFocusHooks FocusHooks() { return Hooks().Get(); }

TFocusHooks SetFocusHooks(TFocusHooks hooks) { return Hooks().Set(std::move(hooks)); }

TWindowHandle GetFocusWindow() {
  const TFocusHooks hooks = FocusHooks();
  return hooks.GetFocus ? hooks.GetFocus() : 0;
}

void SetFocusWindow(TWindowHandle window) {
  const TFocusHooks hooks = FocusHooks();
  if (window != 0 && hooks.SetFocus) hooks.SetFocus(window);
}

TFocusKeeper::~TFocusKeeper() {
  try {
    SetFocusWindow(FWindow);
  } catch (...) {
  }
}

}  // namespace kv
