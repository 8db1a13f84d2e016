// THintWindow: the small top-level window that shows a hint. Application.ActivateHint makes one
// of Application.HintWindowClass; a descendant draws hints its own way by overriding Paint and
// CalcHintRect (the markup hint window does).
#pragma once

#include "platform/controls/CustomControl.h"

namespace kv {

class THintWindow : public TCustomControl {
  KV_CLASS(THintWindow, TCustomControl)
 public:
  explicit THintWindow(TComponent* owner);

  // Shows the hint text in rect (screen coordinates).
  virtual void ActivateHint(const TRect& rect, const String& hint);
  // The same with the application's data for the hint (THintInfo::HintData).
  virtual void ActivateHintData(const TRect& rect, const String& hint, void* data);
  // The rectangle (at 0, 0) the hint needs, lines wrapped at maxWidth.
  virtual TRect CalcHintRect(int maxWidth, const String& hint, void* data);
  void ReleaseHandle();
  // Whether the hint is up.
  bool Active() const { return FActive; }

 protected:
  void CreateParams(TCreateParams& params) override;
  void Paint() override;
  void NCCalcSize(TRect& clientInWindow) override;
  void NCPaint(TCanvas& canvas) override;

 private:
  bool FActive = false;
};

}  // namespace kv
