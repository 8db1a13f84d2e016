// A backend without a display, for tests and for application developers' own tests. Windows are
// records (parameters, visibility, bounds); each is painted on a recording device of its size that
// keeps every paint until cleared, so a test asserts what was drawn. Waiting never blocks: it runs
// the next action queued with WhenIdle, else returns; time moves only when a test advances the
// clock. A modal loop with no queued message and no idle action left ends (see WaitsForInput).
#pragma once

#include "platform/backend/Backend.h"
#include "platform/device/RecordingDevice.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace kv {

class THeadlessBackend : public TBackend {
 public:
  // What the backend knows of one window.
  struct TWindowRecord {
    TWindowParams Params;
    bool Visible = false;
    String Caption;
    TRect Bounds;
    int PaintCount = 0;
    TRect LastPainted;
    std::unique_ptr<TRecordingDevice> Device;
  };

  THeadlessBackend() = default;

  // Runs action the next time a loop waits (a modal loop, Run), in the order queued.
  void WhenIdle(std::function<void()> action) { FIdle.push_back(std::move(action)); }
  size_t PendingIdleActions() const { return FIdle.size(); }

  // The record of a window made and not yet destroyed; nullptr otherwise.
  const TWindowRecord* Window(TWindowHandle window) const;
  // Live windows in creation order.
  std::vector<TWindowHandle> Windows() const;
  // The recording device of a window (made on first use); its items accumulate across paints.
  TRecordingDevice& Device(TWindowHandle window);
  TWindowHandle Grab() const { return FGrab; }
  TWindowHandle ActiveWindow() const { return FActive; }
  TCursor CursorShape() const { return FCursor; }
  int CreatedCount() const { return FCreated; }
  int DestroyedCount() const { return FDestroyed; }

  void CreateWindow(TWindowHandle window, const TWindowParams& params) override;
  void DestroyWindow(TWindowHandle window) override;
  void ShowWindow(TWindowHandle window, bool visible) override;
  void SetWindowBounds(TWindowHandle window, const TRect& bounds) override;
  void SetWindowCaption(TWindowHandle window, const String& caption) override;
  void InvalidateWindow(TWindowHandle, const TRect&) override {}
  TPaintDevice* BeginPaint(TWindowHandle window) override;
  void EndPaint(TWindowHandle window, const TRect& painted) override;
  void SetGrab(TWindowHandle window) override { FGrab = window; }
  void ActivateWindow(TWindowHandle window) override { FActive = window; }
  void SetCursorShape(TCursor cursor) override { FCursor = cursor; }
  void Wait(int64_t timeoutMs) override;
  // Input can still come while idle actions are queued.
  bool WaitsForInput() const override { return !FIdle.empty(); }
  TPaintDevice& MeasureDevice() override { return FMeasure; }

 private:
  std::map<TWindowHandle, TWindowRecord> FWindows;
  std::vector<TWindowHandle> FOrder;
  std::deque<std::function<void()>> FIdle;
  TRecordingDevice FMeasure;
  TWindowHandle FGrab = 0;
  TWindowHandle FActive = 0;
  TCursor FCursor = crDefault;
  int FCreated = 0;
  int FDestroyed = 0;
};

}  // namespace kv
