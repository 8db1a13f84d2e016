/*
 * Keeps an in-memory record per window handle in FWindows, with FOrder listing handles in creation
 * order, and updates the records as the toolkit calls the backend interface. Painting hands out a
 * recording device sized to the window. The device is made on first use and dropped when the
 * window's size changes. Wait never blocks and runs at most one queued idle action.
 */
#include "platform/backend/HeadlessBackend.h"

#include <algorithm>

namespace kv {

const THeadlessBackend::TWindowRecord* THeadlessBackend::Window(TWindowHandle window) const {
  auto it = FWindows.find(window);
  return it == FWindows.end() ? nullptr : &it->second;
}

std::vector<TWindowHandle> THeadlessBackend::Windows() const { return FOrder; }

TRecordingDevice& THeadlessBackend::Device(TWindowHandle window) {
  // operator[] makes an empty record for an unknown handle, so BeginPaint checks first. A
  // zero-sized window gets a 1x1 device.
  TWindowRecord& w = FWindows[window];
  if (!w.Device) w.Device = std::make_unique<TRecordingDevice>(std::max(w.Bounds.Width(), 1), std::max(w.Bounds.Height(), 1));
  return *w.Device;
}

void THeadlessBackend::CreateWindow(TWindowHandle window, const TWindowParams& params) {
  TWindowRecord& w = FWindows[window];
  w.Params = params;
  w.Caption = params.Caption;
  w.Bounds = params.Bounds;
  FOrder.push_back(window);
  ++FCreated;
}

void THeadlessBackend::DestroyWindow(TWindowHandle window) {
  // erase answers the count removed, so an unknown handle is not counted as destroyed.
  if (FWindows.erase(window)) ++FDestroyed;
  std::erase(FOrder, window);
  if (FGrab == window) FGrab = 0;
  if (FActive == window) FActive = 0;
}

void THeadlessBackend::ShowWindow(TWindowHandle window, bool visible) {
  if (auto it = FWindows.find(window); it != FWindows.end()) it->second.Visible = visible;
}

void THeadlessBackend::SetWindowBounds(TWindowHandle window, const TRect& bounds) {
  auto it = FWindows.find(window);
  if (it == FWindows.end()) return;
  TWindowRecord& w = it->second;
  // Only a size change drops the device. Moving {0,0,100,50} to {10,10,110,60} keeps it and its
  // items, while a new width makes the next Device call start empty.
  if (w.Bounds.Width() != bounds.Width() || w.Bounds.Height() != bounds.Height()) w.Device.reset();
  w.Bounds = bounds;
}

void THeadlessBackend::SetWindowCaption(TWindowHandle window, const String& caption) {
  if (auto it = FWindows.find(window); it != FWindows.end()) it->second.Caption = caption;
}

TPaintDevice* THeadlessBackend::BeginPaint(TWindowHandle window) {
  if (!FWindows.count(window)) return nullptr;
  return &Device(window);
}

void THeadlessBackend::EndPaint(TWindowHandle window, const TRect& painted) {
  auto it = FWindows.find(window);
  if (it == FWindows.end()) return;
  ++it->second.PaintCount;
  it->second.LastPainted = painted;
}

void THeadlessBackend::Wait(int64_t) {
  if (FIdle.empty()) return;
  // The action leaves the queue before it runs, so one that queues more or waits in a nested loop
  // never meets itself again.
  const std::function<void()> action = std::move(FIdle.front());
  FIdle.pop_front();
  action();
}

}  // namespace kv
