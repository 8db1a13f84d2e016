/*
 * Keeps the cursor position, the capture holder and the cursor shape in one static record that
 * these functions read and write directly. Only SetCapture changes the capture; ReleaseCapture is
 * SetCapture(0).
 */
#include "platform/app/Input.h"

#include "platform/app/MessageQueue.h"
#include "platform/app/Messages.h"
#include "platform/app/Windows.h"

namespace kv {

namespace {
struct TInputState {
  TPoint Cursor;
  TWindowHandle Capture = 0;
  TCursor Shape = crDefault;
};
TInputState& State() {
  static TInputState state;
  return state;
}
}  // namespace

TPoint GetCursorPos() { return State().Cursor; }
void SetCursorPos(TPoint screenPos) { State().Cursor = screenPos; }

TWindowHandle GetCapture() {
  TInputState& s = State();
  // A holder whose window is destroyed reads as none and is cleared here, so a dead window cannot
  // keep the capture.
  if (s.Capture && !IsWindow(s.Capture)) s.Capture = 0;
  return s.Capture;
}

TWindowHandle SetCapture(TWindowHandle window) {
  TInputState& s = State();
  const TWindowHandle old = GetCapture();
  if (old == window) return old;
  s.Capture = window;
  // The new holder is already in force when the old one hears of it; LParam carries the new
  // holder, 0 on release.
  if (old) SendMessage(old, WM_CAPTURECHANGED, 0, intptr_t(window));
  return old;
}

void ReleaseCapture() { SetCapture(0); }

TCursor CurrentCursorShape() { return State().Shape; }
void SetCurrentCursorShape(TCursor cursor) { State().Shape = cursor; }

}  // namespace kv
