/*
 * Routes backend calls to an installed backend or to a do-nothing fallback, and turns display
 * input into posted messages. SetBackend swaps the backend, asks every window to recreate itself
 * on it and installs the backend's Wait as the idle wait. The Post helpers set the cursor position
 * or pick the key target before posting to the queue.
 */
#include "platform/backend/Backend.h"

#include "platform/app/MessageQueue.h"
#include "platform/app/Windows.h"
#include "platform/device/RecordingDevice.h"

namespace kv {

namespace {
// Windows exist only as controls: nothing is shown or painted, and there is nothing to wait for.
class TNullBackend : public TBackend {
 public:
  void CreateWindow(TWindowHandle, const TWindowParams&) override {}
  void DestroyWindow(TWindowHandle) override {}
  void ShowWindow(TWindowHandle, bool) override {}
  void SetWindowBounds(TWindowHandle, const TRect&) override {}
  void SetWindowCaption(TWindowHandle, const String&) override {}
  void InvalidateWindow(TWindowHandle, const TRect&) override {}
  TPaintDevice* BeginPaint(TWindowHandle) override { return nullptr; }
  void EndPaint(TWindowHandle, const TRect&) override {}
  void SetGrab(TWindowHandle) override {}
  void ActivateWindow(TWindowHandle) override {}
  void SetCursorShape(TCursor) override {}
  void Wait(int64_t) override {}
  bool WaitsForInput() const override { return false; }
  TPaintDevice& MeasureDevice() override { return FMeasure; }

 private:
  TRecordingDevice FMeasure;
};

TNullBackend& NullBackend() {
  static TNullBackend backend;
  return backend;
}
TBackend*& Installed() {
  static TBackend* backend = nullptr;
  return backend;
}

// The control that takes keys for a top-level window: the focused one when it lies inside it.
TWindowHandle KeyTarget(TWindowHandle window) {
  const TWindowHandle focus = GetFocusWindow();
  if (focus && IsWindow(focus) && SendMessage(focus, CM_GETTOPLEVEL, 0, 0) == intptr_t(window)) return focus;
  return window;
}
}  // namespace

TBackend& CurrentBackend() { return Installed() ? *Installed() : NullBackend(); }

TBackend* SetBackend(TBackend* backend) {
  TBackend* previous = Installed();
  // Reinstalling the same backend returns before recreating any window or replacing the idle wait.
  if (previous == backend) return previous;
  Installed() = backend;
  // Windows made on the previous backend get windows of the new one.
  for (TWindowHandle window : AllWindows()) SendMessage(window, CM_RECREATEWND);
  if (backend)
    SetIdleWaitProc([backend](int64_t timeout) { backend->Wait(timeout); });
  else
    SetIdleWaitProc(nullptr);
  return previous;
}

void PostMouseInput(TWindowHandle window, uint32_t msg, TPoint clientPos, TPoint screenPos, uintptr_t keys,
                    int wheelDelta) {
  // The cursor position changes before the message is posted, so it is current when the message is
  // handled.
  SetCursorPos(screenPos);
  if (msg == WM_MOUSEWHEEL) {
    // The wheel message carries screen coordinates, as on the platform.
    PostMessage(window, msg, MakeWParam(uint16_t(keys), uint16_t(int16_t(wheelDelta))), PointToLParam(screenPos));
    return;
  }
  PostMessage(window, msg, keys, PointToLParam(clientPos));
}

void PostKeyInput(TWindowHandle window, uint32_t msg, uint16_t vk, intptr_t keyData) {
  PostMessage(KeyTarget(window), msg, vk, keyData);
}

void PostCharInput(TWindowHandle window, char16_t ch) { PostMessage(KeyTarget(window), WM_CHAR, ch, 1); }

void PostCloseRequest(TWindowHandle window) { PostMessage(window, WM_CLOSE); }

void PostActivation(TWindowHandle window, bool active) { PostMessage(window, WM_ACTIVATE, active ? WA_ACTIVE : WA_INACTIVE); }

void PostBoundsChange(TWindowHandle window, const TRect& bounds) {
  PostMessage(window, WM_MOVE, 0, PointToLParam(bounds.TopLeft()));
  // Width and height are each cut to 16 bits to fit lParam.
  PostMessage(window, WM_SIZE, 0, MakeLParam(uint16_t(bounds.Width()), uint16_t(bounds.Height())));
}

void ExposeWindow(TWindowHandle window, const TRect& clientRect) {
  TRect r = clientRect;
  // Sent, not posted: the message carries a pointer to the local copy r, which lives only during
  // SendMessage.
  SendMessage(window, CM_EXPOSE, 0, reinterpret_cast<intptr_t>(&r));
}

}  // namespace kv
