// The push button of the message-box window: a classic raised button that answers one of the
// box's IDs. Clicking it, Space while it has the focus, or Enter while it has the focus (or is the
// box's default button) gives its answer to the box.
#pragma once

#include "platform/controls/CustomControl.h"

#include <functional>

namespace kv {

class TBoxButton : public TCustomControl {
  KV_CLASS(TBoxButton, TCustomControl)
 public:
  explicit TBoxButton(TComponent* owner);

  // The answer this button gives (IDOK, IDYES, ...).
  int Answer = 0;
  // Drawn with the heavier frame of the button Enter presses.
  bool Default = false;
  // Called with Answer when the button is pressed.
  std::function<void(int answer)> OnAnswer;

  void Click() override;

 protected:
  void Paint() override;
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void KeyUp(uint16_t& key, TShiftState shift) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void DoEnter() override;
  void DoExit() override;

 private:
  bool FPressed = false;
};

}  // namespace kv
