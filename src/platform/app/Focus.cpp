#include "platform/app/Focus.h"

#include <utility>

namespace kv {

namespace {
TGetFocusProc gGetFocus;
TSetFocusProc gSetFocus;
}  // namespace

void InstallFocusHooks(TGetFocusProc getFocus, TSetFocusProc setFocus) {
  gGetFocus = std::move(getFocus);
  gSetFocus = std::move(setFocus);
}

TWindowHandle GetFocusWindow() { return gGetFocus ? gGetFocus() : 0; }

void SetFocusWindow(TWindowHandle window) {
  if (window != 0 && gSetFocus) gSetFocus(window);
}

TFocusKeeper::~TFocusKeeper() {
  try {
    SetFocusWindow(FWindow);
  } catch (...) {
  }
}

}  // namespace kv
